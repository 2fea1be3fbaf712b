// The small wrappers (radio groups, three-state check boxes, labels), the
// INI key iterator, the spin button, font descriptions and change listeners.
#include "support/GuiDriver.h"
#include "support/FakeProfile.h"
#include "support/FakeClock.h"
#include "support/RecordingMessageBoxes.h"

#include "framework/controls/CheckBox.h"
#include "framework/base/CommandIds.h"
#include "framework/paint/DCState.h"
#include "framework/paint/EdgeRect.h"
#include "framework/base/Help.h"
#include "framework/base/ControlId.h"
#include "framework/controls/ControlLabel.h"
#include "framework/dialogs/Dialog.h"
#include "framework/paint/DrawHelpers.h"
#include "framework/paint/FontDesc.h"
#include "framework/controls/HorzSpinButton.h"
#include "framework/base/IniKeyIter.h"
#include "framework/controls/RadioGroup.h"
#include "framework/base/SysChangeListener.h"
#include "framework/base/SysChangeMonitor.h"
#include "util/AbandonOperation.h"
#include "platform/shell/FakeShell.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Checks small control wrappers, INI reading, font descriptions, system change notices and drawing
// helpers, mostly one rule per test. Control tests take a fresh dialog from one template and reach
// its controls by id. Where the code would touch the profile, the clock, the shell or a message
// box, the test first creates a fake as a local, which has to live until the last check. Drawing
// tests paint into a small image in memory and read single pixels back, so they need no window.
constexpr CtrlSpec kControls[] = {
    {.id = 50, .kind = CtrlKind::Radio, .caption = "A", .style = kCtlGroup, .row = 0},
    {.id = 51, .kind = CtrlKind::Radio, .caption = "B", .row = 1},
    {.id = 52, .kind = CtrlKind::Radio, .caption = "C", .row = 2},
    {.id = 53, .kind = CtrlKind::CheckBox, .caption = "Check", .row = 3},
    {.id = 54, .kind = CtrlKind::Label, .caption = "&Name:", .row = 4, .col = 0},
    {.id = 55, .kind = CtrlKind::Edit, .row = 4, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = 4500, .controls = kControls};

// A dialog with its controls already created, ready for wrappers to attach.
struct SmallDialog {
    SmallDialog() : dialog(nullptr, kTemplate, true) { dialog.Create(); }
    Dialog dialog;
};

} // namespace

TEST(RadioGroupTest, MinusOneUnchecksTheWholeGroup)
{
    SmallDialog d;
    // Three buttons from id 50 on, so index 1 is id 51 and the highest valid id is 52.
    RadioGroup group(&d.dialog, 50, 3);
    group.SetCheck(1);
    EXPECT_EQ(group.GetCheckedId(), 51u);
    group.SetCheck(-1);
    EXPECT_EQ(group.GetCheck(), -1);
    EXPECT_EQ(group.GetCheckedId(), 0u);
    // Starts at 7 to show that the query writes 0 even when it answers that nothing is checked.
    int index = 7;
    EXPECT_FALSE(group.QueryCheck(&index));
    EXPECT_EQ(index, 0);
}

TEST(RadioGroupTest, AnIdOutsideTheGroupIsReportedAndChangesNothing)
{
    RecordingMessageBoxes boxes;
    SmallDialog d;
    RadioGroup group(&d.dialog, 50, 3);
    group.SetCheck(2);
    // 53 is one past the highest id of the group. The check fails before a button is touched, so
    // the earlier choice remains.
    EXPECT_THROW(group.SetCheckedId(53), AbandonOperation);
    EXPECT_TRUE(boxes.LastText().startsWith("uNewId >= Id() && uNewId <= MaxId()"));
    EXPECT_EQ(group.GetCheck(), 2);
}

