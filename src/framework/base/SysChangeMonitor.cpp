/*
 * Turns Qt's application events, a periodic clock comparison and reported win.ini writes into
 * BroadcastSysChange calls. The monitor filters the application object's events and polls the
 * clock by timer, so the application must exist before it is built.
 */
#include "framework/base/SysChangeMonitor.h"

#include "framework/base/DispatchGuard.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/base/SysChangeListener.h"
#include "util/Clock.h"
#include "util/IntlSettings.h"

#include <QApplication>
#include <QWidget>

SysChangeMonitor::SysChangeMonitor()
    : m_lastWall(ClockNow().toMSecsSinceEpoch()), m_lastMonotonic(ClockMonotonicMs())
{
    QCoreApplication::instance()->installEventFilter(this);
    m_timer.setInterval(kClockCheckMs);
    connect(&m_timer, &QTimer::timeout, this, GuardedSlot([this] { CheckClockNow(); }));
    m_timer.start();
}

bool SysChangeMonitor::CheckClockNow()
{
    const bool bChanged = CheckClock(ClockNow().toMSecsSinceEpoch(), ClockMonotonicMs());
    if (bChanged)
        BroadcastSysChange(kNoticeTimeChange);
    return bChanged;
}

SysChangeMonitor::~SysChangeMonitor()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool SysChangeMonitor::CheckClock(std::int64_t wallMs, std::int64_t monotonicMs)
{
    // A late check moves both clocks alike and gives no drift. If the wall clock gains 65000 ms
    // while the monotonic one gains 5000, the drift is 60000, beyond the tolerance of 2000.
    const std::int64_t drift = (wallMs - m_lastWall) - (monotonicMs - m_lastMonotonic);
    // The base moves on at every check, so one jump is reported once.
    m_lastWall = wallMs;
    m_lastMonotonic = monotonicMs;
    return drift > kClockToleranceMs || drift < -kClockToleranceMs;
}

bool SysChangeMonitor::eventFilter(QObject* watched, QEvent* event)
{
    // An application-wide filter sees the events of other objects too; only those sent to the
    // application itself count.
    if (watched == QCoreApplication::instance()) {
        if (event->type() == QEvent::ApplicationFontChange)
            BroadcastSysChange(kNoticeFontChange);
        else if (event->type() == QEvent::ApplicationPaletteChange) {
            BroadcastSysChange(kNoticeSysColorChange);
            BroadcastSysChange(kNoticePaletteChanged);
        }
    }
    return false;
}

void NotifyWinIniChange(const QString& section)
{
    // Reloaded first, so that the windows and listeners told below find the new settings.
    if (section.isEmpty() || section.compare(QLatin1String("Intl"), Qt::CaseInsensitive) == 0)
        ReloadIntlSettings(section);
    for (QWidget* window : QApplication::topLevelWidgets())
        SendWinIniChange(window, section);
    BroadcastSysChange(kNoticeWinIniChange, section);
}
