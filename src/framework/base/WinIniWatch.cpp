/*
 * Sits in the settings seam in front of the backend registered before it, forwards every call
 * there, and announces successful changes to win.ini. The changing calls go to the wrapped backend
 * first and then to Changed, which queues one NotifyWinIniChange per section for the event loop.
 * The wrapped backend is not owned and must outlive the watch.
 */
#include "framework/base/WinIniWatch.h"

#include "framework/base/DispatchGuard.h"
#include "framework/base/SysChangeMonitor.h"

#include <QCoreApplication>
#include <QMetaObject>

// Set hands back the backend registered until now. It may be null, which is why each forwarding
// call tests m_inner.
WinIniWatch::WinIniWatch() : m_inner(Seam<ProfileBackend>::Set(this)) {}

WinIniWatch::~WinIniWatch()
{
    // If something else has been registered since, the seam is left as it is.
    if (&Seam<ProfileBackend>::Get() == this)
        Seam<ProfileBackend>::Set(m_inner);
}

std::optional<QString> WinIniWatch::Read(ProfileFile file, const QString& section, const QString& key)
{
    return m_inner ? m_inner->Read(file, section, key) : std::nullopt;
}

bool WinIniWatch::Write(ProfileFile file, const QString& section, const QString& key, const QString& value)
{
    // A failed write announces nothing.
    const bool written = m_inner && m_inner->Write(file, section, key, value);
    if (written)
        Changed(file, section);
    return written;
}

bool WinIniWatch::WriteKeys(ProfileFile file, const QString& section,
                            const std::vector<std::pair<QString, QString>>& keys)
{
    // A group of keys counts as one change of its section.
    const bool written = m_inner && m_inner->WriteKeys(file, section, keys);
    if (written)
        Changed(file, section);
    return written;
}

bool WinIniWatch::RemoveKey(ProfileFile file, const QString& section, const QString& key)
{
    const bool removed = m_inner && m_inner->RemoveKey(file, section, key);
    if (removed)
        Changed(file, section);
    return removed;
}

bool WinIniWatch::RemoveSection(ProfileFile file, const QString& section)
{
    const bool removed = m_inner && m_inner->RemoveSection(file, section);
    if (removed)
        Changed(file, section);
    return removed;
}

QStringList WinIniWatch::Keys(ProfileFile file, const QString& section)
{
    return m_inner ? m_inner->Keys(file, section) : QStringList();
}

QStringList WinIniWatch::Sections(ProfileFile file) { return m_inner ? m_inner->Sections(file) : QStringList(); }

QString WinIniWatch::FilePath(ProfileFile file) { return m_inner ? m_inner->FilePath(file) : QString(); }

void WinIniWatch::Changed(ProfileFile file, const QString& section)
{
    // Without an application object there is no event loop to deliver the announcement.
    if (file != ProfileFile::WinIni || !QCoreApplication::instance())
        return;
    // Section names differing only in case share one entry: writes to "Intl" and "INTL" give one
    // announcement, spelled as in the first.
    const QString name = section.toLower();
    if (m_pending.contains(name))
        return;
    m_pending.insert(name);
    // After the current event, so that a run of writes is announced once.
    // The call is bound to an object of the watch's own, so that a watch
    // destroyed before the event loop runs again leaves nothing behind.
    QMetaObject::invokeMethod(
        &m_context,
        GuardedSlot([this, name, section] {
            // Taken out before the notice goes round, so that a write made by someone being told
            // queues a new announcement instead of being dropped as pending.
            m_pending.remove(name);
            NotifyWinIniChange(section);
        }),
        Qt::QueuedConnection);
}
