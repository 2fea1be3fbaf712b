/*
 * Drives Timer mostly on a fake clock, so a due time is reached by moving time by hand and a
 * service pass is an explicit call of Timer::ServiceAll. The usual order is to start the timers,
 * advance the clock, serve the list and then compare the recorded ticks. ProbeTimer notes the time
 * of each tick and runs a handler, in which the tests delete timers, start them, throw or serve
 * the list again; ProbeWindow collects the ids sent to a notify window. The last test does without
 * the fixture and leaves the serving to Qt's event loop.
 */
#include "framework/base/Timer.h"
#include "framework/base/WinMessageEvent.h"
#include "util/AbandonOperation.h"

#include "support/FakeClock.h"
#include "support/RecordingMessageBoxes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Not owned: it points at the running fixture's clock and is null between tests, so Advance may be
// called only while a TimerTest exists.
FakeClock* gClock = nullptr;

// Every test runs on its own clock, moved by hand.
class TimerTest : public ::testing::Test {
protected:
    TimerTest() { gClock = &clock; }
    ~TimerTest() override { gClock = nullptr; }

    // Static, so that a handler lambda without captures can move the clock.
    static void Advance(std::int64_t ms) { gClock->Advance(ms); }

    FakeClock clock;
};

// A timer that records its ticks and runs a handler of the test's choosing.
class ProbeTimer : public Timer {
public:
    void OnTimer() override
    {
        // Recorded before the handler runs, so the time a handler takes does not shift its own
        // tick, and a handler that throws or deletes the timer has still been counted.
        ticks.push_back(ClockMonotonicMs());
        if (handler)
            handler();
    }
    std::vector<std::int64_t> ticks;
    std::function<void()> handler;
};

// A window that records the timer messages it gets.
class ProbeWindow : public QObject {
public:
    bool event(QEvent* e) override
    {
        // Other events go to QObject. Every WinMessageEvent is taken as handled, but the id is
        // kept for timer ticks alone.
        if (e->type() != WinMessageEvent::EventType())
            return QObject::event(e);
        const auto* message = static_cast<WinMessageEvent*>(e);
        if (message->Message() == kMsgTimerTick)
            ids.push_back(static_cast<int>(message->WParam()));
        return true;
    }
    std::vector<int> ids;
};

TEST_F(TimerTest, TheServiceRunsWhileAnyTimerIsStarted)
{
    EXPECT_FALSE(Timer::IsServiceRunning());
    auto first = std::make_unique<ProbeTimer>();
    auto second = std::make_unique<ProbeTimer>();
    first->Start(1000);
    second->Start(500);
    EXPECT_TRUE(Timer::IsServiceRunning());
    // Destroying a started timer takes it out of the service, which must go on for the one that is
    // left.
    first.reset();
    EXPECT_TRUE(Timer::IsServiceRunning());
    second.reset();
    EXPECT_FALSE(Timer::IsServiceRunning());
}

TEST_F(TimerTest, FiresWhenDueAndKeepsItsScheduleAgainstSlowHandlers)
{
    ProbeTimer timer;
    timer.Start(1000);
    timer.handler = [] { Advance(300); };   // the work takes 300 ms
    const std::int64_t start = ClockMonotonicMs();
    Timer::ServiceAll();
    EXPECT_TRUE(timer.ticks.empty());
    for (int i = 0; i < 30; ++i) {
        Advance(100);
        Timer::ServiceAll();
    }
    // Due every 1000 ms from the start of each service, not every 1300 ms.
    ASSERT_GE(timer.ticks.size(), 2u);
    // The first tick comes at 1000 and its handler moves the clock to 1300. The next steps reach
    // 2000, where the second tick is due. Counted from the handler's end, it would come at 2300.
    EXPECT_EQ(timer.ticks[0], start + 1000);
    EXPECT_EQ(timer.ticks[1] - timer.ticks[0], 1000);
}

// A timer's schedule as a script: each wait moves the clock, serves the list
// and counts the ticks so far.
TEST_F(TimerTest, ScheduleOfLateAndSuspendedTimers)
{
    // For Wait, ms is the time to pass and ticks the total expected since the start of the case.
    // For SetInterval, ms is the new interval. Suspend and Resume use neither.
    enum class Op { Wait, Suspend, Resume, SetInterval };
    struct Step { Op op; std::int64_t ms = 0; std::size_t ticks = 0; };
    struct Case { const char* name; bool bStarted; std::vector<Step> steps; };
    const Case cases[] = {
        {"a late timer fires once, then one interval later", true,
         {{Op::Wait, 5500, 1}, {Op::Wait, 0, 1}, {Op::Wait, 999, 1}, {Op::Wait, 1, 2}}},
        {"a suspended timer waits and resumes a full interval later", false,
         {{Op::Wait, 5000, 0}, {Op::Resume}, {Op::Wait, 999, 0}, {Op::Wait, 1, 1},
          {Op::Suspend}, {Op::Wait, 10000, 1},
          {Op::SetInterval, 200}, {Op::Resume}, {Op::Wait, 200, 2}}},
    };
    // In the first case the pass at 5500 gives one tick, not five, and the next is due at 6500:
    // nothing at 6499, the second tick 1 ms later. In the second case the 10000 ms spent suspended
    // bring no tick, and the interval of 200 set meanwhile counts from Resume.
    for (const Case& c : cases) {
        ProbeTimer timer;
        timer.Start(1000, nullptr, 0, c.bStarted);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            switch (step.op) {
            case Op::Wait:
                Advance(step.ms);
                Timer::ServiceAll();
                EXPECT_EQ(timer.ticks.size(), step.ticks) << c.name << ", step " << i;
                break;
            case Op::Suspend: timer.Suspend(); break;
            case Op::Resume: timer.Resume(); break;
            case Op::SetInterval: timer.SetInterval(static_cast<std::uint32_t>(step.ms)); break;
            }
        }
    }
}

