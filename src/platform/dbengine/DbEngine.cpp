// The table engine's operations on whole tables: start, working directory,
// open, create, indexes, rename, delete, empty, and the error information.
// Operations that change a table's files take the table's share byte
// exclusively first, so that they never happen under an open cursor's feet.
#include "platform/dbengine/DbEngineState.h"

#include "platform/dbengine/DbCatalogCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ResultText {
    DbResult result;
    const char* text;
};

// The engine's own text for each result it answers.
constexpr ResultText kResultTexts[] = {
    {kDbErrBof, "At beginning of table."},
    {kDbErrEof, "At end of table."},
    {kDbErrKeyOrRecDeleted, "Record or key deleted by another user."},
    {kDbErrNoCurrRec, "No current record."},
    {kDbErrRecNotFound, "Record or key not found."},
    {kDbErrEngineNotFound, "The table engine cannot start."},
    {kDbErrIo, "A table file cannot be read or written."},
    {kDbErrDiskFull, "The disk is full."},
    {kDbErrPermission, "Permission denied."},
    {kDbErrNoSuchTable, "Table does not exist."},
    {kDbErrFileExists, "A table of that name already exists."},
    {kDbErrNoMemory, "Not enough memory for this operation."},
    {kDbErrKeyViol, "Key violation."},
    {kDbErrInvalidParam, "Invalid parameter."},
    {kDbErrClosed, "The table is not open."},
    {kDbErrInvalidField, "Invalid field number."},
    {kDbErrFieldType, "Field type mismatch."},
    {kDbErrOutOfRange, "Value out of range for the field."},
    {kDbErrNoSuchIndex, "Index does not exist."},
    {kDbErrIndexExists, "Index already exists."},
    {kDbErrInvalidDesc, "Invalid field or index description."},
    {kDbErrBlobNotOpen, "BLOB has not been opened."},
    {kDbErrBlobReadOnly, "BLOB is opened read-only."},
    {kDbErrBlobNotLoaded, "The record of the BLOB no longer exists."},
    {kDbErrTransaction, "Invalid transaction request."},
    {kDbErrInvalidDir, "Directory does not exist."},
    {kDbErrReadOnly, "The table is opened read-only."},
    {kDbErrTableInUse, "Table is in use."},
    {kDbErrRecLocked, "Record locked by another user."},
    {kDbErrTableLocked, "Table is locked by another user."},
    {kDbErrBusy, "The table is busy."},
    {kDbErrNotLocked, "Lock not held."},
    {kDbErrInternal, "Internal error of the table engine."},
    {kDbErrCorrupt, "The table file is damaged or is not a table."},
};

const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool FileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

DbResult ErrnoResult(int error)
{
    switch (error) {
    case ENOENT: return kDbErrNoSuchTable;
    case EACCES:
    case EPERM:
    case EROFS: return kDbErrPermission;
    case ENOSPC: return kDbErrDiskFull;
    case EEXIST: return kDbErrFileExists;
    case ENOMEM: return kDbErrNoMemory;
    default: return kDbErrIo;
    }
}

// Runs a statement through the connection's kept ones and resets it; the
// SQLite code of its step (SQLITE_DONE or SQLITE_ROW when it ran).
int Step(DbConnection& conn, const char* sql)
{
    DbStatement* stmt = conn.Cached(sql);
    if (!stmt)
        return conn.LastCode();
    const int rc = stmt->Step();
    sqlite3_reset(stmt->get());
    return rc;
}

// Puts the file's data on the disk; false (errno set) when it cannot. Only
// for a file no connection has open: a descriptor of a table file that the
// process closes would drop SQLite's locks on it.
bool SyncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fdatasync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

void SyncDirectory(const QString& path)
{
    const QByteArray dir = QFileInfo(path).absolutePath().toLocal8Bit();
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}   // namespace

QString DbLockPath(const QString& tablePath)
{
    const QFileInfo info(tablePath);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return tablePath + QStringLiteral(".LCK");
    return tablePath.left(tablePath.size() - suffix.size()) + QStringLiteral("LCK");
}

DbResult DbEngine::State::Fail(DbResult result, const QString& c1, const QString& c2, const QString& c3,
                               const QString& c4)
{
    lastError.code = result;
    lastError.text = DbEngine::GetResultText(result);
    lastError.context = {c1.left(127), c2.left(127), c3.left(127), c4.left(127)};
    return result;
}

DbResult DbEngine::State::FailSql(DbConnection& conn, int code, const QString& path, const char* operation)
{
    const DbResult result = DbResultFromSqlite(code);
    return Fail(result, QStringLiteral("Table: ") + path, QStringLiteral("Operation: ") + QLatin1String(operation),
                QStringLiteral("SQLite: ") + (conn.IsOpen() ? conn.LastMessage() : QString::fromLatin1(sqlite3_errstr(code))));
}

int DbEngine::State::ApplyJournalMode(DbConnection& conn)
{
    // Stored in the file and so set only once its catalog proved it one of
    // ours: a foreign file is never written. Asking again is cheap; another
    // user holding the file keeps its mode (SQLITE_BUSY) and that is fine.
    const int rc = conn.Exec(options.useWal ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE");
    return rc == SQLITE_BUSY ? SQLITE_OK : rc;
}

QString DbEngine::State::Resolve(const QString& path) const
{
    if (path.isEmpty())
        return path;
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(workDir.isEmpty() ? QDir::currentPath() : workDir).filePath(path));
}

