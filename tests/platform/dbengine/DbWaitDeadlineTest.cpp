// One call's waits for other users' locks share one deadline and one signal.
#include "platform/dbengine/DbLockWait.h"
#include "platform/dbengine/DbWaitDeadline.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

class CountingLockWait final : public DbLockWait {
public:
    void WaitBegins() override { ++begun; }
    void WaitEnds() override { ++ended; }
    int begun = 0;
    int ended = 0;

private:
    SeamScope<DbLockWait> m_scope{*this};
};

// Pauses until the wait gives up; how many pauses it allowed.
int WaitOut(DbWaitDeadline& wait)
{
    int attempt = 0;
    while (wait.Pause(attempt))
        ++attempt;
    return attempt;
}

}   // namespace

TEST(DbWaitDeadline, TheWaitsOfOneCallShareOneDeadline)
{
    CountingLockWait told;
    DbWaitDeadline wait(std::chrono::milliseconds(200));
    QElapsedTimer elapsed;
    elapsed.start();
    {
        const DbWaitDeadline::Call call(wait);
        EXPECT_GT(WaitOut(wait), 0);          // the first lock is retried ...
        EXPECT_GE(elapsed.elapsed(), 190);    // ... for the whole budget
        EXPECT_EQ(WaitOut(wait), 0);          // a second one of the same call is not
        {
            const DbWaitDeadline::Call inner(wait);   // nor one of a call made inside it
            EXPECT_EQ(WaitOut(wait), 0);
        }
        EXPECT_EQ(told.begun, 1);
        EXPECT_EQ(told.ended, 0);
    }
    EXPECT_EQ(told.ended, 1);
    {
        const DbWaitDeadline::Call next(wait);   // the next call has its own
        EXPECT_TRUE(wait.Pause(0));
    }
    EXPECT_EQ(told.begun, 2);
    EXPECT_EQ(told.ended, 2);
}

TEST(DbWaitDeadline, AnUntoldWaitSignalsNothing)
{
    CountingLockWait told;
    DbWaitDeadline wait(std::chrono::milliseconds(20), false);
    {
        const DbWaitDeadline::Call call(wait);
        EXPECT_GT(WaitOut(wait), 0);
    }
    EXPECT_EQ(told.begun, 0);
    EXPECT_EQ(told.ended, 0);
}
