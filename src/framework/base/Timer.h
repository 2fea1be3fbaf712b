#pragma once
// Software timers, all served by one 100 ms Qt timer in the main thread that
// runs while any timer is started. Each timer has its interval, its next due
// time on a monotonic millisecond clock, an enabled flag and, optionally, a
// window that is sent message 0x366A (wParam = the timer's id) each time it
// fires before OnTimer runs. A timer fires at most once per service, so
// intervals below 100 ms act as 100 ms, and a late timer fires once and is then
// due one interval after the service began.
//
// Handlers may delete or start timers and may open a modal loop in which the
// service runs again: the service works on a copy of the list, skips timers
// removed since, and never serves a timer whose service has not returned.
#include <QPointer>

#include <cstdint>

class QObject;

class Timer {
public:
    Timer() = default;
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Joins the service; due one interval from now. An interval of 0 is an
    // internal error. Starting a started timer only sets its values again.
    bool Start(std::uint32_t intervalMs, QObject* notifyWindow = nullptr, std::uint16_t id = 0,
               bool bEnabled = true);
    void SetInterval(std::uint32_t intervalMs);   // due one new interval from now
    void Resume();                                // enabled, due one interval from now
    void Suspend();                               // disabled; stays in the list

    std::uint32_t GetInterval() const { return m_interval; }
    std::uint16_t GetId() const { return m_id; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsStarted() const { return m_serial != 0; }

    // The work of a derived timer.
    virtual void OnTimer() {}

    // One pass over the list: what the 100 ms timer runs.
    static void ServiceAll();
    // Whether the 100 ms timer is running (only while a timer is started).
    static bool IsServiceRunning();

    // Milliseconds of the program's monotonic clock (ClockMonotonicMs).
    static std::int64_t Now();

private:
    friend class TimerList;

    std::uint32_t m_interval = 0;
    std::int64_t m_due = 0;
    QPointer<QObject> m_notify;
    std::uint16_t m_id = 0;
    bool m_bEnabled = false;
    bool m_bInService = false;
    std::uint64_t m_serial = 0;   // its entry in the list; 0 while not started
};
