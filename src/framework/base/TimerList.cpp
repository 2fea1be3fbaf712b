/*
 * Runs the started timers from one shared Qt timer. Add creates and starts that timer on demand,
 * each timeout makes a pass through ServiceAll, and Serve fires the timers that are due. Because
 * handlers can delete timers during a pass, an entry is checked by pointer and serial before its
 * timer is touched.
 */
#include "framework/base/TimerList.h"

#include "framework/base/DispatchGuard.h"
#include "framework/base/Timer.h"
#include "framework/base/WinMessageEvent.h"
#include "util/AbandonOperation.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kServiceIntervalMs = 100;
}

TimerList& TimerList::Instance()
{
    static TimerList list;
    return list;
}

bool TimerList::Add(Timer* timer)
{
    if (!m_service) {
        if (!QCoreApplication::instance())
            return false;
        // The application owns the Qt timer; when it deletes it, the QPointer turns null and the
        // tests on m_service see that.
        m_service = new QTimer(QCoreApplication::instance());
        m_service->setInterval(kServiceIntervalMs);
        QObject::connect(m_service, &QTimer::timeout, GuardedSlot([] { Timer::ServiceAll(); }));
    }
    if (!m_service->isActive()) {
        m_service->start();
        if (!m_service->isActive())
            return false;
    }
    // Serials start at 1 and are not reused, which leaves 0 free to mean not started.
    timer->m_serial = m_nextSerial++;
    m_entries.push_back({timer, timer->m_serial});
    return true;
}

void TimerList::Remove(Timer* timer)
{
    std::erase_if(m_entries, [timer](const Entry& e) { return e.timer == timer; });
    timer->m_serial = 0;
    if (m_entries.empty() && m_service)
        m_service->stop();
}

bool TimerList::Contains(const Timer* timer, std::uint64_t serial) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.timer == timer && e.serial == serial; });
}

bool TimerList::IsServiceRunning() const { return m_service && m_service->isActive(); }

void TimerList::ServiceAll()
{
    // A copy: handlers may start and delete timers, and may run this again.
    const std::vector<Entry> pass = m_entries;
    for (const Entry& entry : pass)
        if (Contains(entry.timer, entry.serial))
            Serve(entry.timer, entry.serial);
}

void TimerList::Serve(Timer* timer, std::uint64_t serial)
{
    // The in-service flag is still set when a handler's modal loop leads back here, so the same
    // timer is not entered twice.
    if (timer->m_bInService || !timer->m_bEnabled)
        return;
    const std::int64_t now = Timer::Now();
    if (now < timer->m_due)
        return;

    timer->m_bInService = true;
    try {
        if (timer->m_notify)
            SendWinMessage(timer->m_notify, kMsgTimerTick, timer->m_id);
        // Handling the message may have deleted the timer, so it is looked up again before the
        // virtual call.
        if (Contains(timer, serial))
            timer->OnTimer();
    } catch (const AbandonOperation&) {
        // The report has been shown; the other timers still run.
    }
    // The handler may have deleted the timer.
    if (Contains(timer, serial)) {
        // Counted from the time read before the handler ran: a 250 ms timer due at 1000 but served
        // at 1040 is next due at 1290, however long its handler took.
        timer->m_due = now + timer->m_interval;
        timer->m_bInService = false;
    }
}