int DbEngine::State::OpenConnection(DbConnection& conn, const QString& path, bool readOnly, DbWaitDeadline& wait)
{
    int rc = conn.Open(path, readOnly, false, &wait);
    if (rc != SQLITE_OK)
        return rc;
    // In WAL, NORMAL loses nothing when a process dies and stays consistent
    // after a power failure; the rollback journal needs FULL for that.
    rc = conn.Exec(options.useWal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK)
        return rc;
    // A page cache that holds a grid's working set, and ordinary reads: a
    // memory map would page-fault on every page a new connection touches and
    // be unmapped at close, which cost more at open (the count walks an index)
    // than the map ever saved a scan or a lookup.
    return conn.Exec("PRAGMA cache_size = -8192");
}

DbResult DbEngine::State::LoadCatalog(DbConnection& conn, const QString& path, std::int64_t schemaVersion,
                                      DbCatalog& catalog, CatalogProof* proof)
{
    // Looked at inside the read transaction, which the version began: a
    // change to the file after this look shows in its next stamp.
    DbCatalogCache& catalogs = DbCatalogCache::Shared();
    DbCatalogCache::Stamp stamp;
    const bool stamped = schemaVersion >= 0 && DbCatalogCache::StampOf(path, stamp);
    if (proof) {
        proof->stamped = stamped;
        proof->stamp = stamp;
        proof->logEmpty = stamped && DbCatalogCache::LogEmpty(path);
    }
    if (stamped && catalogs.Find(path, stamp, schemaVersion, catalog, proof ? &proof->endsChecked : nullptr)) {
        if (catalog.runsTriggers)
            sqlite3_db_config(conn.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
        return kDbOk;
    }
    QString why;
    if (DbResult r = catalog.Load(conn, why); r != kDbOk) {
        if (r == kDbErrCorrupt && !why.isEmpty())
            return Fail(r, QStringLiteral("Table: ") + path, why);
        return FailSql(conn, conn.LastCode() ? conn.LastCode() : SQLITE_CORRUPT, path, "open");
    }
    if (stamped) {
        (void)catalog.ReadColumns();   // made once, for every connection that takes the kept catalog
        catalogs.Keep(path, stamp, schemaVersion, catalog);
    }
    return kDbOk;
}

void DbEngine::State::KeepConnection(DbCursor::State& cursor)
{
    cursor.EndScan();
    // The log is put into the table file and emptied when the table's last
    // cursor here closes, as that close used to do: a copy of the file alone
    // sees what was written while the connection waits idle, and no reader
    // looks for its pages among a log's old frames. Nothing to put costs a
    // look at the log file's size; it never waits for another user.
    cursor.conn.SetWait(nullptr);
    const bool last = std::none_of(cursors.begin(), cursors.end(),
                                   [&](const DbCursor::State* other) { return other->path == cursor.path; });
    struct stat log {};
    if (options.useWal && last && ::stat(QFile::encodeName(cursor.path + QStringLiteral("-wal")).constData(), &log) == 0
        && log.st_size > 0) {
        // What it cannot do now (another user in the way), a later one does.
        (void)sqlite3_wal_checkpoint_v2(cursor.conn.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    auto kept = std::make_unique<DbConnectionPool::Idle>();
    if (cursor.filterSql.empty()) {
        // The index's statements and texts go with the connection whole.
        kept->hasIndexPlan = true;
        kept->planIndex = cursor.indexId;
        kept->orderColumns = std::move(cursor.orderColumns);
        kept->uniqueKeyColumns = cursor.uniqueKeyColumns;
        kept->orderBy = std::move(cursor.orderBy);
        kept->readColumns = std::move(cursor.readColumns);
        kept->scanSql = std::move(cursor.scanSql);
        kept->scanStmt = std::move(cursor.scanStmt);
    } else if (sqlite3_bind_parameter_count(cursor.scanStmt.get()) == 0) {
        cursor.conn.Park(cursor.scanSql, std::move(cursor.scanStmt));
    }
    kept->path = cursor.path;
    kept->readOnly = cursor.mode == DbOpenMode::ReadOnly;
    kept->conn = std::move(cursor.conn);
    kept->readStmt = std::move(cursor.readStmt);
    kept->insertStmt = std::move(cursor.insertStmt);
    kept->versionStmt = std::move(cursor.versionStmt);
    kept->readSql = std::move(cursor.readSql);
    kept->catalog = std::move(cursor.catalog);
    kept->schemaVersion = cursor.schemaVersion;
    if (!cursor.stale && cursor.pending.empty() && cursor.filterSql.empty() && cursor.snapshotVersion >= 0) {
        kept->hasSnapshot = true;
        kept->snapshotIndex = cursor.indexId;
        kept->snapshotVersion = cursor.snapshotVersion;
        kept->order = std::move(cursor.order);
        if (kept->order.size() > DbCursor::State::kPrefixRows)
            kept->order.resize(DbCursor::State::kPrefixRows);   // the first rows will do
        kept->total = cursor.total;
        kept->whole = kept->order.size() == static_cast<std::size_t>(cursor.total);
    }
    kept->lock = std::move(cursor.lock);   // its locks released once the file is looked at
    idle.Keep(std::move(kept));
}

DbEngine::DbEngine(const DbEngineOptions& options) : m_state(std::make_unique<State>())
{
    m_state->options = options;
}

DbEngine::~DbEngine()
{
    (void)Stop();   // Stop cannot fail
}

DbResult DbEngine::Start()
{
    if (m_state->started)
        return kDbOk;
    if (sqlite3_libversion_number() < 3035000 || sqlite3_initialize() != SQLITE_OK)
        return m_state->Fail(kDbErrEngineNotFound, QStringLiteral("SQLite: ") + QLatin1String(sqlite3_libversion()));
    m_state->started = true;
    return kDbOk;
}

DbResult DbEngine::Stop()
{
    for (DbCursor::State* cursor : std::set<DbCursor::State*>(m_state->cursors)) {
        cursor->EndScan();
        cursor->scanStmt = DbStatement();
        cursor->readStmt = DbStatement();
        cursor->insertStmt = DbStatement();
        cursor->versionStmt = DbStatement();
        cursor->conn.Close();
        cursor->lock.Close();
        cursor->open = false;
        cursor->engine = nullptr;
    }
    m_state->cursors.clear();
    m_state->idle.CloseAll();
    m_state->started = false;
    return kDbOk;
}

bool DbEngine::IsStarted() const
{
    return m_state->started;
}

const DbEngineOptions& DbEngine::GetOptions() const
{
    return m_state->options;
}

DbResult DbEngine::SetWorkingDirectory(const QString& directory)
{
    if (!m_state->started)
        return m_state->Fail(kDbErrInternal, QStringLiteral("The engine is not started."));
    const QFileInfo info(directory);
    if (directory.isEmpty() || !info.isDir())
        return m_state->Fail(kDbErrInvalidDir, QStringLiteral("Directory: ") + directory);
    m_state->workDir = info.absoluteFilePath();
    return kDbOk;
}

QString DbEngine::GetWorkingDirectory() const
{
    return m_state->workDir;
}

const DbErrorInfo& DbEngine::GetLastErrorInfo() const
{
    return m_state->lastError;
}

void DbEngine::ClearLastError()
{
    m_state->lastError = DbErrorInfo();
}

QString DbEngine::GetResultText(DbResult result)
{
    if (result == kDbOk)
        return QString();
    for (const ResultText& entry : kResultTexts)
        if (entry.result == result)
            return QString::fromLatin1(entry.text);
    return QStringLiteral("Unknown error.");
}

DbResult DbEngine::OpenTable(const QString& pathIn, std::uint16_t indexId, DbOpenMode mode, DbShareMode share,
                             std::unique_ptr<DbCursor>& cursor)
{
    State& s = *m_state;
    if (!s.started)
        return s.Fail(kDbErrInternal, QStringLiteral("The engine is not started."));
    const QString path = s.Resolve(pathIn);
    if (path.isEmpty())
        return s.Fail(kDbErrInvalidParam, QStringLiteral("No table name."));
    const auto missing = [&] {
        s.idle.CloseTable(path);   // deleted elsewhere: let the file go
        DbCatalogCache::Shared().Forget(path);
        return s.Fail(kDbErrNoSuchTable, QStringLiteral("Table: ") + path);
    };
    auto kept = s.idle.TakeUnproved(path, mode == DbOpenMode::ReadOnly);
    // An idle connection's lock descriptor makes no lock file: the table's
    // file is looked at under its share (Prove) rather than before.
    const bool keptLock = kept && kept->lock.IsOpen();
    if (!keptLock && !FileExists(path))
        return missing();

    auto st = std::make_unique<DbCursor::State>(s.options.lockTimeout);
    const DbWaitDeadline::Call call(st->wait);   // the open's busy waits share one deadline
    static std::uint64_t opens = 0;   // for the whole process: an engine may start again
    st->openSerial = ++opens;
    st->engine = &s;
    st->path = path;
    st->mode = mode;
    const QString lockPath = DbLockPath(path);
    const auto kind = share == DbShareMode::Exclusive ? DbLockFile::Kind::Exclusive : DbLockFile::Kind::Shared;
    // The share first: a delete or rename in progress holds it exclusively.
    // Taken on the idle connection's lock descriptor while its file is still
    // the one named, else on the named one.
    bool shared = false;
    if (keptLock) {
        st->lock = std::move(kept->lock);
        if (!st->lock.SetLock(DbLockFile::kShareByte, kind))
            return s.Fail(kDbErrTableInUse, QStringLiteral("Table: ") + path);
        shared = st->lock.StillNamed(lockPath);
        if (!shared) {
            st->lock.Close();
            if (!FileExists(path))
                return missing();
        }
    }
    if (!shared && st->lock.Open(lockPath)) {
        if (!st->lock.SetLock(DbLockFile::kShareByte, kind))
            return s.Fail(kDbErrTableInUse, QStringLiteral("Table: ") + path);
        // A delete or rename between the open and the lock leaves this share
        // on a file nobody else looks at: the table is then in use or gone.
        if (!st->lock.StillNamed(lockPath))
            return s.Fail(FileExists(path) ? kDbErrTableInUse : kDbErrNoSuchTable, QStringLiteral("Table: ") + path);
    } else if (!shared && mode == DbOpenMode::ReadWrite) {
        return s.Fail(ErrnoResult(errno), QStringLiteral("Table: ") + path, QStringLiteral("Lock file: ") + lockPath);
    }
    // An idle connection proved on the same file and, in the one read
    // transaction that the first snapshot is then read in, on the same schema:
    // its settings and catalog stand.
    if (kept && !s.idle.Prove(*kept)) {
        kept.reset();
        if (shared && !FileExists(path))
            return missing();
    }
    if (kept)
        kept->conn.SetWait(&st->wait);
    // The kept scan of the same index, stepped onto the first record, opens
    // the read transaction that the open's reads and the first screen's
    // scan then share (with the write-ahead log, where an open read holds
    // no writer off); else the open's reads have one of their own.
    const bool keptPlan = kept && kept->hasIndexPlan && kept->planIndex == indexId;
    bool primed = false;
    if (keptPlan && s.options.useWal && kept->scanStmt) {
        primed = kept->scanStmt.Step() == SQLITE_ROW;
        if (!primed)
            sqlite3_reset(kept->scanStmt.get());
    }
    if (kept && !((primed || Step(kept->conn, "BEGIN") == SQLITE_DONE)
                  && DbConnectionPool::SchemaVersion(kept->conn) == kept->schemaVersion)) {
        kept.reset();
        s.idle.CloseTable(path);
        primed = false;
    }
    const bool reused = kept != nullptr;
    bool coldRead = false;   // a new connection's read transaction, still open
    State::CatalogProof proof;
    const bool keptSnapshot = kept && kept->hasSnapshot && kept->snapshotIndex == indexId;
    if (keptSnapshot) {
        st->order = std::move(kept->order);
        st->total = kept->total;
        st->whole = kept->whole;
        st->snapshotVersion = kept->snapshotVersion;
    }
    if (kept) {
        st->conn = std::move(kept->conn);
        st->readStmt = std::move(kept->readStmt);
        st->insertStmt = std::move(kept->insertStmt);
        st->versionStmt = std::move(kept->versionStmt);
        st->readSql = std::move(kept->readSql);
        st->catalog = std::move(kept->catalog);
        st->schemaVersion = kept->schemaVersion;
    } else {
        int rc = s.OpenConnection(st->conn, path, mode == DbOpenMode::ReadOnly, st->wait);
        if (rc != SQLITE_OK)
            return s.FailSql(st->conn, rc, path, "open");
        // The schema version, the catalog and then the first snapshot in one
        // read transaction, so that the version is the catalog's and the
        // snapshot's reads begin no transactions of their own.
        if ((rc = Step(st->conn, "BEGIN")) != SQLITE_DONE)
            return s.FailSql(st->conn, rc, path, "open");
        st->schemaVersion = DbConnectionPool::SchemaVersion(st->conn);
        if (DbResult r = s.LoadCatalog(st->conn, path, st->schemaVersion, st->catalog, &proof); r != kDbOk)
            return r;
        coldRead = true;
        st->endsProved = proof.endsChecked && proof.logEmpty;
        if (mode == DbOpenMode::ReadWrite && !st->catalog.hasCount) {
            // A table made before the stored count gets it now, before its
            // snapshot reads the count; when that fails (a writer holding
            // on), the count is counted as before.
            if ((rc = Step(st->conn, "COMMIT")) != SQLITE_DONE)
                return s.FailSql(st->conn, rc, path, "open");
            coldRead = false;
            if ((rc = s.ApplyJournalMode(st->conn)) != SQLITE_OK)
                return s.FailSql(st->conn, rc, path, "open");
            (void)st->catalog.AddCount(st->conn);
        }
    }
    if (indexId != kDbPrimaryIndexId && !st->catalog.Find(indexId))
        return s.Fail(kDbErrNoSuchIndex, QStringLiteral("Table: ") + path, QStringLiteral("Index: %1").arg(indexId));
    st->open = true;
    if (reused && keptPlan) {
        st->AdoptIndex(*kept);
        st->scanPrimed = primed;
    } else {
        if (kept && kept->hasIndexPlan && sqlite3_bind_parameter_count(kept->scanStmt.get()) == 0)
            st->conn.Park(kept->scanSql, std::move(kept->scanStmt));   // for its own index's next use
        if (DbResult r = st->SetIndex(indexId); r != kDbOk) {
            st->open = false;
            return r;
        }
    }
    // A new connection's scan, with the write-ahead log, stepped onto the
    // first record inside the open's read transaction, as a reopen's kept
    // scan is: the first snapshot is read beside it, and a first screen
    // goes on with it (the scan the screen would have begun anyway).
    if (coldRead && s.options.useWal && !primed && (st->scanStmt || st->conn.Prepare(st->scanSql, st->scanStmt) == SQLITE_OK)) {
        primed = st->scanStmt.Step() == SQLITE_ROW;
        if (!primed)
            sqlite3_reset(st->scanStmt.get());
        st->scanPrimed = primed;
    }
    // The first snapshot now, so that a damaged file is found at open rather
    // than in the middle of work; the idle connection's own when nobody else
    // wrote since it was read (the same file, schema and data_version).
    // Beside a primed scan the order is read in its transaction, which the
    // scan keeps.
    const bool endsProved = st->endsProved;
    if (keptSnapshot && st->DataVersionInRead() == st->snapshotVersion) {
        st->stale = false;
        st->knownVersion = st->seenVersion = st->snapshotVersion;
        st->posValid = false;
        st->scanFeeds = primed;
    } else if (DbResult r = primed ? st->LoadFromPrimedScan() : st->Rebuild(); r != kDbOk) {
        st->open = false;
        return r;
    }
    // The extremes just found in range, in the read that stamped the file
    // and found its log empty, hold for the next new connection that finds
    // them so.
    if (coldRead && !endsProved && proof.stamped && proof.logEmpty)
        DbCatalogCache::Shared().KeepEndsChecked(path, proof.stamp, st->schemaVersion);
    st->endsProved = false;
    if ((reused && !st->scanPrimed) || coldRead) {
        if (const int rc = Step(st->conn, "COMMIT"); rc != SQLITE_DONE) {
            st->open = false;
            return s.FailSql(st->conn, rc, path, "open");
        }
    }
    // Stored in the file and so set once the catalog proved it one of ours,
    // outside any transaction (a change to or from the log needs that).
    // Beside the primed scan (its read goes on past the commit) only a mode
    // the file has already stands; a change of mode ends the scan first.
    if (coldRead && mode == DbOpenMode::ReadWrite) {
        int rc = s.ApplyJournalMode(st->conn);
        if (rc != SQLITE_OK && st->scanPrimed) {
            st->EndScan();
            rc = s.ApplyJournalMode(st->conn);
        }
        if (rc != SQLITE_OK) {
            st->open = false;
            return s.FailSql(st->conn, rc, path, "open");
        }
    }
    s.cursors.insert(st.get());
    cursor.reset(new DbCursor(std::move(st)));
    return kDbOk;
}

namespace {

// Holds a table's share byte exclusively for an operation on its files.
class ExclusiveTable {
public:
    bool Take(const QString& path)
    {
        if (!m_lock.Open(DbLockPath(path)))
            return false;
        return m_lock.SetLock(DbLockFile::kShareByte, DbLockFile::Kind::Exclusive);
    }
    DbLockFile& Lock() { return m_lock; }

private:
    DbLockFile m_lock;
};

}   // namespace

DbResult DbEngine::CreateTable(const QString& pathIn, const std::vector<DbFieldDesc>& fields)
{
    State& s = *m_state;
    if (!s.started)
        return s.Fail(kDbErrInternal, QStringLiteral("The engine is not started."));
    const QString path = s.Resolve(pathIn);
    if (path.isEmpty())
        return s.Fail(kDbErrInvalidParam, QStringLiteral("No table name."));
    QString why;
    if (!DbCatalog::ValidFields(fields, why))
        return s.Fail(kDbErrInvalidDesc, QStringLiteral("Table: ") + path, why);

    // The new file is this process's alone and nobody can see it before the
    // rename: it is written with its journal in memory (no journal file; the
    // defensive connection refuses none at all) and without syncs, in one
    // transaction, set to the journal mode its users will run it in, and
    // synced once, whole, before the rename makes it the table. A crash
    // before the rename leaves the old table; after it, the complete new one.
    // The rename itself is not synced: a power failure that takes it leaves
    // the old table or none (which the table layer makes again), and the
    // first sync of any write to the new table (its log's, or its counter
    // file's, in the same directory) makes the name durable with it.
    const QString temp = path + QStringLiteral(".new%1").arg(::getpid());
    QFile::remove(temp);
    {
        DbConnection conn;
        int rc = conn.Open(temp, false, true, nullptr);
        if (rc == SQLITE_OK)
            rc = conn.Exec("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF");
        if (rc == SQLITE_OK)
            rc = DbCatalog::Create(conn, fields);
        if (rc == SQLITE_OK)
            rc = conn.Exec(s.options.useWal ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE");
        if (rc != SQLITE_OK) {
            const DbResult r = s.FailSql(conn, rc, path, "create");
            conn.Close();
            for (const char* suffix : {"", "-journal", "-wal", "-shm"})
                QFile::remove(temp + QLatin1String(suffix));
            return r;
        }
    }
    if (!SyncFile(temp)) {
        const int error = errno;
        QFile::remove(temp);
        return s.Fail(ErrnoResult(error), QStringLiteral("Table: ") + path, QStringLiteral("Operation: create"));
    }
    ExclusiveTable guard;
    if (!guard.Take(path)) {
        QFile::remove(temp);
        return s.Fail(kDbErrTableInUse, QStringLiteral("Table: ") + path);
    }
    s.idle.CloseTable(path);   // none may go on with the table replaced
    DbCatalogCache::Shared().Forget(path);
    // A log left by the table this one replaces must not be applied to it.
    for (const char* suffix : kCompanionSuffixes)
        QFile::remove(path + QLatin1String(suffix));
    if (::rename(temp.toLocal8Bit().constData(), path.toLocal8Bit().constData()) != 0) {
        const int error = errno;
        QFile::remove(temp);
        return s.Fail(ErrnoResult(error), QStringLiteral("Table: ") + path, QStringLiteral("Operation: create"));
    }
    return kDbOk;
}

namespace {

// A short-lived connection on an existing table with its catalog, for one
// operation and its one wait for other users.
struct TableAccess {
    explicit TableAccess(const DbEngine::State& s) : wait(s.options.lockTimeout) {}
    DbWaitDeadline wait;
    DbConnection conn;
    DbCatalog catalog;
};

}   // namespace

static DbResult OpenForCatalog(DbEngine::State& s, const QString& path, bool readOnly, TableAccess& access)
{
    if (!s.started)
        return s.Fail(kDbErrInternal, QStringLiteral("The engine is not started."));
    if (!FileExists(path))
        return s.Fail(kDbErrNoSuchTable, QStringLiteral("Table: ") + path);
    int rc = s.OpenConnection(access.conn, path, readOnly, access.wait);
    if (rc != SQLITE_OK)
        return s.FailSql(access.conn, rc, path, "open");
    // The schema version and the catalog in one read transaction.
    if ((rc = Step(access.conn, "BEGIN")) != SQLITE_DONE)
        return s.FailSql(access.conn, rc, path, "open");
    const std::int64_t version = DbConnectionPool::SchemaVersion(access.conn);
    if (DbResult r = s.LoadCatalog(access.conn, path, version, access.catalog); r != kDbOk)
        return r;
    if ((rc = Step(access.conn, "COMMIT")) != SQLITE_DONE)
        return s.FailSql(access.conn, rc, path, "open");
    if (!readOnly) {
        if ((rc = s.ApplyJournalMode(access.conn)) != SQLITE_OK)
            return s.FailSql(access.conn, rc, path, "open");
    }
    return kDbOk;
}

// The engine running, the table there and its share byte held exclusively:
// what every operation on a whole existing table's files asks first.
static DbResult TakeExistingTable(DbEngine::State& s, const QString& path, ExclusiveTable& guard)
{
    if (!s.started)
        return s.Fail(kDbErrInternal, QStringLiteral("The engine is not started."));
    if (!FileExists(path))
        return s.Fail(kDbErrNoSuchTable, QStringLiteral("Table: ") + path);
    if (!guard.Take(path))
        return s.Fail(kDbErrTableInUse, QStringLiteral("Table: ") + path);
    // An idle connection must neither keep a deleted file alive nor put its
    // log back into a changed one; a catalog kept for the file goes too.
    s.idle.CloseTable(path);
    DbCatalogCache::Shared().Forget(path);
    return kDbOk;
}

// Runs statements on an existing table that nobody else has open; the
// whole script is one transaction when it begins one, rolled back when a
// statement of it fails.
static DbResult ExecOnUnusedTable(DbEngine::State& s, const QString& path, const char* sql, const char* operation)
{
    ExclusiveTable guard;
    if (DbResult r = TakeExistingTable(s, path, guard))
        return r;
    TableAccess access(s);
    if (DbResult r = OpenForCatalog(s, path, false, access))
        return r;
    if (int rc = access.conn.Exec(sql); rc != SQLITE_OK) {
        const DbResult r = s.FailSql(access.conn, rc, path, operation);
        if (!sqlite3_get_autocommit(access.conn.get()))
            access.conn.Exec("ROLLBACK");
        return r;
    }
    return kDbOk;
}

DbResult DbEngine::GetTableFields(const QString& pathIn, std::vector<DbFieldDesc>& fields)
{
    TableAccess access(*m_state);
    if (DbResult r = OpenForCatalog(*m_state, m_state->Resolve(pathIn), true, access))
        return r;
    fields = *access.catalog.fields;
    return kDbOk;
}

DbResult DbEngine::GetTableIndexes(const QString& pathIn, std::vector<DbIndexDesc>& indexes)
{
    TableAccess access(*m_state);
    if (DbResult r = OpenForCatalog(*m_state, m_state->Resolve(pathIn), true, access))
        return r;
    indexes = access.catalog.indexes;
    return kDbOk;
}

DbResult DbEngine::AddIndex(const QString& pathIn, const DbIndexDesc& index, std::uint16_t* newId)
{
    State& s = *m_state;
    const QString path = s.Resolve(pathIn);
    TableAccess access(*m_state);
    if (DbResult r = OpenForCatalog(s, path, false, access))
        return r;
    DbCatalog& cat = access.catalog;
    const QString where = QStringLiteral("Table: ") + path;
    if (index.fields.empty() || index.fields.size() > kDbMaxKeyFields || index.descending)
        return s.Fail(kDbErrInvalidDesc, where, QStringLiteral("Index key fields: %1").arg(index.fields.size()));
    for (std::uint16_t f : index.fields)
        if (f < 1 || f > cat.FieldCount() || cat.Field(f).type == kDbFldBlob)
            return s.Fail(kDbErrInvalidDesc, where, QStringLiteral("Index key field: %1").arg(f));

    // The new index stays in the log when this connection closes: the next
    // cursor's close puts it into the file with everything else (a table
    // made at the start gets its indexes and first records in one
    // checkpoint). An index a power failure takes from the log is made again
    // by the table layer's next open, which adds whatever a table lacks.
    // On an empty log (a table just made, or one whose log a close put into
    // the file) the index is written without syncs: SQLite would sync the
    // new log's header and its directory for frames that, lost, lose only
    // the index. No checkpoint runs on this connection (it never syncs), so
    // the table file is only ever written by a connection that syncs the log
    // first.
    if (s.options.useWal) {
        sqlite3_db_config(access.conn.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        struct stat log {};
        if (::stat(QFile::encodeName(path + QStringLiteral("-wal")).constData(), &log) != 0 || log.st_size == 0) {
            if (int rc = access.conn.Exec("PRAGMA wal_autocheckpoint = 0; PRAGMA synchronous = OFF"); rc != SQLITE_OK)
                return s.FailSql(access.conn, rc, path, "add index");
        }
    }
    int rc = access.conn.Exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return s.FailSql(access.conn, rc, path, "add index");
    // Read the catalog again inside the transaction: another user may have
    // added an index since.
    QString why;
    if (DbResult r = cat.Load(access.conn, why); r != kDbOk) {
        access.conn.Exec("ROLLBACK");
        return s.Fail(r, where, why);
    }
    std::uint16_t id = 0;
    if (index.primary) {
        if (cat.Primary()) {
            access.conn.Exec("ROLLBACK");
            return s.Fail(kDbErrIndexExists, where, QStringLiteral("Index: primary"));
        }
    } else if (index.fields.size() == 1) {
        id = index.fields[0];
        if (cat.Find(id)) {
            access.conn.Exec("ROLLBACK");
            return s.Fail(kDbErrIndexExists, where, QStringLiteral("Index: %1").arg(id));
        }
    } else {
        DbStatement* next = access.conn.Cached("SELECT value FROM catalog_info WHERE key = 'next_index_id'");
        std::int64_t value = next && next->Step() == SQLITE_ROW ? next->ColumnInt(0) : kDbFirstCompositeIndexId;
        if (next)
            next->Reset();
        if (value < kDbFirstCompositeIndexId || value > 0xFFFF) {
            access.conn.Exec("ROLLBACK");
            return s.Fail(kDbErrInvalidDesc, where, QStringLiteral("No index id left."));
        }
        id = static_cast<std::uint16_t>(value);
    }

    DbIndexDesc made = index;
    made.id = id;
    made.unique = index.unique || index.primary;
    made.caseInsensitive = index.caseInsensitive && !index.primary;
    cat.indexes.push_back(made);
    const DbIndexDesc* added = &cat.indexes.back();

    std::string sql;
    if (made.primary) {
        // Blank key fields equal each other, which a UNIQUE index does not
        // know: look for such twins first.
        std::string groups;
        for (std::uint16_t f : made.fields)
            groups += (groups.empty() ? "" : ", ") + DbCatalog::ColumnName(f);
        DbStatement twins;
        rc = access.conn.Prepare("SELECT 1 FROM records GROUP BY " + groups + " HAVING count(*) > 1 LIMIT 1", twins);
        if (rc == SQLITE_OK && twins.Step() == SQLITE_ROW) {
            access.conn.Exec("ROLLBACK");
            return s.Fail(kDbErrKeyViol, where, QStringLiteral("Operation: add primary index"));
        }
        sql = "CREATE UNIQUE INDEX " + DbCatalog::IndexName(id) + " ON records(" + groups + ")";
    } else if (made.unique) {
        std::vector<DbCatalog::OrderColumn> keys;
        for (std::uint16_t f : made.fields)
            keys.push_back({f, made.caseInsensitive && cat.Field(f).type == kDbFldText});
        sql = "CREATE UNIQUE INDEX " + DbCatalog::IndexName(id) + " ON records(" + DbCatalog::ColumnList(keys) + ")";
    } else {
        sql = "CREATE INDEX " + DbCatalog::IndexName(id) + " ON records(" +
              DbCatalog::ColumnList(cat.OrderColumns(added)) + ")";
    }
    rc = access.conn.Exec(sql.c_str());
    if (rc == SQLITE_OK) {
        DbStatement insert;
        rc = access.conn.Prepare("INSERT INTO catalog_indexes VALUES(?, ?, ?, ?, ?, ?, ?)", insert);
        if (rc == SQLITE_OK) {
            insert.BindInt(1, id);
            insert.BindText(2, made.name.left(127));
            insert.BindText(3, DbCatalog::FieldsText(made.fields));
            insert.BindInt(4, made.primary);
            insert.BindInt(5, made.unique);
            insert.BindInt(6, made.caseInsensitive);
            insert.BindInt(7, made.maintained);
            const int step = insert.Step();
            rc = step == SQLITE_DONE ? SQLITE_OK : step;
        }
    }
    if (rc == SQLITE_OK && id >= kDbFirstCompositeIndexId) {
        DbStatement bump;
        rc = access.conn.Prepare("UPDATE catalog_info SET value = ? WHERE key = 'next_index_id'", bump);
        if (rc == SQLITE_OK) {
            bump.BindInt(1, id + 1);
            rc = bump.Step() == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        }
    }
    if (rc == SQLITE_OK)
        rc = access.conn.Exec("COMMIT");
    if (rc != SQLITE_OK) {
        const DbResult r = s.FailSql(access.conn, rc, path, "add index");
        access.conn.Exec("ROLLBACK");
        return r;
    }
    DbCatalogCache::Shared().Forget(path);   // its schema version says so too
    if (newId)
        *newId = id;
    return kDbOk;
}

DbResult DbEngine::DeleteIndex(const QString& pathIn, std::uint16_t indexId)
{
    State& s = *m_state;
    const QString path = s.Resolve(pathIn);
    ExclusiveTable guard;
    if (DbResult r = TakeExistingTable(s, path, guard))
        return r;
    TableAccess access(*m_state);
    if (DbResult r = OpenForCatalog(s, path, false, access))
        return r;
    if (!access.catalog.Find(indexId))
        return s.Fail(kDbErrNoSuchIndex, QStringLiteral("Table: ") + path, QStringLiteral("Index: %1").arg(indexId));
    const std::string sql = "BEGIN IMMEDIATE; DROP INDEX " + DbCatalog::IndexName(indexId) +
                            "; DELETE FROM catalog_indexes WHERE id = " + std::to_string(indexId) + "; COMMIT";
    if (int rc = access.conn.Exec(sql.c_str()); rc != SQLITE_OK) {
        const DbResult r = s.FailSql(access.conn, rc, path, "delete index");
        access.conn.Exec("ROLLBACK");
        return r;
    }
    return kDbOk;
}

DbResult DbEngine::RebuildIndexes(const QString& pathIn)
{
    State& s = *m_state;
    // The collation the case-insensitive indexes use is registered on the
    // connection, so REINDEX orders them as the cursors expect. The record
    // count is counted again with them: a damaged one is mended here.
    const std::string sql = "BEGIN IMMEDIATE; REINDEX; " + DbCatalog::SeedCountSql() + "COMMIT";
    return ExecOnUnusedTable(s, s.Resolve(pathIn), sql.c_str(), "rebuild indexes");
}

DbResult DbEngine::RenameTable(const QString& oldIn, const QString& newIn)
{
    State& s = *m_state;
    if (!s.started)
        return s.Fail(kDbErrInternal, QStringLiteral("The engine is not started."));
    const QString oldPath = s.Resolve(oldIn);
    QString newPath = newIn;
    if (!newPath.contains(QLatin1Char('/')))
        newPath = QFileInfo(oldPath).absoluteDir().filePath(newPath);
    newPath = s.Resolve(newPath);
    if (oldPath.isEmpty() || newIn.isEmpty())
        return s.Fail(kDbErrInvalidParam, QStringLiteral("No table name."));
    if (!FileExists(oldPath))
        return s.Fail(kDbErrNoSuchTable, QStringLiteral("Table: ") + oldPath);
    if (oldPath == newPath)
        return kDbOk;
    if (QFileInfo::exists(newPath))
        return s.Fail(kDbErrFileExists, QStringLiteral("Table: ") + newPath);
    ExclusiveTable guard;
    if (!guard.Take(oldPath))
        return s.Fail(kDbErrTableInUse, QStringLiteral("Table: ") + oldPath);
    ExclusiveTable target;
    if (!target.Take(newPath))
        return s.Fail(kDbErrTableInUse, QStringLiteral("Table: ") + newPath);
    s.idle.CloseTable(oldPath);
    s.idle.CloseTable(newPath);
    DbCatalogCache::Shared().Forget(oldPath);
    DbCatalogCache::Shared().Forget(newPath);
    // The log of the old name first: a table never stands without its log.
    for (const char* suffix : kCompanionSuffixes) {
        const QString from = oldPath + QLatin1String(suffix);
        const QString to = newPath + QLatin1String(suffix);
        QFile::remove(to);
        if (QFileInfo::exists(from) && ::rename(from.toLocal8Bit().constData(), to.toLocal8Bit().constData()) != 0)
            return s.Fail(ErrnoResult(errno), QStringLiteral("Table: ") + oldPath, QStringLiteral("Operation: rename"));
    }
    if (::rename(oldPath.toLocal8Bit().constData(), newPath.toLocal8Bit().constData()) != 0) {
        const int error = errno;
        for (const char* suffix : kCompanionSuffixes)
            ::rename((newPath + QLatin1String(suffix)).toLocal8Bit().constData(),
                     (oldPath + QLatin1String(suffix)).toLocal8Bit().constData());
        return s.Fail(ErrnoResult(error), QStringLiteral("Table: ") + oldPath, QStringLiteral("Operation: rename"));
    }
    ::unlink(DbLockPath(oldPath).toLocal8Bit().constData());
    SyncDirectory(newPath);
    return kDbOk;
}

DbResult DbEngine::DeleteTable(const QString& pathIn)
{
    State& s = *m_state;
    const QString path = s.Resolve(pathIn);
    ExclusiveTable guard;
    if (DbResult r = TakeExistingTable(s, path, guard))
        return r;
    if (::unlink(path.toLocal8Bit().constData()) != 0)
        return s.Fail(ErrnoResult(errno), QStringLiteral("Table: ") + path, QStringLiteral("Operation: delete"));
    for (const char* suffix : kCompanionSuffixes)
        QFile::remove(path + QLatin1String(suffix));
    ::unlink(DbLockPath(path).toLocal8Bit().constData());
    SyncDirectory(path);
    return kDbOk;
}

DbResult DbEngine::EmptyTable(const QString& pathIn)
{
    // The count set outright: a count that was wrong is right again.
    return ExecOnUnusedTable(*m_state, m_state->Resolve(pathIn),
                             "BEGIN IMMEDIATE; DELETE FROM records;"
                             " UPDATE catalog_info SET value = 0 WHERE key = 'record_count'; COMMIT",
                             "empty");
}
