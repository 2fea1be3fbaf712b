// The tab strip: its arithmetic as pure functions, then the widget's clicks,
// notifications and renames offscreen.
#include "framework/calendar/WorkbookLayout.h"
#include "framework/calendar/WorkbookWin.h"
#include "framework/base/WinMessageEvent.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// h 16, s 7: buttons 0-31, the tab area from x0 = 33.
WorkbookLayout Strip(int clientWidth, int first = 0)
{
    // Only these four values shape the strip. The tab widths are passed to each call instead, so
    // no font is involved and the expected pixels can be worked out by hand.
    WorkbookLayout layout;
    layout.barHeight = 16;
    layout.slant = 7;
    layout.clientWidth = clientWidth;
    layout.firstVisible = first;
    return layout;
}

// The 47 is the tab's 40 plus one slant of 7, since neighbouring tabs share a slant. From x0 = 33
// the left corners are at 33, 80, 127, 174 and 221.
const std::vector<int> kFive {40, 40, 40, 40, 40};   // each tab takes 47 pixels

TEST(WorkbookLayout, TabFromXFollowsTheTabsLeftCorners)
{
    struct Case { int first; int x; bool bFail; int expected; };
    // A left corner still belongs to the tab before it, so tab 1 starts to answer at 81, not at
    // 80. The last tab's band ends at 221 + 47 = 268, which is why the flag still allows 4 there
    // but gives -1 at 500.
    const Case cases[] = {
        {0, 20, false, -1},    // at or left of x0: the tab before the first visible
        {0, 33, false, -1},
        {0, 34, false, 0},     // just right of tab 0's left corner
        {0, 80, false, 0},     // x0 + w + s
        {0, 81, false, 1},
        {0, 500, false, 4},    // past the end: the last tab
        {0, 500, true, -1},    //   or none with the flag
        {0, 268, true, 4},     // the last tab's own band
        {2, 33, false, 1},     // first visible 2: x0 names tab 1
        {2, 34, false, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Strip(400, c.first).TabFromX(kFive, c.x, c.bFail), c.expected)
            << "first " << c.first << " x " << c.x << " fail " << c.bFail;
}

TEST(WorkbookLayout, TabLeftCountsBackFromTheFirstVisible)
{
    // Tabs scrolled out on the left get positions below x0, even negative ones: with tab 2 first,
    // tab 0 lies at 33 - 94 = -61.
    EXPECT_EQ(Strip(400, 0).TabLeft(kFive, 0), 33);
    EXPECT_EQ(Strip(400, 0).TabLeft(kFive, 2), 33 + 94);
    EXPECT_EQ(Strip(400, 2).TabLeft(kFive, 0), 33 - 94);
}

TEST(WorkbookLayout, VisibilityAndScrollLimits)
{
    struct Case { int width; int first; int lastFull; int maxFirst; bool canPrev; bool canNext; };
    // With first 0, tab i needs 87 + 47 * i pixels. At width 200, tab 2 ends at 181 and fits,
    // while tab 3 would need 228. Starting from tab 2, the last three tabs fill the same 181, so
    // scrolling further would only leave a gap and maxFirst is 2.
    const Case cases[] = {
        {400, 0, 4, 0, false, false},   // all fit: 33 + 14 + 40 + 4 * 47 = 275
        {200, 0, 2, 2, false, true},    // room for three
        {200, 2, 4, 2, true, false},    // scrolled to the end
        {100, 0, 0, 4, false, true},    // not even one more
    };
    for (const Case& c : cases) {
        const WorkbookLayout layout = Strip(c.width, c.first);
        EXPECT_EQ(layout.LastFullyVisible(kFive), c.lastFull) << c.width << "/" << c.first;
        EXPECT_EQ(layout.MaxUsefulFirst(kFive), c.maxFirst) << c.width << "/" << c.first;
        EXPECT_EQ(layout.CanScroll(kFive, WorkbookLayout::kPrevious), c.canPrev) << c.width << "/" << c.first;
        EXPECT_EQ(layout.CanScroll(kFive, WorkbookLayout::kNext), c.canNext) << c.width << "/" << c.first;
    }
}

TEST(WorkbookLayout, ScrollButtonsAnswerOnlyWhereTheyCanScroll)
{
    const WorkbookLayout start = Strip(200, 0);
    // With tab 0 first there is nothing to go back to, so the Previous button at x 5 does not
    // answer, while Next at x 20 does.
    EXPECT_EQ(start.ButtonAt(kFive, 5, 5, WorkbookLayout::kNoButton), WorkbookLayout::kNoButton);   // grey
    EXPECT_EQ(start.ButtonAt(kFive, 20, 5, WorkbookLayout::kNoButton), WorkbookLayout::kNext);
    // With Previous as the last argument, a point over Next gives no button. The two lines after
    // it step just outside the buttons: y 17 is below the bar of 16, and x 32 is right of the last
    // button pixel, 31.
    EXPECT_EQ(start.ButtonAt(kFive, 20, 5, WorkbookLayout::kPrevious), WorkbookLayout::kNoButton);
    EXPECT_EQ(start.ButtonAt(kFive, 20, 17, WorkbookLayout::kNoButton), WorkbookLayout::kNoButton);
    EXPECT_EQ(start.ButtonAt(kFive, 32, 5, WorkbookLayout::kNoButton), WorkbookLayout::kNoButton);
    // Scrolling moves one tab at a time and stops at MaxUsefulFirst, which is 2 for this width.
    EXPECT_EQ(start.ScrolledFirst(kFive, WorkbookLayout::kNext), 1);
    EXPECT_EQ(Strip(200, 2).ScrolledFirst(kFive, WorkbookLayout::kNext), 2);   // at the end
    EXPECT_EQ(Strip(200, 2).ScrolledFirst(kFive, WorkbookLayout::kPrevious), 1);
    const std::vector<int> none;
    // An empty width list must leave both buttons dead; neither direction has a tab to scroll to.
    EXPECT_EQ(start.ButtonAt(none, 5, 5, WorkbookLayout::kNoButton), WorkbookLayout::kNoButton);
    EXPECT_EQ(start.ButtonAt(none, 20, 5, WorkbookLayout::kNoButton), WorkbookLayout::kNoButton);
}

TEST(WorkbookLayout, AClickSelectsAndBringsTheTabIntoView)
{
    // The slant band is the first 7 pixels after x0. There TabToSelect differs from TabFromX: with
    // tab 2 first, x 35 picks tab 1, whose slanted edge still shows, where TabFromX would name tab
    // 2.
    EXPECT_EQ(Strip(200, 0).TabToSelect(kFive, 20), -1);    // on the buttons
    EXPECT_EQ(Strip(200, 0).TabToSelect(kFive, 35), 0);     // slant band with tab 0 visible
    EXPECT_EQ(Strip(200, 2).TabToSelect(kFive, 35), 1);     // slant band: the tab before
    EXPECT_EQ(Strip(400, 0).TabToSelect(kFive, 390), -1);   // past the last tab
    // The first visible tab moves no further than needed. Tab 1 is hidden on the left and becomes
    // the first itself; tab 3 needs first 1, where it ends at 87 + 2 * 47 = 181; a tab already in
    // full view changes nothing.
    EXPECT_EQ(Strip(200, 2).FirstToShow(kFive, 1), 1);
    EXPECT_EQ(Strip(200, 0).FirstToShow(kFive, 3), 1);
    EXPECT_EQ(Strip(200, 0).FirstToShow(kFive, 1), 0);
}

// Receives the strip's notifications and keeps them in order as pairs of message number and
// WParam, so a test can check both what was sent and that nothing was sent.
class Parent : public QWidget {
public:
    std::vector<std::pair<unsigned, std::uintptr_t>> messages;

protected:
    bool event(QEvent* event) override
    {
        // The type comparison is what permits the static_cast below. Returning true marks the
        // message as handled; other events must still reach QWidget.
        if (event->type() == WinMessageEvent::EventType()) {
            auto* message = static_cast<WinMessageEvent*>(event);
            messages.emplace_back(message->Message(), message->WParam());
            return true;
        }
        return QWidget::event(event);
    }
};

// Counts its own destruction through a pointer, so a test can tell which tab data the strip
// deletes. The counter must outlive the data.
struct ProbeData : WorkbookTabData {
    explicit ProbeData(int* deaths) : m_deaths(deaths) {}
    ~ProbeData() override { ++*m_deaths; }
    int* m_deaths;
};

class WorkbookWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.resize(600, 40);
        ASSERT_TRUE(strip->Create(true, &parent, 2000));
        // The bar height is asked for only after Create, and 600 pixels leave room for the few
        // short tabs used here without scrolling.
        strip->setGeometry(0, 0, 600, strip->GetBarHeight());
    }

    // Gives a point in the middle of a tab's text area, past the slant of 7. Real widths depend on
    // the font, so they are read from the strip, and the result holds only until tabs are added,
    // renamed or scrolled.
    QPoint Centre(int index)
    {
        const std::vector<int> widths = strip->TabWidths();
        const int left = strip->Layout().TabLeft(widths, index);
        return {left + 7 + widths[static_cast<size_t>(index)] / 2, strip->GetBarHeight() / 2};
    }

    // The parent must be declared before the strip, because members are initialised in this order
    // and the strip takes its address.
    Parent parent;
    WorkbookWin* strip = new WorkbookWin(&parent);
};

