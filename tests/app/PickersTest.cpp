/*
 * Drives the time, date and colour combos, the file and font dialogs and the date dialog as a user
 * would, with typed text, mouse presses and list indexes, then reads the values back. The combo
 * tests share one dialog built by the fixture, where InitControls ties each combo member to a
 * control id of the template. The dialog tests build their own dialog on a temporary home or fake
 * profile. Expected colours, counts and message texts are literals, so a change to a palette or a
 * wording shows up here.
 */
#include "TempHome.h"
#include "framework/controls/ColorCombo.h"
#include "framework/base/ControlId.h"
#include "framework/calendar/DateCombo.h"
#include "framework/calendar/DatePickDlg.h"
#include "framework/dialogs/Dialog.h"
#include "framework/calendar/DropListWnd.h"
#include "framework/stddialogs/FileDlg.h"
#include "framework/stddialogs/FontDlg.h"
#include "support/GuiDriver.h"
#include "framework/calendar/MonthCalendar.h"
#include "framework/controls/StdColorCombo.h"
#include "framework/paint/StdColors.h"
#include "framework/calendar/TimeCombo.h"
#include "framework/calendar/TimePicker.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Directories.h"

#include <QComboBox>
#include <QTimer>

#include <functional>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Ids 300 to 303 are repeated in InitControls and must agree with it. The time and date rows are
// Combo because the tests type into them; the two colour rows are DropList.
constexpr CtrlSpec kControls[] = {
    {.id = 300, .kind = CtrlKind::Combo, .row = 0, .col = 0},
    {.id = 301, .kind = CtrlKind::Combo, .row = 1, .col = 0},
    {.id = 302, .kind = CtrlKind::DropList, .row = 2, .col = 0},
    {.id = 303, .kind = CtrlKind::DropList, .row = 3, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 4, .col = 0},
};
constexpr DialogTemplate kTemplate {.id = 4001, .caption = "Pickers", .controls = kControls};

class PickerDialog : public Dialog {
public:
    PickerDialog() : Dialog(nullptr, kTemplate) {}
    TimeCombo time;
    DateCombo date;
    ColorCombo light;
    StdColorCombo standard;

protected:
    unsigned InitControls() override
    {
        time.Attach(this, 300);
        date.Attach(this, 301);
        light.Attach(this, 302);
        standard.Attach(this, 303);
        return 0;
    }
};

class PickerTest : public ::testing::Test {
protected:
    // Declared before the dialog, so the profile is constructed first and destroyed last.
    FakeProfile profile;
    PickerDialog dlg;
    void SetUp() override { dlg.Create(); }
};

TEST_F(PickerTest, ATimeThatDoesNotParseIsKeptAsTyped)
{
    dlg.time.Combo()->setEditText(QStringLiteral("lunch"));
    // Setting the edit text does not format it, so Reformat is called by hand. Text that does not
    // parse stays as typed, and GetTime then answers a null time.
    dlg.time.Reformat();
    EXPECT_EQ(dlg.time.GetEditText(), QStringLiteral("lunch"));
    EXPECT_FALSE(dlg.time.IsTextValid());
    EXPECT_TRUE(dlg.time.GetTime().IsNull());

    // A single minute digit counts as minutes, not tens: "14:5" is 14:05, and the edit is
    // rewritten in the standard form.
    dlg.time.Combo()->setEditText(QStringLiteral("14:5"));
    dlg.time.Reformat();
    EXPECT_EQ(dlg.time.GetTime(), Time(14, 5, 0));
    EXPECT_EQ(dlg.time.GetEditText(), Time(14, 5, 0).Format(false));
}

TEST_F(PickerTest, TheTimeDropDownShowsTheTypedTimeAndWritesPicks)
{
    dlg.time.SetTime(Time(15, 40, 0));
    dlg.time.ShowDropDown(true);
    ASSERT_NE(dlg.time.Picker(), nullptr);
    EXPECT_EQ(dlg.time.Picker()->GetTime(), Time(15, 40, 0));
    // Cell 9 changes only the hour. The picker was opened at 15:40, in the afternoon half, so 9
    // becomes 9 + 12 = 21 and the 40 minutes stay.
    SendMouse(dlg.time.Picker(), QEvent::MouseButtonPress, TimePicker::CellRect(9).center());
    EXPECT_EQ(dlg.time.GetTime(), Time(21, 40, 0));   // an hour: written, still open
    EXPECT_TRUE(dlg.time.DropDown()->isVisible());
    // AM takes twelve hours off, 21:40 to 9:40, and unlike an hour pick it also closes the list.
    SendMouse(dlg.time.Picker(), QEvent::MouseButtonPress, TimePicker::AmRect().center());
    EXPECT_EQ(dlg.time.GetTime(), Time(9, 40, 0));
    EXPECT_FALSE(dlg.time.DropDown()->isVisible());
}