TEST_F(TimerTest, TheNotifyWindowHearsFirst)
{
    ProbeWindow window;
    ProbeTimer timer;
    bool bWindowFirst = false;
    // Evaluated inside the tick, so it is true only if the window had its message before OnTimer
    // ran; a message posted for later would fail here.
    timer.handler = [&] { bWindowFirst = window.ids.size() == 1; };
    timer.Start(100, &window, 42);
    Advance(100);
    Timer::ServiceAll();
    EXPECT_EQ(window.ids, std::vector<int>{42});
    EXPECT_TRUE(bWindowFirst);
}

TEST_F(TimerTest, AHandlerMayDeleteTheNextTimerOrItself)
{
    auto killer = std::make_unique<ProbeTimer>();
    auto victim = std::make_unique<ProbeTimer>();
    auto self = std::make_unique<ProbeTimer>();
    auto last = std::make_unique<ProbeTimer>();
    killer->Start(100);
    victim->Start(100);
    self->Start(100);
    last->Start(100);
    // All four timers are due in the same pass, and this one deletes the timer behind it before
    // that timer's turn. The pass must not go on to a timer that is gone.
    killer->handler = [&] { victim.reset(); };
    self->handler = [&] { self.reset(); };
    Advance(100);
    Timer::ServiceAll();
    EXPECT_EQ(killer->ticks.size(), 1u);
    EXPECT_FALSE(victim);
    EXPECT_FALSE(self);
    EXPECT_EQ(last->ticks.size(), 1u) << "the timers behind are still served";
}

TEST_F(TimerTest, AModalLoopInAHandlerDoesNotServeThatTimerAgain)
{
    ProbeTimer outer;
    ProbeTimer other;
    auto started = std::make_unique<ProbeTimer>();
    int depth = 0;
    outer.handler = [&] {
        // What a message box in the handler does: the service runs again,
        // and the clock moves past every due time.
        if (++depth > 3)
            return;
        // Makes both timers overdue, so in the nested passes nothing but the running handler keeps
        // outer from being served again.
        Advance(5000);
        Timer::ServiceAll();
        Timer::ServiceAll();
        --depth;
    };
    outer.Start(100);
    other.Start(100);
    Advance(100);
    Timer::ServiceAll();
    EXPECT_EQ(outer.ticks.size(), 1u);
    // A handler entered again past the limit returns without counting down, so a depth other than
    // 0 would also show that outer was served inside itself.
    EXPECT_EQ(depth, 0);
    EXPECT_GE(other.ticks.size(), 1u);

    // And once its handler returned, it is served again.
    outer.handler = nullptr;
    Advance(100);
    Timer::ServiceAll();
    EXPECT_EQ(outer.ticks.size(), 2u);
}

TEST_F(TimerTest, ATimerStartedDuringAServiceWaitsItsInterval)
{
    ProbeTimer starter;
    ProbeTimer late;
    // The check keeps starter's second tick, at 200, from starting late again. Started at 100
    // during the pass, late is first due at 200.
    starter.handler = [&] { if (!late.IsStarted()) late.Start(100); };
    starter.Start(100);
    Advance(100);
    Timer::ServiceAll();
    EXPECT_TRUE(late.ticks.empty());
    Advance(100);
    Timer::ServiceAll();
    EXPECT_EQ(late.ticks.size(), 1u);
}

TEST_F(TimerTest, AnAbandonedHandlerLeavesTheOthersRunning)
{
    RecordingMessageBoxes boxes;
    ProbeTimer failing;
    ProbeTimer other;
    failing.handler = [] { throw AbandonOperation(); };
    failing.Start(100);
    other.Start(100);
    Advance(100);
    // The exception must end inside the pass; otherwise it would leave ServiceAll before other had
    // its turn.
    EXPECT_NO_THROW(Timer::ServiceAll());
    EXPECT_EQ(other.ticks.size(), 1u);
    Advance(100);
    Timer::ServiceAll();
    // Abandoning one tick does not stop the timer: it stays started and is served again an
    // interval later.
    EXPECT_EQ(failing.ticks.size(), 2u);
}

TEST_F(TimerTest, AZeroIntervalIsAnInternalError)
{
    RecordingMessageBoxes boxes;
    ProbeTimer timer;
    // The interval is checked before the timer joins the service, so after the exception it counts
    // as not started.
    EXPECT_THROW(timer.Start(0), AbandonOperation);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("0 != dwInterval\n[FRAMEWORK: 024.00104]"));
    EXPECT_FALSE(timer.IsStarted());
}

TEST(TimerService, TheEventLoopServesTheList)
{
    ProbeTimer timer;
    timer.Start(100);
    QElapsedTimer waited;
    waited.start();
    // The loop ends with the first tick; if 10 seconds pass without one, the check below fails.
    while (timer.ticks.empty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(timer.ticks.empty());
}

} // namespace