TEST_F(WorkbookWinTest, TheFirstTabBecomesCurrentAndClicksNotifyOnlyChanges)
{
    strip->AddTab("Alpha", nullptr, false);
    strip->AddTab("Beta", nullptr, false);
    // Becoming current as the first tab sends no message, and neither does a click on the tab that
    // is already current; the empty list checked below covers both.
    EXPECT_EQ(strip->GetCurTab(), 0);
    QTest::mouseClick(strip, Qt::LeftButton, {}, Centre(0));
    EXPECT_TRUE(parent.messages.empty());
    QTest::mouseClick(strip, Qt::LeftButton, {}, Centre(1));
    ASSERT_EQ(parent.messages.size(), 1u);
    EXPECT_EQ(parent.messages[0], std::make_pair(0x3727u, std::uintptr_t {1}));
    EXPECT_EQ(strip->GetCurTab(), 1);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::ControlModifier, Centre(0));
    EXPECT_EQ(strip->GetCurTab(), 1);   // Ctrl or Shift select nothing
}

TEST_F(WorkbookWinTest, DoubleClickAndRightButtonNameTheTab)
{
    strip->AddTab("Alpha", nullptr, false);
    strip->AddTab("Beta", nullptr, false);
    QTest::mouseDClick(strip, Qt::LeftButton, {}, Centre(1));
    QTest::mousePress(strip, Qt::RightButton, {}, QPoint(590, 5));   // past the end: the last tab
    // A simulated double click also brings ordinary presses, which may report a selection change
    // first, so the double-click message is searched for. The right button's message must be the
    // last, and it comes on the press alone.
    const auto& m = parent.messages;
    EXPECT_NE(std::find(m.begin(), m.end(), std::make_pair(0x03E8u, std::uintptr_t {1})), m.end());
    EXPECT_EQ(m.back(), std::make_pair(0x07D0u, std::uintptr_t {1}));
}

