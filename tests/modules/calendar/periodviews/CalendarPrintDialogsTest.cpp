// The calendar's Page Setup and Page Size dialogs, offscreen, controls found by their ids.
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarPageSetupDlg.h"
#include "modules/calendar/views/PageSizeDlg.h"
#include "support/FakeProfile.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QLineEdit* EditOf(QWidget* dlg, unsigned id) { return FindControlAs<QLineEdit>(dlg, id); }

// A missing control ends only this helper, because ASSERT returns from the function it stands in;
// the test that called it is marked failed but runs on.
void SetEdit(QWidget* dlg, unsigned id, const QString& text)
{
    QLineEdit* edit = EditOf(dlg, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(text);   // notifies the dialog as typing does
}

// Answers the Page Size dialog that opens next with a name and size, or cancels it.
void AnswerNextPageSize(const QString& name, const QString& width, const QString& height, bool bOK)
{
    // The timer fires only once an event loop runs, so this must be called before the step that
    // opens the dialog. The lambda then runs inside that dialog's own loop, after this function
    // has returned, which is why it captures by value.
    QTimer::singleShot(0, [=] {
        // The dialog is created inside the code under test, so no pointer to it is at hand; it is
        // looked up among the open windows. Hidden ones are passed over, and the first visible one
        // takes the answer.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = dynamic_cast<PageSizeDlg*>(w);
            if (!dlg || !dlg->isVisible())
                continue;
            if (!bOK) {
                dlg->PostOKCancel(false);
                return;
            }
            SetEdit(dlg, PageSizeDlg::kIdName, name);
            SetEdit(dlg, PageSizeDlg::kIdWidth, width);
            SetEdit(dlg, PageSizeDlg::kIdHeight, height);
            dlg->PostOKCancel(true);
            return;
        }
    });
}

TEST(PageSizeDlgTest, ANewPageSizeStartsAtLetterAndOKNeedsAllThree)
{
    FakeProfile profile;
    PageSizeDlg dlg(nullptr, QString());
    dlg.Create();
    EXPECT_EQ(EditOf(&dlg, PageSizeDlg::kIdWidth)->text(), QStringLiteral("8.50"));
    EXPECT_EQ(EditOf(&dlg, PageSizeDlg::kIdHeight)->text(), QStringLiteral("11.00"));
    // Control id 1 is the OK button.
    QWidget* ok = FindControl(&dlg, 1);
    EXPECT_FALSE(ok->isEnabled());   // no name yet
    // Spaces alone do not count as a name.
    SetEdit(&dlg, PageSizeDlg::kIdName, QStringLiteral("  "));
    EXPECT_FALSE(ok->isEnabled());
    SetEdit(&dlg, PageSizeDlg::kIdName, QStringLiteral(" Index card "));
    EXPECT_TRUE(ok->isEnabled());
    // The name is still there, so it is the empty height alone that turns OK off again.
    SetEdit(&dlg, PageSizeDlg::kIdHeight, QString());
    EXPECT_FALSE(ok->isEnabled());
}

TEST(PageSizeDlgTest, RefusesLessThanAnInchAndTakesTwoDecimalsAsTyped)
{
    FakeProfile profile;
    struct Case {
        QString width, height;
        bool bAccepted;
        QString message;
    };
    // 2.55 is a telling width: in floating point 2.55 * 100 comes out just under 255, so a
    // conversion that cut off the fraction would store 254.
    const Case cases[] = {
        {"0.99", "5.00", false, "Page width must be at least 1\" wide."},
        {"3.00", "0.50", false, "Page height must be at least 1\" high."},
        {"2.55", "1.00", true, ""},
    };
    for (const Case& c : cases) {
        // A recorder for each case keeps the message of a refused size from being read as the next
        // case's.
        RecordingMessageBoxes boxes;
        PageSizeDlg dlg(nullptr, QString());
        dlg.Create();
        SetEdit(&dlg, PageSizeDlg::kIdName, QStringLiteral(" Card "));
        SetEdit(&dlg, PageSizeDlg::kIdWidth, c.width);
        SetEdit(&dlg, PageSizeDlg::kIdHeight, c.height);
        // OnOK is called directly, with no event loop running, and the outcome is read from
        // result().
        dlg.OnOK();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.bAccepted) << c.width.toStdString();
        EXPECT_EQ(boxes.LastText(), c.message);
        if (c.bAccepted) {
            // The name comes back without the spaces around it, and the sizes in hundredths of an
            // inch: "1.00" is 100.
            EXPECT_EQ(dlg.m_name, QStringLiteral("Card"));
            EXPECT_EQ(dlg.m_width, 255);
            EXPECT_EQ(dlg.m_height, 100);
        }
    }
}