TEST_F(PickerTest, TheDateDropDownShowsTheTypedDateAndClosesOnAPick)
{
    dlg.date.SetDate(Date(7, 14, 2025));
    dlg.date.ShowDropDown(true);
    MonthCalendar* calendar = dlg.date.Picker();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetDate(), Date(7, 14, 2025));
    calendar->MoveMonths(1);   // the spin buttons change neither the text nor the list
    EXPECT_EQ(dlg.date.GetDate(), Date(7, 14, 2025));
    EXPECT_TRUE(dlg.date.DropDown()->isVisible());
    const Date day(8, 20, 2025);
    // The grid runs seven days to a row from FirstCellDate, which must be read after MoveMonths.
    // With a first cell of 27 July, 20 August is day 24, so row 24 / 7 = 3 and column 24 % 7 = 3.
    const int index = day.DiffDays(calendar->FirstCellDate());
    SendMouse(calendar, QEvent::MouseButtonPress, calendar->CellRect(index / 7, index % 7).center());
    EXPECT_EQ(dlg.date.GetDate(), day);
    EXPECT_FALSE(dlg.date.DropDown()->isVisible());
}

TEST_F(PickerTest, StandardColours)
{
    // A colour outside the standard set gives index 0, which is also a real entry, so 0 alone does
    // not prove a match.
    EXPECT_EQ(GetStdColorIndex(MakeColorRef(1, 2, 3)), 0);
    EXPECT_EQ(GetStdColorIndex(MakeColorRef(0, 128, 128)), 6);
    EXPECT_EQ(GetOtherStdColor(MakeColorRef(0, 0, 0)), MakeColorRef(128, 0, 0));
    EXPECT_EQ(GetOtherStdColor(MakeColorRef(255, 255, 255)), MakeColorRef(0, 0, 0));
    EXPECT_EQ(dlg.standard.GetCount(), 16);
    EXPECT_EQ(dlg.standard.GetItemTextOf(13), QStringLiteral("Fuschia"));
    // Filling with -1 still leaves entry 0 selected, so GetColorIndex has a usable index
    // afterwards.
    dlg.standard.Fill(-1);
    EXPECT_EQ(dlg.standard.GetColorIndex(), 0);
    dlg.standard.SelectColor(9);
    EXPECT_EQ(dlg.standard.GetColorIndex(), 9);
    // The swatch is square although the row is 200 by 31.
    const QRect swatch = dlg.standard.GetImageRect(QRect(0, 0, 200, 31));
    EXPECT_EQ(swatch.width(), swatch.height());
    EXPECT_EQ(dlg.light.GetCount(), 12);
    EXPECT_EQ(dlg.light.GetItemData(5), MakeColorRef(255, 255, 232));
}

TEST(FileDlgTest, TheNameLimitCountsTheNameWithoutDirectoryOrExtension)
{
    TempHome home;
    RecordingMessageBoxes boxes;
    const QString before = QDir::currentPath();
    // The last argument is the name limit of 8 characters. The filter string alternates label and
    // patterns, each ended by a bar.
    OpenFileDlg dlg(nullptr, home.Path() + QStringLiteral("/"), QStringLiteral("Programs |*.exe;*.com|All Files (*.*)|*.*|"),
                    QString(), QStringLiteral("Browse"), QString(), 13878, 8);
    EXPECT_EQ(QDir::currentPath(), before);   // the current directory stays
    EXPECT_EQ(dlg.directory().absolutePath(), QDir(home.Path()).absolutePath());
    // Semicolons become spaces and the patterns go in brackets after the trimmed label. A label
    // that already shows its patterns, such as "All Files (*.*)", does not get them twice.
    EXPECT_EQ(dlg.nameFilters(), (QStringList{"Programs (*.exe *.com)", "All Files (*.*)"}));
    // ABCDEFGH has exactly 8 characters and passes, since neither the long directory nor .TXT
    // counts. The ninth letter in the next call tips it over.
    EXPECT_TRUE(dlg.OnFileNameOK(QStringLiteral("/a/very/long/directory/name/ABCDEFGH.TXT")));
    EXPECT_FALSE(dlg.OnFileNameOK(QStringLiteral("/x/ABCDEFGHI.TXT")));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("The file name cannot have more than 8 character(s)."));
}

