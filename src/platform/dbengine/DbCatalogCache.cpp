/*
 * Holds checked catalogs in a small list behind one mutex, each entry good for one path, one file
 * stamp and one schema version. A caller passes the stamp and version to Find; after a miss it
 * reads the catalog itself and gives it to Keep, and KeepEndsChecked later marks the entry that
 * still matches both. List order is age: a hit moves to the back and eviction takes the front.
 */
#include "platform/dbengine/DbCatalogCache.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

DbCatalogCache& DbCatalogCache::Shared()
{
    static DbCatalogCache cache;
    return cache;
}

bool DbCatalogCache::StampOf(const QString& path, Stamp& stamp)
{
    const std::optional<FileStamp> now = FileStamp::Of(path);
    if (!now)
        return false;
    stamp = *now;
    return true;
}

bool DbCatalogCache::Find(const QString& path, const Stamp& stamp, std::int64_t schemaVersion, DbCatalog& catalog,
                          bool* endsChecked)
{
    const std::lock_guard guard(m_mutex);
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.path == path; });
    if (it == m_entries.end())
        return false;
    if (!(it->stamp == stamp) || it->schemaVersion != schemaVersion) {
        m_entries.erase(it);   // another file or schema now: read afresh
        return false;
    }
    catalog = it->catalog;
    if (endsChecked)
        *endsChecked = it->endsChecked;
    // Shifts the later entries down, so a hit on A in A B C gives B C A. Afterwards it points at
    // another entry, hence the copies above come first.
    std::rotate(it, it + 1, m_entries.end());
    return true;
}

void DbCatalogCache::KeepEndsChecked(const QString& path, const Stamp& stamp, std::int64_t schemaVersion)
{
    const std::lock_guard guard(m_mutex);
    for (Entry& e : m_entries)
        if (e.path == path && e.stamp == stamp && e.schemaVersion == schemaVersion)
            e.endsChecked = true;
}

bool DbCatalogCache::LogEmpty(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path + QStringLiteral("-wal")).constData(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && info.st_size == 0;
}

void DbCatalogCache::Keep(const QString& path, const Stamp& stamp, std::int64_t schemaVersion, const DbCatalog& catalog)
{
    const bool trusted = schemaVersion >= 0 && stamp.IsSettled(path);
    const std::lock_guard guard(m_mutex);
    // Dropped even when the new catalog is not kept, so a path has at most one entry and never an
    // outdated one.
    std::erase_if(m_entries, [&](const Entry& e) { return e.path == path; });
    if (!trusted)
        return;
    m_entries.push_back({path, stamp, schemaVersion, catalog});
    if (m_entries.size() > kMaxEntries)
        m_entries.erase(m_entries.begin());
}

void DbCatalogCache::Forget(const QString& path)
{
    const std::lock_guard guard(m_mutex);
    std::erase_if(m_entries, [&](const Entry& e) { return e.path == path; });
}

bool DbCatalogCache::Holds(const QString& path) const
{
    const std::lock_guard guard(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.path == path; });
}