TEST_F(WorkbookWinTest, AnEmptyStripHasNoCurrentTabAndIgnoresClicks)
{
    int deaths = 0;
    strip->AddTab("Alpha", new ProbeData(&deaths), true);
    strip->AddTab("Beta", new ProbeData(&deaths), false);
    strip->RemoveAllTabs();
    // The third argument of AddTab hands the data over to the strip: Alpha's was passed with true
    // and is deleted, Beta's with false and is not.
    EXPECT_EQ(deaths, 1);   // only the owned data goes
    EXPECT_EQ(strip->GetTabCount(), 0);
    EXPECT_EQ(strip->GetCurTab(), -1);
    // Index -1 stands for the current tab, so it gives null when there is none.
    EXPECT_EQ(strip->GetTab(-1), nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(60, 5));
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_TRUE(parent.messages.empty());
    strip->AddTab("Gamma", nullptr, false);
    EXPECT_EQ(strip->GetCurTab(), 0);
}

TEST_F(WorkbookWinTest, RenamingInNameOrderKeepsTheCurrentTab)
{
    for (const char* name : {"Bravo", "Delta", "Echo", "Fox"})
        strip->AddTab(name, nullptr, false);
    strip->SetCurTab(2);   // Echo
    // The order ignores case; by character code, lower-case "dog" would come after "Echo". The
    // tabs become Bravo, Delta, dog, Echo, so the current index must move from 2 to 3 to stay on
    // Echo.
    strip->SetTabText(3, "dog", true);   // sorts just before Echo
    EXPECT_EQ(strip->GetTab(-1)->name, "Echo");
    EXPECT_EQ(strip->GetTab(2)->name, "dog");
    // Here the current tab moves from the end to the front, and the current index follows it to 0.
    strip->SetTabText(-1, "Alpha", true);   // the current tab itself
    EXPECT_EQ(strip->GetCurTab(), 0);
    EXPECT_EQ(strip->GetTab(-1)->name, "Alpha");
    strip->SetTabText(1, "Zulu", true);   // Bravo moves past the end
    EXPECT_EQ(strip->GetTab(-1)->name, "Alpha");
    EXPECT_EQ(strip->GetTab(3)->name, "Zulu");
    // The current index changed several times, but always for the same tab, so the parent is told
    // nothing.
    EXPECT_TRUE(parent.messages.empty());
}

TEST_F(WorkbookWinTest, ScrollButtonsStepOneTabAndSetCurTabDoesNotScroll)
{
    strip->setGeometry(0, 0, 160, strip->GetBarHeight());
    for (int i = 0; i < 8; ++i)
        strip->AddTab(QStringLiteral("Calendar %1").arg(i), nullptr, false);
    // Each button is a square of the bar's height, so Previous has its middle at h / 2 and Next at
    // h + h / 2.
    const int h = strip->GetBarHeight();
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(h + h / 2, h / 2));
    // The step happens on the press, before the button is released.
    EXPECT_EQ(strip->GetFirstVisible(), 1);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(h + h / 2, h / 2));
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(h / 2, h / 2));
    EXPECT_EQ(strip->GetFirstVisible(), 0);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(h / 2, h / 2));   // grey: nothing
    EXPECT_EQ(strip->GetFirstVisible(), 0);
    strip->SetCurTab(7);
    EXPECT_EQ(strip->GetCurTab(), 7);
    EXPECT_EQ(strip->GetFirstVisible(), 0);
    // This has to be checked before the next click, which changes the current tab from 7 to 0.
    EXPECT_TRUE(parent.messages.empty());
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->Layout().TabAreaLeft() + 2, h / 2));
    EXPECT_EQ(strip->GetCurTab(), 0);   // the slant band with tab 0 visible
    strip->grab();                      // paints without tabs in view of the clip
}

}   // namespace
