/*
 * Runs a reminder scan at each tick and keeps a pointer to the timer constructed last, through
 * which other code can reach it.
 */
#include "modules/reminders/AlertScanTimer.h"

#include "modules/reminders/ReminderScan.h"
#include "modules/reminders/ReminderSettings.h"

namespace {

AlertScanTimer* s_running = nullptr;

}   // namespace

AlertScanTimer::AlertScanTimer()
{
    (void)Start(IntervalOf(GetScanFrequency()));   // a started timer only fails on a zero interval
    s_running = this;
}

AlertScanTimer::~AlertScanTimer()
{
    // A timer that has been replaced by a newer one must not clear the newer one's entry.
    if (s_running == this)
        s_running = nullptr;
}

std::uint32_t AlertScanTimer::IntervalOf(int minutes)
{
    // Zero or a negative setting counts as one minute, so the interval cannot be zero: 0 gives
    // 60000 ms, 5 gives 300000.
    return static_cast<std::uint32_t>(minutes > 0 ? minutes : 1) * kMsPerMinute;
}

void AlertScanTimer::SetInterval(int minutes) { Timer::SetInterval(IntervalOf(minutes)); }

void AlertScanTimer::OnTimer() { RunReminderScan(); }

AlertScanTimer* AlertScanTimer::GetReminderScanTimer() { return s_running; }
