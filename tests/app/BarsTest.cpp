/*
 * Drives the caption windows, the floating calendar and the title, date and button bars with
 * made-up mouse events and window messages, then checks their state, geometry, paint counts and
 * stored settings. Each test sets up a FakeProfile before the widgets it serves, so by C++
 * destruction order the profile is still there when they are destroyed. Tests that depend on the
 * time of day add a FakeClock and move it by hand. Paint and read counts are compared with a value
 * noted just before the step under test, or with an exact total.
 */
#include "framework/bars/CaptionWnd.h"
#include "framework/bars/DateTimeBar.h"
#include "framework/calendar/FloatingCalendar.h"
#include "support/GuiDriver.h"
#include "framework/bars/StatusButton.h"
#include "framework/bars/StatusButtonBmp.h"
#include "framework/paint/BarBitmaps.h"
#include "framework/bars/SuperBar.h"
#include "framework/mdi/ViewTitleBar.h"
#include "framework/base/WinMessageEvent.h"
#include "support/FakeClock.h"
#include "support/FakeProfile.h"
#include "util/Date.h"
#include "util/Profile.h"
#include "util/ProfileBackend.h"
#include "util/Time.h"

#include <QEnterEvent>

#include <gtest/gtest.h>

namespace {

// The profile is declared before the window, so it is constructed first and destroyed last. Only
// the help and pin styles are asked for here, yet the tests also find a close box. The size of 160
// by 120 matters: the pin test uses its centre, (80, 60), as a point away from the buttons.
class CaptionTest : public ::testing::Test {
protected:
    FakeProfile profile;
    CaptionWnd window;
    void SetUp() override
    {
        window.Create(nullptr, CaptionWnd::kStyleHelp | CaptionWnd::kStylePin, 1);
        window.resize(160, 120);
        window.show();
    }
};

TEST_F(CaptionTest, ThePinFlipsOnlyWhenReleasedOnIt)
{
    const QPoint pin = window.PartRect(CaptionWnd::kPin).center();
    SendMouse(&window, QEvent::MouseButtonPress, pin);
    EXPECT_EQ(window.GetPressedPart(), CaptionWnd::kPin);
    // Released in the middle of the window, the press is forgotten without any effect: the pressed
    // part goes back to kNone and the window is not made topmost. The second press and release,
    // both on the pin, show that the first attempt left nothing behind.
    SendMouse(&window, QEvent::MouseButtonRelease, QPoint(80, 60));
    EXPECT_FALSE(window.IsTopmost());
    EXPECT_EQ(window.GetPressedPart(), CaptionWnd::kNone);
    SendMouse(&window, QEvent::MouseButtonPress, pin);
    SendMouse(&window, QEvent::MouseButtonRelease, pin);
    EXPECT_TRUE(window.IsTopmost());
    EXPECT_EQ(SendWinMessage(&window, 0x36C3), 1);
}

TEST_F(CaptionTest, TheCloseBoxHidesAndTheDragAreaLiesBetweenTheButtons)
{
    const QRect drag = window.DragArea();
    // QRect::right() is the last column inside the rectangle, so the + 1 means that the drag area
    // begins directly beside the close box, with no gap and no overlap. At the other end it only
    // has to stop before the pin.
    EXPECT_EQ(drag.left(), window.PartRect(CaptionWnd::kClose).right() + 1);
    EXPECT_LT(drag.right(), window.PartRect(CaptionWnd::kPin).left());
    const QPoint close = window.PartRect(CaptionWnd::kClose).center();
    SendMouse(&window, QEvent::MouseButtonPress, close);
    SendMouse(&window, QEvent::MouseButtonRelease, close);
    EXPECT_FALSE(window.isVisible());
}

TEST(FloatingCalendarTest, TheCloseBoxRecordsThatItIsHidden)
{
    FakeProfile profile;
    QWidget frame;
    {
        // The inner block destroys the calendar before WindowPos is looked up, so a place stored
        // as late as its destruction is still seen.
        FloatingCalendar calendar;
        ASSERT_TRUE(calendar.Create(&frame));
        EXPECT_FALSE(calendar.isVisible());   // IsVisible 0 by default
        calendar.close();                     // the command toggles it on
        EXPECT_TRUE(calendar.isVisible());
        // The default passed here is the opposite of the expected value, 0 against 1, and the
        // later check passes 1 and expects 0. A key that was never written therefore fails the
        // test instead of passing by its default.
        EXPECT_EQ(GetIniInt(QStringLiteral("Calendar"), QStringLiteral("IsVisible"), 0), 1);
        const QPoint close = calendar.PartRect(CaptionWnd::kClose).center();
        SendMouse(&calendar, QEvent::MouseButtonPress, close);
        SendMouse(&calendar, QEvent::MouseButtonRelease, close);
        EXPECT_FALSE(calendar.isVisible());
        EXPECT_EQ(GetIniInt(QStringLiteral("Calendar"), QStringLiteral("IsVisible"), 1), 0);
    }
    EXPECT_FALSE(GetIniString(QStringLiteral("Calendar"), QStringLiteral("WindowPos")).isEmpty());
    // A second calendar on the same profile stands for the next session: it finds the IsVisible 0
    // left by the close box and stays hidden.
    FloatingCalendar again;
    again.Create(&frame);
    EXPECT_FALSE(again.isVisible());
}

// A calendar that starts hidden is made at its first use: it must open where,
// and on the day, a calendar made at the start would have, and leave the same
// [Calendar] settings, though its owner has moved and the clock gone on since.
TEST(FloatingCalendarTest, MadeAtFirstUseItOpensAndSavesAsOneMadeAtTheStart)
{
    enum class Use { Shown, DatedThenShown, NeverShown };
    struct Case {
        const char* name;
        Use use;
        bool bSavedPlace;   // [Calendar] WindowPos from an earlier session
        bool bTopmost;
    };
    // Each row is run twice, once made at the start and once at first use. The rows cover each
    // kind of use, with and without a saved place; the two with a saved place are also the pinned
    // ones.
    const Case cases[] = {
        {"shown, first session", Use::Shown, false, false},
        {"shown, saved place, pinned", Use::Shown, true, true},
        {"dated by a day page, then shown", Use::DatedThenShown, false, false},
        {"never shown, first session", Use::NeverShown, false, false},
        {"never shown, saved place", Use::NeverShown, true, true},
    };
    const QString section = QStringLiteral("Calendar");
    const QString savedPlace = QStringLiteral("0,1,-1,-1,-1,-1,310,220,530,480");
    // Date takes month, day and year, so this is 4 July. It differs from both days the clock shows
    // in a run, so a date set by the day page cannot be mistaken for the day of the start or for
    // today.
    const Date dayPageDate(7, 4, 2025);
    // What one run leaves to compare. The first four fields are filled only while the calendar is
    // shown; the two texts are read from the profile after it is destroyed.
    struct Seen {
        QRect geometry;
        Date date;
        Date today;   // its mark of today
        bool bTopmost = false;
        QString windowPos;
        QString alwaysOnTop;
    };
    // bMadeAtStart: the calendar is visible at the start, so it is made there
    // and then hidden, which is the whole calendar as a start made it.
    const auto run = [&](const Case& c, bool bMadeAtStart) {
        FakeProfile profile;
        // One minute before midnight: the two minutes added after the start make it 00:01 on 15
        // March, so the day of the start and the day of first use differ.
        FakeClock clock(QDateTime(QDate(2025, 3, 14), QTime(23, 59)));
        if (c.bSavedPlace)
            WriteIniString(section, QStringLiteral("WindowPos"), savedPlace);
        WriteIniInt(section, QStringLiteral("AlwaysOnTop"), c.bTopmost ? 1 : 0);
        // This setting decides which way the run goes: with 1 Create makes and shows the calendar
        // at once, with 0 it is left for its first use.
        WriteIniInt(section, QStringLiteral("IsVisible"), bMadeAtStart ? 1 : 0);
        QWidget frame;
        frame.setGeometry(120, 90, 900, 640);
        Seen seen;
        {
            FloatingCalendar calendar;
            EXPECT_TRUE(calendar.Create(&frame));
            // Hidden again before the frame moves and the clock advances, so from here on both
            // ways go through the same steps.
            if (bMadeAtStart)
                calendar.hide();
            EXPECT_FALSE(calendar.isVisible());
            // After the start: the frame is placed anew and the day goes by.
            frame.setGeometry(40, 30, 1100, 700);
            clock.Advance(2 * 60 * 1000);
            // Sets the date while the calendar is still hidden; the choice must survive until it
            // is shown.
            if (c.use == Use::DatedThenShown)
                calendar.Calendar().SetDate(dayPageDate, true);
            if (c.use != Use::NeverShown) {
                calendar.close();   // the command toggles it on
                EXPECT_TRUE(calendar.isVisible());
                seen.geometry = calendar.geometry();
                seen.date = calendar.Calendar().GetDate();
                seen.today = calendar.Calendar().GetToday();
                seen.bTopmost = calendar.IsTopmost();
                calendar.close();
            }
            // The two ways began with different values, 1 and 0. Writing 0 to both before the
            // block ends lets the calendar be destroyed under the same setting.
            WriteIniInt(section, QStringLiteral("IsVisible"), 0);
        }
        // Read only after the block, so that settings stored when the calendar is destroyed are
        // included.
        seen.windowPos = GetIniString(section, QStringLiteral("WindowPos"));
        seen.alwaysOnTop = GetIniString(section, QStringLiteral("AlwaysOnTop"));
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen atStart = run(c, true);
        const Seen atFirstUse = run(c, false);
        // In the rows that never show the calendar, the fields read from the window keep their
        // initial values in both runs, and the two stored texts carry the comparison.
        EXPECT_EQ(atFirstUse.geometry, atStart.geometry);
        EXPECT_TRUE(atFirstUse.date == atStart.date);
        EXPECT_EQ(atFirstUse.bTopmost, atStart.bTopmost);
        EXPECT_EQ(atFirstUse.windowPos, atStart.windowPos);
        EXPECT_EQ(atFirstUse.alwaysOnTop, atStart.alwaysOnTop);
        if (c.use != Use::NeverShown) {
            // Without a date from the day page the calendar opens on 14 March, the day of the
            // start, although the clock has passed midnight. Its mark of today must follow the
            // clock to 15 March, so the two dates differ on purpose.
            EXPECT_TRUE(atFirstUse.date == (c.use == Use::DatedThenShown ? dayPageDate : Date(3, 14, 2025)));
            EXPECT_TRUE(atFirstUse.today == Date(3, 15, 2025));
            EXPECT_EQ(atFirstUse.bTopmost, c.bTopmost);
        }
        EXPECT_FALSE(atFirstUse.windowPos.isEmpty());
    }
}

TEST(TitleBarTest, ShadowAndRepaints)
{
    FakeProfile profile;
    QWidget parent;
    ViewTitleBar bar;
    bar.Create(&parent, QStringLiteral("Calendar"));
    bar.resize(400, 30);
    bar.show();
    ShowActive(&parent);
    EXPECT_EQ(bar.ShadowColour(), QColor(Qt::white));
    bar.SetFont(QFont(), Qt::white, false);
    EXPECT_EQ(bar.ShadowColour(), QColor(128, 128, 128));
    // Counted after SetFont, so that a repaint caused by the new colour is left out. Setting the
    // text already shown must add nothing, and a different text exactly one repaint.
    const int before = bar.RepaintCount();
    bar.SetText(QStringLiteral("Calendar"), true);
    EXPECT_EQ(bar.RepaintCount(), before);
    bar.SetText(QStringLiteral("Week"), true);
    EXPECT_EQ(bar.RepaintCount(), before + 1);
}

TEST(TodayBarTest, AProgramTextHoldsAgainstTicksAndIntl)
{
    FakeProfile profile;
    QWidget parent;
    DateTimeBar bar;
    bar.Create(&parent);
    bar.resize(400, 30);
    bar.show();
    ShowActive(&parent);
    bar.SetText(QStringLiteral("Importing..."));
    // With the program's text in place, neither the tick nor the change of [Intl] may paint.
    // Taking the text away paints once (before + 1), the section "Windows" is ignored, and [Intl]
    // now paints again (before + 2).
    const int before = bar.PaintCount();
    SendWinMessage(&bar, kMsgTimerTick);
    QString intl = QStringLiteral("Intl");
    SendWinMessage(&bar, kMsgWinIniChange, 0, &intl);
    EXPECT_EQ(bar.PaintCount(), before);
    bar.SetText(std::nullopt);
    EXPECT_EQ(bar.PaintCount(), before + 1);
    QString other = QStringLiteral("Windows");
    SendWinMessage(&bar, kMsgWinIniChange, 0, &other);
    EXPECT_EQ(bar.PaintCount(), before + 1);
    SendWinMessage(&bar, kMsgWinIniChange, 0, &intl);
    EXPECT_EQ(bar.PaintCount(), before + 2);
    EXPECT_FALSE(bar.TimeFits(10));
}

TEST(TodayBarTest, TheDateChangesAtTheFirstTickAfterMidnight)
{
    FakeProfile profile;
    // Set before the bar is created, so that the bar's minute starts at 23:59:30 and ends at
    // 00:00:30, not at midnight.
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 30)));
    QWidget parent;
    DateTimeBar bar;
    bar.Create(&parent);
    bar.resize(400, 30);
    bar.show();
    ShowActive(&parent);
    const QString before = bar.DateText();
    EXPECT_EQ(before, Date(3, 15, 2024).FormatLong());
    const int paints = bar.PaintCount();
    clock.Advance(30'000);   // midnight, but the minute is not up
    Timer::ServiceAll();
    EXPECT_EQ(bar.PaintCount(), paints);
    // The second half minute completes the bar's own minute at 00:00:30, and this one tick brings
    // both the new date and the new time with a single paint.
    clock.Advance(30'000);
    Timer::ServiceAll();     // the minute's tick repaints the new day
    EXPECT_EQ(bar.PaintCount(), paints + 1);
    EXPECT_EQ(bar.DateText(), Date(3, 16, 2024).FormatLong());
    // Format(false) leaves the seconds out, so 00:00:30 is written like midnight, as hour 12 or
    // hour 0 depending on the clock set in [Intl]. Formatting the expected time the same way keeps
    // the test free of those settings.
    EXPECT_EQ(bar.TimeText(), Time(0, 0, 30).Format(false));
}

TEST(BarMouseTest, APushButtonReleasedOutsideSendsNothing)
{
    FakeProfile profile;
    QWidget parent;
    SuperBar bar;
    bar.Create(&parent, SuperBar::kStyleToolBar);
    constexpr BarCmd kButtons[] = {{100, kBarPushText, "Push"}, {101, kBarStickyText, "Stick"}};
    bar.BuildFromCmdTable(kButtons);
    parent.show();
    // The objects come in the order of the table. The static_cast checks nothing, so these entries
    // must stay of kinds that make a StatusButton.
    auto* push = static_cast<StatusButton*>(bar.GetObj(0));
    auto* stick = static_cast<StatusButton*>(bar.GetObj(1));
    SendMouse(&bar, QEvent::MouseButtonPress, push->GetRect().center());
    EXPECT_EQ(push->GetCheck(), 1);
    // Dragging off the button lets it up while the mouse is still held; the release out there must
    // then also end the capture.
    SendMouse(&bar, QEvent::MouseMove, QPoint(500, 2));
    EXPECT_EQ(push->GetCheck(), 0);
    SendMouse(&bar, QEvent::MouseButtonRelease, QPoint(500, 2));
    EXPECT_FALSE(push->IsCaptured());

    SendMouse(&bar, QEvent::MouseButtonPress, stick->GetRect().center());
    SendMouse(&bar, QEvent::MouseButtonRelease, stick->GetRect().center());
    EXPECT_EQ(stick->GetCheck(), 1);   // down until pressed again
    // The button is disabled while it is down, and the press is sent without a release: a button
    // that took the click would still hold the capture at the check.
    stick->Enable(false);
    SendMouse(&bar, QEvent::MouseButtonPress, stick->GetRect().center());
    EXPECT_FALSE(stick->IsCaptured());   // a disabled sticky button ignores the click
}

// A picture button takes its place before any of its faces is drawn (they
// are drawn when it is painted in each state): every face is of the one
// size that place is made for, whatever stands in it.
TEST(BarPictureTest, EveryFaceFitsThePlaceItsButtonTookBeforeDrawingIt)
{
    FakeProfile profile;
    QWidget parent;
    SuperBar bar;
    bar.Create(&parent, SuperBar::kStyleToolBar);
    constexpr BarCmd kButtons[] = {
        {100, kBarPushBmp, "", "", 0, 800, 0},    // a theme icon's name, or its glyph
        {101, kBarStickyBmp, "", "", 0, 749, 0},  // a glyph alone
        {102, kBarPushBmp, "", "", 0, 790, 0},    // no face of its own: its number
        {103, kBarPushBmp, "", "", 0, 6000, 0},   // no picture at all
    };
    bar.BuildFromCmdTable(kButtons);
    parent.show();
    // The first button's place is the measure for the others, including the one whose picture does
    // not exist: a place must not depend on what is drawn in it.
    const QSize place = bar.GetObj(0)->GetRect().size();
    for (unsigned i = 0; i < std::size(kButtons); ++i) {
        const auto* button = dynamic_cast<StatusButtonBmp*>(bar.GetObj(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetRect().size(), place) << kButtons[i].bitmapId;
        // A face is looked up by the button's bitmap number plus an offset for the state: 800
        // gives 1800, 3800 and 5800. Number 790 must yield a picture in each state too, and 6000
        // alone gives none, which is why the size is compared only for faces that are not null.
        for (const unsigned state : {1000u, 3000u, 5000u}) {
            const QPixmap face = LoadBarBitmap(button->GetBitmapId() + state);
            EXPECT_EQ(face.isNull(), kButtons[i].bitmapId == 6000) << kButtons[i].bitmapId << " " << state;
            if (!face.isNull()) {
                EXPECT_EQ(face.size(), BarBitmapSize()) << kButtons[i].bitmapId << " " << state;
            }
        }
    }
    EXPECT_FALSE(bar.grab().isNull());   // painted in every state it is in
}

// Passes every setting on to the backend before it, counting the reads of
// [Preferences] ShowBalloonHelp.
class CountingProfile final : public ProfileBackend {
public:
    // The backend in force is noted before m_scope puts this object in its place. Create it after
    // the profile it is to wrap, as the test below does with FakeProfile.
    CountingProfile() : m_inner(&Seam<ProfileBackend>::Get()), m_scope(*this) {}
    std::optional<QString> Read(ProfileFile file, const QString& section, const QString& key) override
    {
        // Only the key is compared, without regard to case, in whatever section or file it is
        // read.
        if (key.compare(QStringLiteral("ShowBalloonHelp"), Qt::CaseInsensitive) == 0)
            ++tipReads;
        return m_inner->Read(file, section, key);
    }
    bool Write(ProfileFile file, const QString& section, const QString& key, const QString& value) override
    {
        return m_inner->Write(file, section, key, value);
    }
    bool RemoveKey(ProfileFile file, const QString& section, const QString& key) override
    {
        return m_inner->RemoveKey(file, section, key);
    }
    bool RemoveSection(ProfileFile file, const QString& section) override { return m_inner->RemoveSection(file, section); }
    QStringList Keys(ProfileFile file, const QString& section) override { return m_inner->Keys(file, section); }
    QStringList Sections(ProfileFile file) override { return m_inner->Sections(file); }
    QString FilePath(ProfileFile file) override { return m_inner->FilePath(file); }
    int tipReads = 0;

private:
    // Must stay declared before m_scope: members are initialised in this order, and the other way
    // round Get() could return this very object, whose calls would then go to itself without end.
    // The pointer does not own the backend, which has to outlive this object.
    ProfileBackend* m_inner;
    SeamScope<ProfileBackend> m_scope;
};

TEST(BarMouseTest, TheTipSettingIsReadOnEnteringTheBarNotOnEveryMove)
{
    FakeProfile profile;
    CountingProfile counting;
    QWidget parent;
    SuperBar bar;
    bar.Create(&parent, SuperBar::kStyleToolBar);
    constexpr BarCmd kButtons[] = {{100, kBarPushText, "Push"}};
    bar.BuildFromCmdTable(kButtons);
    parent.show();
    const QPoint over = bar.GetObj(0)->GetRect().center();
    // The enter event is sent by hand, with the same point in widget, window and global terms,
    // since the simulated moves do not bring one along.
    QEnterEvent enter{QPointF(over), QPointF(over), QPointF(bar.mapToGlobal(over))};
    QApplication::sendEvent(&bar, &enter);
    EXPECT_EQ(counting.tipReads, 1);
    // The point shifts by one pixel back and forth, so successive moves differ while the mouse
    // stays over the button with no button held.
    for (int i = 0; i < 5; ++i)
        SendMouse(&bar, QEvent::MouseMove, over + QPoint(i % 2, 0), Qt::NoButton);
    EXPECT_EQ(counting.tipReads, 1);
    SetShowToolTips(false);   // a change made here reaches the bar at its next move
    // Two moves follow the change but the count goes only from 1 to 2: the setting is read again
    // once, and the second move uses what was read.
    SendMouse(&bar, QEvent::MouseMove, over, Qt::NoButton);
    SendMouse(&bar, QEvent::MouseMove, over, Qt::NoButton);
    EXPECT_EQ(counting.tipReads, 2);
}

} // namespace
