#pragma once
// Turns the desktop's changes into the program's change notices: font and
// palette changes come from Qt, a change of the clock is a jump of the wall
// clock against the monotonic clock, and a change of win.ini is reported by
// whoever wrote it (NotifyWinIniChange).
#include <QObject>
#include <QTimer>
#include <cstdint>

class SysChangeMonitor final : public QObject {
public:
    static constexpr int kClockCheckMs = 5000;
    static constexpr std::int64_t kClockToleranceMs = 2000;

    SysChangeMonitor();   // watches the application while it lives
    ~SysChangeMonitor() override;

    // True when the wall clock moved by more than the tolerance against the
    // monotonic clock since the last check; the new readings become the base.
    bool CheckClock(std::int64_t wallMs, std::int64_t monotonicMs);
    // The check the monitor's timer runs, on the program's clock: tells the
    // listeners when the clock was changed.
    bool CheckClockNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer m_timer;
    std::int64_t m_lastWall = 0;
    std::int64_t m_lastMonotonic = 0;
};

// Whoever writes win.ini calls this: the [Intl] settings are reloaded when
// the section is [Intl] (or unnamed), every window is told, then the listeners.
void NotifyWinIniChange(const QString& section);
