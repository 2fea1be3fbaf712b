#pragma once
// The timer of the reminder scan: every [Reminders] ScanFrequency minutes it
// runs one scan. The application makes one at start-up, after its main
// window, and the Reminders Setup dialog gives the running one a new period.
#include "framework/base/Timer.h"

class AlertScanTimer final : public Timer {
public:
    static constexpr std::uint32_t kMsPerMinute = 60000;

    // Starts with the stored scan frequency.
    AlertScanTimer();
    ~AlertScanTimer() override;

    // A new period, counted from now.
    void SetInterval(int minutes);
    void OnTimer() override;

    // The running one; none before start-up and after shut-down.
    static AlertScanTimer* GetReminderScanTimer();

private:
    static std::uint32_t IntervalOf(int minutes);
};