TEST(FileDlgTest, ItIsTheDesktopsDialogAndARefusedNameAsksAgain)
{
    TempHome home;
    RecordingMessageBoxes boxes;
    SaveFileDlg dlg(nullptr, home.Path(), QStringLiteral("Text|*.txt|"), QString(), QStringLiteral("Save"), QString(),
                    13879, 8);
    EXPECT_FALSE(dlg.testOption(QFileDialog::DontUseNativeDialog));
    Watchdog(&dlg);
    int runs = 0;
    const QStringList names {home.Path() + QStringLiteral("/ABCDEFGHI.TXT"), home.Path() + QStringLiteral("/SHORT.TXT")};
    // Each run picks the next name, as a user would in the dialog shown again.
    std::function<void()> pick = [&] {
        // A turn that comes before the dialog is shown uses up no name; it only queues another
        // turn.
        if (dlg.isVisible()) {
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();   // Qt's dialog takes a chosen name only while its edit is not being typed in
            // The first name has 9 characters and is refused, the second has 5 and is taken.
            dlg.selectFile(names.value(runs++));
            // QFileDialog declares accept as protected, while QDialog has it public. The call is
            // virtual, so the file dialog's own checks still run.
            static_cast<QDialog&>(dlg).accept();
        }
        if (runs < 2)
            QTimer::singleShot(0, pick);
    };
    // Queued before Execute, which does not return until the dialog is finished. The lambda refers
    // to locals of this test, and they outlive that call.
    QTimer::singleShot(0, pick);
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(dlg.GetPathName(), names[1]);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("The file name cannot have more than 8 character(s)."));
}

TEST(FontDlgTest, EffectsModesAndTheChosenDescription)
{
    FakeProfile profile;
    // The size is in tenths of a point: 120 is 12 points, and the "14" typed below comes back as
    // 140.
    FontDesc start(QStringLiteral("Sans Serif"), 120, true, false, MakeColorRef(0, 0, 128));
    FontDlg two(nullptr, start, FontDlg::kColorOnly);
    two.Create();
    // isVisibleTo tells whether the control would show if the dialog did, so the dialog need not
    // be on screen.
    EXPECT_TRUE(two.Item(FontDlg::kIdColor)->isVisibleTo(&two));
    EXPECT_FALSE(two.Item(FontDlg::kIdStrikeout)->isVisibleTo(&two));
    FontDlg three(nullptr, start, FontDlg::kNoColor);
    three.Create();
    EXPECT_TRUE(three.Item(FontDlg::kIdUnderline)->isVisibleTo(&three));
    EXPECT_FALSE(three.Item(FontDlg::kIdColor)->isVisibleTo(&three));

    FontDlg dlg(nullptr, start);
    dlg.Create();
    FindControlAs<QComboBox>(&dlg, FontDlg::kIdSize)->setEditText(QStringLiteral("14"));
    // Style 1 is italic without bold, the reverse of the starting font, so both flags have to
    // change. Colour 9 below is bright red.
    FindControlAs<QComboBox>(&dlg, FontDlg::kIdStyle)->setCurrentIndex(1);
    FindControlAs<QComboBox>(&dlg, FontDlg::kIdColor)->setCurrentIndex(9);
    // OK is sent as a command without a modal loop, and the description is read only after it.
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    const FontDesc chosen = dlg.GetFontDesc();
    EXPECT_EQ(chosen.pointSize, 140);
    EXPECT_FALSE(chosen.bold);
    EXPECT_TRUE(chosen.italic);
    EXPECT_EQ(chosen.colour, MakeColorRef(255, 0, 0));
}

TEST(DatePickTest, AClickWritesTheEditAndADoubleClickEndsWithTheDate)
{
    FakeProfile profile;
    DatePickDlg dlg(nullptr, Date(6, 1, 2026));
    dlg.Create();
    MonthCalendar& calendar = dlg.Calendar();
    auto click = [&](const Date& day, QEvent::Type type) {
        // Worked out afresh for each click, so the cell is right even if the calendar has moved to
        // another first day.
        const int index = day.DiffDays(calendar.FirstCellDate());
        SendMouse(&calendar, type, calendar.CellRect(index / 7, index % 7).center());
    };
    auto* edit = FindControlAs<QLineEdit>(&dlg, DatePickDlg::kIdDate);
    click(Date(6, 17, 2026), QEvent::MouseButtonPress);
    EXPECT_EQ(edit->text(), Date(6, 17, 2026).FormatShort());
    click(Date(6, 23, 2026), QEvent::MouseButtonDblClick);
    // Lets anything the double click has queued run before the result is read.
    QApplication::processEvents();
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.GetChosenDate(), Date(6, 23, 2026));
}

} // namespace