TEST(CheckBoxTest, OnlyTheGreyStateIsUnknown)
{
    SmallDialog d;
    CheckBox box;
    box.Attach(&d.dialog, 53);
    bool checked = true;
    // The second argument tells whether the state is known; false makes the box grey.
    box.SetTriState(false, false);
    EXPECT_FALSE(box.GetTriState(&checked));
    // The user's clicks cycle through the three states.
    int unknown = 0;
    // Three clicks pass through the three states once from whichever one they start, so exactly
    // one of them is grey.
    for (int i = 0; i < 3; ++i) {
        box.Box()->click();
        unknown += !box.GetTriState(&checked);
    }
    EXPECT_EQ(unknown, 1);
    box.SetTriState(true, true);
    EXPECT_TRUE(box.GetTriState(&checked));
    EXPECT_TRUE(checked);
}

TEST(ControlLabelTest, DisablingGreysTheLabelAndItsControl)
{
    SmallDialog d;
    ControlLabel label;
    // The label is given its control here, which is how a single Enable call reaches both.
    label.Attach(&d.dialog, 54, FindControl(&d.dialog, 55));
    label.Enable(false);
    EXPECT_FALSE(FindControl(&d.dialog, 54)->isEnabled());
    EXPECT_FALSE(FindControl(&d.dialog, 55)->isEnabled());
}

TEST(IniKeyIterTest, MissingSectionsAreEmptyAndLongListsAreCut)
{
    FakeProfile profile;
    EXPECT_FALSE(IniKeyIter("Nothing", false).IsValid());
    for (int i = 0; i < 100; ++i)   // 100 names of 30 characters and their terminators: 3100
        profile.Write(ProfileFile::WinIni, "Many", QStringLiteral("%1").arg(i, 30, 10, QChar('0')), "x");
    int visited = 0;
    for (IniKeyIter keys("Many", true); keys.IsValid(); keys.Next())
        ++visited;
    // The names are read into a limited space: at 31 characters with the terminator, 66 whole
    // names fill 2046, and the remaining 34 are cut.
    EXPECT_EQ(visited, 2046 / 31);
}

TEST(SpinButtonTest, PressRepeatAndTheMiddleColumn)
{
    QWidget parent;
    HorzSpinButton spin;
    QList<int> parts;
    spin.SetNotify([&](int part) { parts.append(part); });
    ASSERT_TRUE(spin.CreateAt(&parent, QPoint(0, 0), true, 13860));
    // The first column of the right half, part 0; the column before it belongs to part 1.
    const int middle = spin.GetSize().width() / 2;
    EXPECT_EQ(spin.HitTest(QPoint(middle, 3)), 0);        // the middle column is the right half
    EXPECT_EQ(spin.HitTest(QPoint(middle - 1, 3)), 1);

    SendMouse(&spin, QEvent::MouseButtonPress, QPoint(middle + 2, 3));
    // The press itself already notifies, before a repeat is due.
    EXPECT_EQ(parts, QList<int>{0});
    EXPECT_TRUE(spin.IsRepeating());
    SendMouse(&spin, QEvent::MouseMove, QPoint(1, 3));     // onto the other half
    // Moving with the button held changes the pressed part, so the repeat goes on in the other
    // direction.
    EXPECT_EQ(spin.PressedPart(), 1);
    // Released outside the button, which must still stop the repeat and clear the pressed part.
    SendMouse(&spin, QEvent::MouseButtonRelease, QPoint(100, 100));
    EXPECT_FALSE(spin.IsRepeating());
    EXPECT_EQ(spin.PressedPart(), SpinButton::kNone);
}

TEST(FontDescTest, IniKeysAndTheHeightForADevice)
{
    FakeProfile profile;
    FontDesc desc;
    desc.ReadIni("Grid", "Header");   // no keys: nothing changes
    EXPECT_EQ(desc.faceName, QApplication::font().family());
    EXPECT_EQ(desc.pointSize, 80);
    // The colour number has red in its lowest byte and blue in its third, so 0x800000 is dark
    // blue.
    EXPECT_EQ(desc.Colour(), QColor(0, 0, 128));

    FontDesc arial = FontDesc::Default();
    // 100 tenths of a point at 96 dots per inch: 10 x 96 / 72 = 13.3, rounded to 13. The minus
    // sign marks a character height, as GDI has it.
    EXPECT_EQ(arial.LogicalHeight(96), -13);
    arial.bold = true;
    arial.WriteIni("Grid", "Header");
    EXPECT_EQ(profile.Read(ProfileFile::Private, "Grid", "HeaderColor"), QString::number(0x800000));
    // Starts out not bold and with size 80, so bold and 100 below can only come from the keys just
    // written.
    FontDesc read;
    read.ReadIni("Grid", "Header");
    EXPECT_EQ(read.faceName, QApplication::font().family());
    EXPECT_TRUE(read.bold);
    EXPECT_EQ(read.pointSize, 100);
    EXPECT_EQ(read.MakeFont(96).pixelSize(), 13);
}

