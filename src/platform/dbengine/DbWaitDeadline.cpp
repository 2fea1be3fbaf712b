/*
 * Shares one deadline among the pauses of a call: the first Pause sets it, later ones sleep
 * against it, and the outermost EndCall or the destructor clears it through Finish.
 */
#include "platform/dbengine/DbWaitDeadline.h"

#include "platform/dbengine/DbLockWait.h"

#include <algorithm>
#include <thread>

DbWaitDeadline::DbWaitDeadline(std::chrono::milliseconds budget, bool signal) : m_budget(budget), m_signal(signal) {}

DbWaitDeadline::~DbWaitDeadline()
{
    Finish();
}

void DbWaitDeadline::BeginCall()
{
    ++m_depth;
}

void DbWaitDeadline::EndCall()
{
    // The depth test keeps an EndCall without a BeginCall from taking the count below zero.
    if (m_depth > 0 && --m_depth == 0)
        Finish();
}

void DbWaitDeadline::Finish()
{
    // A second Finish, as when the destructor follows EndCall, lowers no signal twice.
    if (!m_waiting)
        return;
    m_waiting = false;
    if (m_signal)
        Seam<DbLockWait>::Get().WaitEnds();
}

bool DbWaitDeadline::Pause(int attempt)
{
    using namespace std::chrono;
    const auto now = steady_clock::now();
    if (!m_waiting) {
        m_waiting = true;
        m_deadline = now + m_budget;
        if (m_signal)
            Seam<DbLockWait>::Get().WaitBegins();
    }
    if (now >= m_deadline)
        return false;
    // Short pauses first: most conflicts are another user's write of a moment.
    static constexpr milliseconds kSteps[] = {milliseconds(1), milliseconds(2), milliseconds(5)};
    const milliseconds step = attempt >= 0 && attempt < static_cast<int>(std::size(kSteps)) ? kSteps[attempt]
                                                                                              : milliseconds(10);
    // With 3 ms left, attempt 7 asks for 3 ms of sleep, not 10.
    std::this_thread::sleep_for(std::min<steady_clock::duration>(step, m_deadline - now));
    return true;
}
