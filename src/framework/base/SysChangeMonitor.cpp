#include "framework/base/SysChangeMonitor.h"

#include "framework/base/DispatchGuard.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/base/SysChangeListener.h"
#include "util/IntlSettings.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

SysChangeMonitor::SysChangeMonitor()
{
    m_monotonic.start();
    m_lastWall = QDateTime::currentMSecsSinceEpoch();
    m_lastMonotonic = 0;
    QCoreApplication::instance()->installEventFilter(this);
    m_timer.setInterval(kClockCheckMs);
    connect(&m_timer, &QTimer::timeout, this, GuardedSlot([this] {
        if (CheckClock(QDateTime::currentMSecsSinceEpoch(), m_monotonic.elapsed()))
            BroadcastSysChange(kNoticeTimeChange);
    }));
    m_timer.start();
}

SysChangeMonitor::~SysChangeMonitor()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool SysChangeMonitor::CheckClock(std::int64_t wallMs, std::int64_t monotonicMs)
{
    const std::int64_t drift = (wallMs - m_lastWall) - (monotonicMs - m_lastMonotonic);
    m_lastWall = wallMs;
    m_lastMonotonic = monotonicMs;
    return drift > kClockToleranceMs || drift < -kClockToleranceMs;
}

bool SysChangeMonitor::eventFilter(QObject* watched, QEvent* event)
{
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
    if (section.isEmpty() || section.compare(QLatin1String("Intl"), Qt::CaseInsensitive) == 0)
        ReloadIntlSettings(section);
    for (QWidget* window : QApplication::topLevelWidgets())
        SendWinIniChange(window, section);
    BroadcastSysChange(kNoticeWinIniChange, section);
}
