// The README's picture of the Phone Book: the main window offscreen on a
// temporary home with a dozen invented contacts, saved as PNG. It runs only
// when asked for, with the file to write in TESSARY_SCREENSHOT:
//   TESSARY_SCREENSHOT=docs/phone-book.png test_contacts_app
//     --gtest_filter='*Screenshot*' --gtest_also_run_disabled_tests
#include "PhoneBookProgram.h"

#include "browser/view/TableGrid.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"

#include "app/TempHome.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// All fields have the same type, so two swapped values in a row of kSamples still compile; keep
// the rows in this order. The text is decoded as UTF-8 when it is stored.
struct SampleContact {
    const char* last;
    const char* first;
    const char* company;
    const char* position;
    const char* city;
    const char* state;
    const char* workPhone;
};

// Invented people of invented firms; the numbers are in the 555 range.
constexpr SampleContact kSamples[] = {
    {"Abernathy", "Clara", "Northwind Pottery", "Buyer", "Portland", "OR", "(503) 555-0142"},
    {"Baptiste", "Louis", "Harbor Light Insurance", "Agent", "Mobile", "AL", "(251) 555-0178"},
    {"Castellano", "Rita", "Greenfield Seeds", "Sales Manager", "Fresno", "CA", "(559) 555-0113"},
    {"Dunmore", "Edgar", "Dunmore & Sons", "Owner", "Albany", "NY", "(518) 555-0190"},
    {"Okafor", "Ngozi", "Bluestem Analytics", "Consultant", "Lincoln", "NE", "(402) 555-0127"},
    {"Fairweather", "Jonah", "Cobalt Printing", "Press Foreman", "Dayton", "OH", "(937) 555-0164"},
    {"Gallagher", "Maeve", "Lakeside Clinic", "Office Manager", "Duluth", "MN", "(218) 555-0109"},
    {"Halvorsen", "Per", "Fjord Freight", "Dispatcher", "Tacoma", "WA", "(253) 555-0151"},
    {"Ishikawa", "Ren", "Maple Street Books", "Proprietor", "Burlington", "VT", "(802) 555-0136"},
    {"Jablonski", "Teresa", "Quarry Hill Builders", "Estimator", "Scranton", "PA", "(570) 555-0185"},
    {"Kowalczyk", "Adam", "Riverbend Dairy", "Accounts", "Green Bay", "WI", "(920) 555-0172"},
    {"Lindqvist", "Sofia", "Tern Island Travel", "Travel Agent", "Savannah", "GA", "(912) 555-0118"},
};

}  // namespace

TEST(PhoneBookScreenshot, DISABLED_SavesTheMainWindowWithThePhoneBook)
{
    const QString target = qEnvironmentVariable("TESSARY_SCREENSHOT");
    // An unset variable and an empty one both skip the test, so running all disabled tests without
    // a target neither fails nor writes a file.
    if (target.isEmpty())
        GTEST_SKIP() << "TESSARY_SCREENSHOT names the PNG file to write";
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    // Declared last of the four, the program is destroyed first, while its home, runtime directory
    // and message recorder are still there.
    PhoneBookProgram program([&home] { home.Install(); });
    ASSERT_TRUE(program.Started()) << boxes.LastText().toStdString();
    MainFrame* frame = program.App().GetFrame();
    ASSERT_NE(frame, nullptr);
    frame->resize(1024, 640);

    ContactView* view = program.OpenPhoneBook();
    ASSERT_NE(view, nullptr);
    auto& table = static_cast<ContactVol&>(view->GetVolume());
    // A new folder's table holds one blank record: the first sample goes there.
    bool bBlank = table.GetRecordCount() == 1 && table.First() == kDbOk;
    for (const SampleContact& s : kSamples) {
        ContactRec rec(table);
        // The blank record is read and overwritten by the first sample; the others start from a
        // cleared record and are inserted. One blank plus eleven inserts gives twelve rows;
        // inserting all twelve would leave an empty row in the picture.
        if (bBlank)
            ASSERT_EQ(rec.Read(), kDbOk);
        else
            rec.Clear();
        ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QString::fromUtf8(s.last)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_FIRST_NAME, QString::fromUtf8(s.first)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_COMPANY, QString::fromUtf8(s.company)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_POSITION, QString::fromUtf8(s.position)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_WORK_CITY, QString::fromUtf8(s.city)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_WORK_STATE, QString::fromUtf8(s.state)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_WORK_PHONE, QString::fromUtf8(s.workPhone)), kDbOk);
        if (bBlank)
            ASSERT_EQ(rec.Modify(), kDbOk);
        else
            ASSERT_EQ(rec.Insert(false), 0);
        // From the second sample on, records are inserted. A table that did not start with exactly
        // one record takes this path from the first.
        bBlank = false;
    }
    // The records were written straight to the table and not through the view's Add command, so
    // the view is refreshed before its rows are counted.
    view->Refresh();
    ASSERT_EQ(view->Grid().NumRows(), static_cast<std::int32_t>(std::size(kSamples)));
    // Row 2 is the third row in the grid's own order, which need not be the order of kSamples.
    ASSERT_TRUE(view->Grid().SetActiveRow(2));
    MDIFrame::GetMDIFrame()->ActiveChild()->showMaximized();
    // No event loop runs in this test, so pending layout and paint work is handled here. Handling
    // one event can queue more, hence several passes, with a fixed limit.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    // The frame renders itself into the pixmap, so this works without a visible screen.
    const QImage image = frame->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The format is given outright, so the target's file extension does not decide it. Saving
    // fails, for example, when the target's directory does not exist.
    EXPECT_TRUE(image.save(target, "PNG")) << target.toStdString();
}
