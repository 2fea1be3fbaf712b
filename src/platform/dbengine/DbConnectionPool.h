#pragma once
// The connections of closed cursors, kept idle for the next open of the same
// table in the same mode, with the statements and the catalog they had.
// Opening a connection, setting its PRAGMAs and reading and checking the
// catalog cost far more than the open's own reads of a small table.
//
// An idle connection holds no lock of the engine (its cursor's NAME.LCK
// descriptor is kept open with every lock released, for the next open's
// share: a descriptor whose file was replaced meanwhile is opened anew) and
// no SQLite transaction. It is handed back only
// while it still works on the same file (device, inode, size and time of
// the last change as when it went idle: a table deleted and made anew, or a
// file written by something other than SQLite, is opened afresh) and the
// same schema (PRAGMA schema_version as when its catalog was read). It is
// closed (as is a setup lock's descriptor kept between opens) before
// anything this process does to the table's files, when an
// open finds the table gone, when the engine stops, and when more than
// kMaxIdle are idle (the least recently used first).
#include "platform/dbengine/DbCatalog.h"
#include "platform/dbengine/DbLockFile.h"
#include "platform/dbengine/DbSqlite.h"

#include <QString>

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class DbConnectionPool {
public:
    // What a closed cursor leaves of its table.
    struct Idle {
        QString path;
        bool readOnly = false;
        DbLockFile lock;     // before conn: closed after it, as a cursor's close does
        DbConnection conn;   // its statements below finalise before it closes
        DbStatement readStmt;
        DbStatement insertStmt;
        DbStatement versionStmt;
        std::string readSql;
        DbCatalog catalog;
        std::int64_t schemaVersion = -1;   // when the catalog was read
        // What the closed cursor made of its index without a filter (its
        // order, the column list and the scan in that order), so that a
        // reopen on the same index builds no SQL text; the scan is reset
        // with no bindings.
        bool hasIndexPlan = false;
        std::uint16_t planIndex = 0;
        std::vector<DbCatalog::OrderColumn> orderColumns;
        std::size_t uniqueKeyColumns = 0;
        std::string orderBy;
        std::string readColumns;
        std::string scanSql;
        DbStatement scanStmt;
        // The closed cursor's snapshot on its index when it was exact (none
        // stale, no appends to place, no filter): the first rows at most and
        // the count, as of data_version snapshotVersion and this
        // connection's own writes since. A reopen on that index whose
        // data_version is still the same (nobody else wrote) takes it for
        // its first snapshot.
        bool hasSnapshot = false;
        std::uint16_t snapshotIndex = 0;
        std::int64_t snapshotVersion = -1;
        std::vector<std::int64_t> order;
        std::int32_t total = 0;
        bool whole = false;
        // The file when the connection went idle.
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
    };

    static constexpr std::size_t kMaxIdle = 8;

    DbConnectionPool() = default;
    DbConnectionPool(const DbConnectionPool&) = delete;
    DbConnectionPool& operator=(const DbConnectionPool&) = delete;

    // The schema version the connection sees now; -1 when it cannot be read.
    static std::int64_t SchemaVersion(DbConnection& conn);

    // Keeps the connection idle (its statements reset, its wait dropped, its
    // lock descriptor's locks released once the file has been looked at);
    // closes it instead when it is inside a transaction or its file cannot
    // be looked at.
    void Keep(std::unique_ptr<Idle> idle);
    // An idle connection on this table in this mode, in two steps so that
    // the share can be taken on its lock descriptor in between: the most
    // recently kept one (nullptr when there is none), then whether it still
    // sees the same file (when not, the others on the table are closed and
    // the caller drops it). The caller compares the schema version
    // (SchemaVersion) before it trusts the catalog.
    std::unique_ptr<Idle> TakeUnproved(const QString& path, bool readOnly);
    bool Prove(Idle& idle);
    // A setup lock's descriptor of the table's lock file, its lock released,
    // kept for the table's next setup; the one kept (closed when none is).
    void KeepSetupLockFile(const QString& path, DbLockFile lock);
    DbLockFile TakeSetupLockFile(const QString& path);
    // Closes the idle connections on the table and its kept setup descriptor.
    void CloseTable(const QString& path);
    void CloseAll();
    std::size_t Count() const { return m_idle.size(); }

private:
    std::vector<std::unique_ptr<Idle>> m_idle;   // the most recently kept last
    struct SetupLockFile {
        QString path;
        DbLockFile lock;
    };
    std::vector<SetupLockFile> m_setupLocks;      // the most recently kept last
};