TEST(FontDescTest, OnlyTheKeysTheSectionHoldsChangeTheFont)
{
    // Keys are matched without regard to case, and only under the prefix.
    const struct {
        const char* key;
        const char* value;
    } held[] = {{"listisitalic", "1"}, {"ListCOLOR", "255"}, {"HeaderIsBold", "1"}, {"ListFace", "Other"}};
    FakeProfile profile;
    for (const auto& entry : held)
        ASSERT_TRUE(profile.Write(ProfileFile::Private, "Folders", entry.key, entry.value));
    FontDesc desc = FontDesc::Default();
    const FontDesc before = desc;
    // "listisitalic" and "ListCOLOR" match in spite of their case. "HeaderIsBold" has another
    // prefix, and "ListFace" is not the key the face name is read from, so weight, size and face
    // keep their values.
    desc.ReadIni("Folders", "List");
    EXPECT_TRUE(desc.italic);
    EXPECT_EQ(desc.colour, 255u);
    EXPECT_EQ(desc.bold, before.bold);
    EXPECT_EQ(desc.pointSize, before.pointSize);
    EXPECT_EQ(desc.faceName, before.faceName);
    // Another section holds none of them.
    FontDesc other = FontDesc::Default();
    other.ReadIni("Other", "List");
    EXPECT_EQ(other.italic, before.italic);
    EXPECT_EQ(other.colour, before.colour);
}

namespace {
// Notes the notices in order of arrival, with the section name for INI changes.
struct Recorder : SysChangeListener {
    QStringList seen;
    void OnTimeChange() override { seen << "time"; }
    void OnWinIniChange(const QString& section) override { seen << "ini:" + section; }
    void OnFontChange() override { seen << "font"; }
};
} // namespace

TEST(SysChangeTest, ListenersHearTheNoticesInOrder)
{
    Recorder first, second;
    AddSysChangeListener(&first);
    AddSysChangeListener(&second);
    NotifyWinIniChange("windows");
    BroadcastSysChange(kNoticeTimeChange);
    // Removed between two notices, so only the second listener hears of the fonts.
    RemoveSysChangeListener(&first);
    BroadcastSysChange(kNoticeFontChange);
    // Listeners are registered by pointer, so they are taken out before the locals go.
    RemoveSysChangeListener(&second);
    EXPECT_EQ(first.seen, (QStringList{"ini:windows", "time"}));
    EXPECT_EQ(second.seen, (QStringList{"ini:windows", "time", "font"}));

    RecordingMessageBoxes boxes;
    Recorder third;
    AddSysChangeListener(&third);
    // An unknown notice number is an error and not silently passed over; the message box fake
    // above takes its report.
    EXPECT_THROW(BroadcastSysChange(99), AbandonOperation);
    RemoveSysChangeListener(&third);
}

