#pragma once
// The list of started timers in start order and the one Qt timer that serves
// them. Entries carry a serial number, so that a pass over a copy of the list
// can tell a timer still listed from one deleted meanwhile, even when a new
// timer took its address.
#include <QPointer>

#include <cstdint>
#include <vector>

class QTimer;
class Timer;

class TimerList {
public:
    static TimerList& Instance();

    // Lists the timer and starts the service when it is the first; false when
    // the service could not be started.
    bool Add(Timer* timer);
    // Unlists the timer and stops the service after the last one.
    void Remove(Timer* timer);
    bool Contains(const Timer* timer, std::uint64_t serial) const;
    void ServiceAll();
    bool IsServiceRunning() const;
    int Count() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        Timer* timer;
        std::uint64_t serial;
    };
    void Serve(Timer* timer, std::uint64_t serial);

    std::vector<Entry> m_entries;
    std::uint64_t m_nextSerial = 1;
    QPointer<QTimer> m_service;   // a child of the application, which may go first
};
