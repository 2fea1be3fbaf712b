/*
 * Parks the connections of closed cursors and hands them back while the table's file is unchanged.
 * Keep resets a connection, records the file's device, inode, size and modification time, releases
 * its locks and appends it. TakeUnproved moves one out to the caller, who runs Prove to compare
 * the file with that record and checks the schema separately through SchemaVersion. Setup lock
 * descriptors sit in a second list under the same limit, at most one per path.
 */
#include "platform/dbengine/DbConnectionPool.h"

#include <QFile>

#include <sys/stat.h>

namespace {

bool StatFile(const QString& path, struct stat& info)
{
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool SameFile(const DbConnectionPool::Idle& idle, const struct stat& info)
{
    return idle.device == info.st_dev && idle.inode == info.st_ino && idle.size == info.st_size
           && idle.modified.tv_sec == info.st_mtim.tv_sec && idle.modified.tv_nsec == info.st_mtim.tv_nsec;
}

}   // namespace

std::int64_t DbConnectionPool::SchemaVersion(DbConnection& conn)
{
    DbStatement* stmt = conn.Cached("PRAGMA schema_version");
    if (!stmt)
        return -1;
    const std::int64_t version = stmt->Step() == SQLITE_ROW ? stmt->ColumnInt(0) : -1;
    // Ends the statement's read, which would otherwise stay open on the connection after the
    // version is known.
    stmt->Reset();
    return version;
}

void DbConnectionPool::Keep(std::unique_ptr<Idle> idle)
{
    if (!idle || !idle->conn.IsOpen() || idle->schemaVersion < 0)
        return;
    idle->conn.SetWait(nullptr);   // the cursor's wait goes with the cursor
    idle->conn.ResetStatements();
    struct stat info {};
    // Autocommit is off only inside a transaction, which a reused connection must not carry over.
    if (!sqlite3_get_autocommit(idle->conn.get()) || !StatFile(idle->path, info))
        return;   // closed with it
    idle->device = info.st_dev;
    idle->inode = info.st_ino;
    idle->size = info.st_size;
    idle->modified = info.st_mtim;
    // Looked at under the share; now the share and every other lock go.
    if (idle->lock.IsOpen() && !idle->lock.ReleaseAll())
        idle->lock.Close();
    m_idle.push_back(std::move(idle));
    // Each call adds one entry, so a single erase restores the limit: the ninth pushes out the
    // oldest.
    if (m_idle.size() > kMaxIdle)
        m_idle.erase(m_idle.begin());
}

std::unique_ptr<DbConnectionPool::Idle> DbConnectionPool::TakeUnproved(const QString& path, bool readOnly)
{
    // The most recently kept first: its pages are the likeliest still cached.
    for (auto it = m_idle.end(); it != m_idle.begin();) {
        --it;
        if ((*it)->path != path || (*it)->readOnly != readOnly)
            continue;
        std::unique_ptr<Idle> idle = std::move(*it);
        m_idle.erase(it);
        return idle;
    }
    return nullptr;
}

// Expects an idle that TakeUnproved has already moved out of m_idle, so CloseTable below destroys
// neither it nor the path passed by reference.
bool DbConnectionPool::Prove(Idle& idle)
{
    struct stat info {};
    if (StatFile(idle.path, info) && SameFile(idle, info))
        return true;
    // Another file now: this one and any other on the table are of no use.
    CloseTable(idle.path);
    return false;
}

void DbConnectionPool::KeepSetupLockFile(const QString& path, DbLockFile lock)
{
    if (!lock.IsOpen())
        return;
    std::erase_if(m_setupLocks, [&](const SetupLockFile& kept) { return kept.path == path; });
    m_setupLocks.push_back({path, std::move(lock)});
    if (m_setupLocks.size() > kMaxIdle)
        m_setupLocks.erase(m_setupLocks.begin());
}

DbLockFile DbConnectionPool::TakeSetupLockFile(const QString& path)
{
    for (auto it = m_setupLocks.begin(); it != m_setupLocks.end(); ++it) {
        if (it->path != path)
            continue;
        // Moved out before the erase destroys the element, so the descriptor now belongs to the
        // caller.
        DbLockFile lock = std::move(it->lock);
        m_setupLocks.erase(it);
        return lock;
    }
    return DbLockFile();
}

void DbConnectionPool::CloseTable(const QString& path)
{
    std::erase_if(m_idle, [&](const std::unique_ptr<Idle>& idle) { return idle->path == path; });
    std::erase_if(m_setupLocks, [&](const SetupLockFile& kept) { return kept.path == path; });
}

void DbConnectionPool::CloseAll()
{
    m_idle.clear();
    m_setupLocks.clear();
}