TEST(SysChangeTest, AClockJumpIsSeenAgainstTheMonotonicClock)
{
    SysChangeMonitor monitor;
    // The first value is the wall clock, the second the monotonic one, both in milliseconds.
    monitor.CheckClock(1'000'000, 0);                      // the base
    EXPECT_FALSE(monitor.CheckClock(1'005'000, 5'000));      // both moved 5 s
    // The wall clock moved 5500 and the other 5000; a difference of 500 counts as drift.
    EXPECT_FALSE(monitor.CheckClock(1'010'500, 10'000));     // within the tolerance
    EXPECT_TRUE(monitor.CheckClock(1'010'500 + 3'600'000, 15'000));   // set an hour on
    // A jump backwards counts too: the wall clock falls by 3,610,500 while the other gains 5000.
    EXPECT_TRUE(monitor.CheckClock(1'000'000, 20'000));      // and back
}

TEST(SysChangeTest, TheMonitorTellsAClockSetOnTheProgramsClock)
{
    struct TimeListener final : SysChangeListener {
        void OnTimeChange() override { ++changes; }
        int changes = 0;
    } listener;
    FakeClock clock;
    SysChangeMonitor monitor;
    AddSysChangeListener(&listener);
    clock.Advance(5'000);   // time passing is no change
    EXPECT_FALSE(monitor.CheckClockNow());
    // Sets only the wall clock an hour on, whereas Advance moves both clocks together.
    clock.SetNow(clock.Now().addSecs(3600));
    clock.Advance(5'000);
    EXPECT_TRUE(monitor.CheckClockNow());
    clock.Advance(5'000);
    EXPECT_FALSE(monitor.CheckClockNow());   // the new time is the new base
    RemoveSysChangeListener(&listener);
    // Three checks, but a single notice, for the one that found the jump.
    EXPECT_EQ(listener.changes, 1);
}

TEST(DrawHelpersTest, ALineLeavesOutItsEndPoint)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0));
        // Covers x from 1 to 4; the point at 5 stays white. The vertical line below likewise stops
        // at y = 7.
        DCLine(painter, QPoint(1, 1), QPoint(5, 1));
        DCLine(painter, QPoint(1, 3), QPoint(1, 8));
    }
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(4, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1, 7), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 8), QColor(Qt::white));
    // The edges 0 and 5 enclose the pixels 0 to 4, so the width is 5 and the centre 2.
    EXPECT_EQ(RectFromEdges(0, 0, 5, 5).size(), QSize(5, 5));
    EXPECT_EQ(RectFromEdges(0, 0, 5, 5).center(), QPoint(2, 2));
}

TEST(DrawHelpersTest, HundredthsOfAnInch)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    // 400 hundredths are 4 inches, and 4 x 96 = 384. The image's resolution is rounded to whole
    // dots per metre, which must not shift the result.
    EXPECT_EQ(DCHundredthsToPixelsX(image, 400), 384);
}

TEST(EdgeRectTest, TheRightAndBottomEdgesAreOutside)
{
    const EdgeRect r{0, 0, 5, 5};
    EXPECT_TRUE(PointInRect(QPoint(0, 0), r));
    EXPECT_FALSE(PointInRect(QPoint(5, 5), r));
    EXPECT_EQ(RectCenter(r), QPoint(2, 2));
    // The centre (2, 2) goes to (10, 10), so the edges move by 8 and the size stays 5 by 5.
    EXPECT_EQ(CenterRectAt(QPoint(10, 10), r), (EdgeRect{8, 8, 13, 13}));
    // The amounts apply to both sides: one pixel left and right, two above and below.
    EXPECT_EQ(InflatedRect(r, 1, 2), (EdgeRect{-1, -2, 6, 7}));
    // QRect counts its last pixel as inside, so the right edge 5 becomes 4 on the way out and must
    // be 5 again on the way back.
    EXPECT_EQ(EdgeRect::From(r.ToQRect()), r);
}

TEST(DCStateTest, TheBrushBeforeTheFirstSelectionComesBack)
{
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setBrush(Qt::red);
    {
        DCState state(painter);
        state.SelectBrush(Qt::green);
        // The second selection must not replace the remembered brush, or green would come back at
        // the end of the block instead of red.
        state.SelectBrush(Qt::blue);
        EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
    }
    EXPECT_EQ(painter.brush().color(), QColor(Qt::red));
}

TEST(HelpTest, HelpCommandsOpenTheirPages)
{
    FakeShell shell;
    // A reference, so it also shows the pages opened by the calls below.
    const QList<QUrl>& opened = shell.opened;
    EXPECT_TRUE(HandleHelpCommand(kCmdHelpIndex));
    EXPECT_TRUE(HandleHelpCommand(kCmdHelpKeyboard));
    // A command that is not for help is left to others: it answers false and opens nothing, which
    // keeps the count at two.
    EXPECT_FALSE(HandleHelpCommand(1));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/index.html"));
    // The keyboard page is reached through an anchor, so the URL must keep its fragment.
    EXPECT_EQ(opened[1].fragment(), "keys");
}
