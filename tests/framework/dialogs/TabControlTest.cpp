// The tab strip's layout, hit test and scrolling, and its keyboard.
#include "support/FakeClock.h"
#include "support/GuiDriver.h"

#include "framework/dialogs/TabControl.h"
#include "framework/base/Timer.h"
#include "framework/base/WinMessageEvent.h"

#include <gtest/gtest.h>

namespace {

// A parent that records the strip's messages and may refuse a change.
class StripParent : public QWidget {
public:
    // This is read anew for each message, so a test may change it at any time.
    bool refuse = false;
    QList<QPair<unsigned, int>> messages;
    bool event(QEvent* event) override
    {
        if (event->type() == WinMessageEvent::EventType()) {
            auto* m = static_cast<WinMessageEvent*>(event);
            messages.append({m->Message(), int(m->WParam())});
            // A result of 1 to kMsgTabLeaving refuses the change. Every other message is answered
            // with 0, whatever the flag says.
            m->SetResult(m->Message() == kMsgTabLeaving && refuse ? 1 : 0);
            return true;
        }
        return QWidget::event(event);
    }
};

// Puts a strip of equally wide tabs into a shown parent. With the default width tab i starts at 60
// * i pixels while nothing is scrolled, so the tests can work out positions by hand.
struct Strip {
    explicit Strip(int count, int width, int tabWidth = 60)
    {
        tabs.Create(&parent, 14115, 0);
        for (int i = 0; i < count; ++i)
            tabs.AddTab(QStringLiteral("Tab &%1").arg(i), 0, tabWidth);
        parent.resize(width, 100);
        tabs.resize(width, tabs.GetHeight());
        parent.show();   // a hidden strip gets its size only when shown
        QApplication::processEvents();
    }
    // The parent must stay declared before the strip. Members are destroyed in reverse order, so
    // the strip goes first and leaves its parent; otherwise the parent's destructor would try to
    // delete a member.
    StripParent parent;
    TabControl tabs;
};

} // namespace

TEST(TabControlTest, EqualWidthsDivideTheAreaWholly)
{
    // The division drops the remainder: three tabs of 33 pixels fill 99 of 100, and the last pixel
    // stays free.
    EXPECT_EQ(TabControl::EqualTabWidth(100, 3), 33);
    EXPECT_EQ(TabControl::EqualTabWidth(100, 3) * 3, 99);
}

TEST(TabControlTest, TabsThatDoNotFitGetArrowsAndScrollOneAtATime)
{
    Strip s(5, 200);   // 5 x 60 pixels in 200
    ASSERT_TRUE(s.tabs.AreArrowsNeeded());
    // The limit is 200 - 31 - 10 = 159: tab 2 (120-180) is cut there, tabs 3 and 4 are not shown.
    EXPECT_TRUE(s.tabs.IsFullyShown(1));
    EXPECT_TRUE(s.tabs.IsShown(2));
    EXPECT_FALSE(s.tabs.IsFullyShown(2));
    // QRect::right() is the last pixel inside the rectangle, one less than the limit, hence the +
    // 1.
    EXPECT_EQ(s.tabs.GetTab(2).rect.right() + 1, 159);
    EXPECT_FALSE(s.tabs.IsShown(3));

    // Both arrows share one rectangle, so 5 pixels to either side of its centre hit one or the
    // other.
    const QPoint rightArrow = s.tabs.ArrowsRect().center() + QPoint(5, 0);
    const QPoint leftArrow = s.tabs.ArrowsRect().center() - QPoint(5, 0);
    EXPECT_EQ(s.tabs.HitTest(rightArrow), TabControl::kHitRightArrow);
    EXPECT_EQ(s.tabs.HitTest(leftArrow), TabControl::kHitLeftArrow);
    int clicks = 0;
    // The bound of 10 ends the loop if scrolling ever gets stuck.
    while (!s.tabs.IsFullyShown(4) && clicks < 10) {
        SendMouse(&s.tabs, QEvent::MouseButtonPress, rightArrow);
        SendMouse(&s.tabs, QEvent::MouseButtonRelease, rightArrow);
        ++clicks;
        EXPECT_EQ(s.tabs.GetFirstShown(), clicks);
    }
    EXPECT_EQ(clicks, 2);   // from tab 2 on, 3 x 60 pixels fit
    EXPECT_FALSE(s.tabs.IsShown(0));
    EXPECT_TRUE(s.parent.messages.isEmpty());   // scrolling selects nothing
}

