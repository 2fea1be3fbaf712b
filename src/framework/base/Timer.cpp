/*
 * Keeps each timer's schedule, while TimerList keeps the membership and runs the passes. Start,
 * SetInterval and Resume all count the due time afresh from the current monotonic clock.
 */
#include "framework/base/Timer.h"

#include "framework/base/TimerList.h"
#include "util/ErrorCode.h"
#include "util/Clock.h"
#include "util/ErrorReport.h"

namespace {

constexpr unsigned kNoTimerTextId = 14047;

} // namespace

Timer::~Timer()
{
    // The list holds bare pointers, so a started timer must leave it before its memory goes.
    if (IsStarted())
        TimerList::Instance().Remove(this);
}

bool Timer::Start(std::uint32_t intervalMs, QObject* notifyWindow, std::uint16_t id, bool bEnabled)
{
    if (intervalMs == 0)
        ReportError(MakeErrorCode(kLibFramework, 24, 104), "0 != dwInterval");
    m_interval = intervalMs;
    m_notify = notifyWindow;
    m_id = id;
    m_bEnabled = bEnabled;
    m_due = Now() + intervalMs;
    // A started timer keeps its entry and serial, so it is not listed twice.
    if (IsStarted())
        return true;
    if (!TimerList::Instance().Add(this))
        ReportErrorRes(MakeErrorCode(kLibFramework, 24, 112), kNoTimerTextId);
    return true;
}

void Timer::SetInterval(std::uint32_t intervalMs)
{
    m_interval = intervalMs;
    m_due = Now() + intervalMs;
}

void Timer::Resume()
{
    m_bEnabled = true;
    // Suspended time is not made up: with an interval of 500, resuming at 10000 makes it due at
    // 10500.
    m_due = Now() + m_interval;
}

void Timer::Suspend() { m_bEnabled = false; }

void Timer::ServiceAll() { TimerList::Instance().ServiceAll(); }

bool Timer::IsServiceRunning() { return TimerList::Instance().IsServiceRunning(); }

std::int64_t Timer::Now() { return ClockMonotonicMs(); }