// A new fixture object, and with it a new profile, is made for each test, so page sizes written in
// one are not listed in another.
class CalendarPageSetupTest : public ::testing::Test {
protected:
    FakeProfile profile;
    QComboBox* Sizes(QWidget* dlg) { return FindControlAs<QComboBox>(dlg, CalendarPageSetupDlg::kIdPageSize); }
};

TEST_F(CalendarPageSetupTest, ListsThePageSizesWithCreateNewFirstAndSelectsTheDefault)
{
    WritePageSize(QStringLiteral("Legal"), 850, 1400);
    WritePageSize(QStringLiteral("Card"), 500, 300);
    SetDefaultPageSizeName(QStringLiteral("Legal"));
    CalendarPageSetupDlg dlg(nullptr);
    dlg.Create();
    QComboBox* sizes = Sizes(&dlg);
    ASSERT_NE(sizes, nullptr);
    ASSERT_EQ(sizes->count(), 3);
    EXPECT_EQ(sizes->itemText(0), QStringLiteral(" Create New Page Size..."));
    // Card comes before Legal although it was written second: the names are listed in order.
    EXPECT_EQ(sizes->itemText(1), QStringLiteral("Card"));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("Legal"));
    // The margins come from [Calendar].
    EXPECT_EQ(EditOf(&dlg, PageSetupDlg::kIdLeft)->text(), QStringLiteral("0.50"));
}

TEST_F(CalendarPageSetupTest, CreateNewCancelledStaysOnTheEntryAndOKAsksAgain)
{
    WritePageSize(QStringLiteral("Legal"), 850, 1400);
    RecordingMessageBoxes boxes;
    CalendarPageSetupDlg dlg(nullptr);
    dlg.Create();
    // Queued ahead of setCurrentIndex, which opens the Page Size dialog before it returns.
    AnswerNextPageSize({}, {}, {}, false);
    Sizes(&dlg)->setCurrentIndex(0);   // " Create New Page Size..."
    EXPECT_EQ(Sizes(&dlg)->currentIndex(), 0);
    // OK asks for the new size again; this time it is given.
    SetEdit(&dlg, PageSetupDlg::kIdLeft, QStringLiteral("0.10"));
    AnswerNextPageSize(QStringLiteral("Wide"), QStringLiteral("11.00"), QStringLiteral("8.50"), true);
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(GetDefaultPageSizeName(), QStringLiteral("Wide"));
    EXPECT_EQ(ReadPageSize(QStringLiteral("Wide")).width, 1100);
    EXPECT_EQ(GetCalendarInt(kCalLeftMargin), 10);
}

TEST_F(CalendarPageSetupTest, RenamingKeepsTheSortedPlaceAndRemovesTheOldKey)
{
    WritePageSize(QStringLiteral("Alpha"), 850, 1100);
    WritePageSize(QStringLiteral("Mid"), 600, 900);
    WritePageSize(QStringLiteral("Zulu"), 700, 700);
    SetDefaultPageSizeName(QStringLiteral("Mid"));
    CalendarPageSetupDlg dlg(nullptr);
    dlg.Create();
    AnswerNextPageSize(QStringLiteral("Beta"), QStringLiteral("6.00"), QStringLiteral("9.00"), true);
    // The entries are then the create entry, Alpha, Beta and Zulu, so Beta stands at 2, where Mid
    // stood.
    ASSERT_TRUE(dlg.EditPageSize());
    QComboBox* sizes = Sizes(&dlg);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(sizes->itemText(2), QStringLiteral("Beta"));
    EXPECT_FALSE(PageSizeNames().contains(QStringLiteral("Mid")));
    EXPECT_EQ(ReadPageSize(QStringLiteral("Beta")).height, 900);
}

} // namespace