TEST(TabControlTest, HoldingAnArrowRepeatsUntilThePointerLeavesIt)
{
    Strip s(6, 200);
    const QPoint rightArrow = s.tabs.ArrowsRect().center() + QPoint(5, 0);
    SendMouse(&s.tabs, QEvent::MouseButtonPress, rightArrow);
    EXPECT_EQ(s.tabs.GetFirstShown(), 1);   // one step at once
    EXPECT_TRUE(s.tabs.IsRepeating());
    // The button is still held. Leaving the arrow only pauses the repeat, which is why moving back
    // starts it again without a new press.
    SendMouse(&s.tabs, QEvent::MouseMove, QPoint(5, 5));
    EXPECT_FALSE(s.tabs.IsRepeating());
    SendMouse(&s.tabs, QEvent::MouseMove, rightArrow);
    EXPECT_TRUE(s.tabs.IsRepeating());
    EXPECT_EQ(s.tabs.GetFirstShown(), 2);   // back on the arrow: a step at once
    SendMouse(&s.tabs, QEvent::MouseButtonRelease, rightArrow);
    EXPECT_FALSE(s.tabs.IsRepeating());

    // Each strip repeats on its own timer.
    Strip other(6, 200);
    // Both strips have the same number of tabs and the same width, so the arrow's position taken
    // from the first is right for this one too.
    SendMouse(&other.tabs, QEvent::MouseButtonPress, rightArrow);
    SendMouse(&s.tabs, QEvent::MouseButtonPress, rightArrow);
    SendMouse(&s.tabs, QEvent::MouseButtonRelease, rightArrow);
    EXPECT_TRUE(other.tabs.IsRepeating());
}

TEST(TabControlTest, SelectingAskesTheParentAndARefusalChangesNothing)
{
    Strip s(3, 400);
    EXPECT_TRUE(s.tabs.SetCurSel(2));
    // The question carries the tab being left, 0, and the notice after it carries the new tab, 2.
    const QList<QPair<unsigned, int>> expected{{kMsgTabLeaving, 0}, {kMsgTabChosen, 2}};
    EXPECT_EQ(s.parent.messages, expected);

    s.parent.refuse = true;
    s.parent.messages.clear();
    EXPECT_FALSE(s.tabs.SetCurSel(0));
    // The call, the key and the mouse press each ask the parent first, so none of the three ways
    // gets round a refusal.
    SendKey(&s.tabs, Qt::Key_Right);
    SendMouse(&s.tabs, QEvent::MouseButtonPress, s.tabs.GetTab(1).rect.center());
    EXPECT_EQ(s.tabs.GetCurSel(), 2);
    // A change that went through would have added a kMsgTabChosen and made the count larger.
    EXPECT_EQ(s.parent.messages.size(), 3);   // three questions, no change
}

TEST(TabControlTest, ArrowKeysWrapAndAHiddenTabScrollsIntoView)
{
    Strip s(5, 200);
    // Tab 0 is selected at first, so Left wraps round to the last tab. That one starts at 240
    // pixels, outside the 200 of the strip, and has to be scrolled into view.
    SendKey(&s.tabs, Qt::Key_Left);
    EXPECT_EQ(s.tabs.GetCurSel(), 4);
    EXPECT_TRUE(s.tabs.IsFullyShown(4));
    SendKey(&s.tabs, Qt::Key_Right);
    EXPECT_EQ(s.tabs.GetCurSel(), 0);
    EXPECT_TRUE(s.tabs.IsFullyShown(0));
}

TEST(TabControlTest, MnemonicsAreUpperCased)
{
    EXPECT_EQ(GetMnemonic("&Notes"), QChar('N'));
    EXPECT_EQ(GetMnemonic("&notes"), QChar('N'));
    EXPECT_TRUE(HasMnemonic("&Notes", QChar('n')));
    EXPECT_TRUE(GetMnemonic("Notes").isNull());
    // An ampersand at the end has no letter after it and so gives no mnemonic.
    EXPECT_TRUE(GetMnemonic("Notes&").isNull());
}

TEST(TabControlTest, TheHeightIsTheTextHeightAndTheMargins)
{
    Strip s(1, 100);
    // The strip's height follows the bold form of the font, so measuring the parent's normal font
    // could give another value.
    const QFont bold = [&] { QFont f = s.parent.font(); f.setWeight(QFont::Bold); return f; }();
    EXPECT_EQ(s.tabs.GetHeight(), 2 * (5 + 2) + QFontMetrics(bold).height());
}

TEST(TabControlTest, AHeldArrowScrollsAgainEveryHalfSecond)
{
    // The clock stands outside the inner block so that it outlives the strip and the strip's
    // timer. Its time is moved by Advance, and due timers run when ServiceAll is called.
    FakeClock clock;
    {
        Strip s(8, 200);
        const QPoint rightArrow = s.tabs.ArrowsRect().center() + QPoint(5, 0);
        SendMouse(&s.tabs, QEvent::MouseButtonPress, rightArrow);
        EXPECT_EQ(s.tabs.GetFirstShown(), 1);
        clock.Advance(400);
        Timer::ServiceAll();
        EXPECT_EQ(s.tabs.GetFirstShown(), 1);
        // 400 + 100 reaches 500 exactly, and that is already enough for the next step.
        clock.Advance(100);
        Timer::ServiceAll();
        EXPECT_EQ(s.tabs.GetFirstShown(), 2);
        clock.Advance(500);
        Timer::ServiceAll();
        EXPECT_EQ(s.tabs.GetFirstShown(), 3);
        SendMouse(&s.tabs, QEvent::MouseButtonRelease, rightArrow);
        // Another full interval passes after the release without a step, so letting go really ends
        // the repeat.
        clock.Advance(500);
        Timer::ServiceAll();
        EXPECT_EQ(s.tabs.GetFirstShown(), 3);
    }
}
