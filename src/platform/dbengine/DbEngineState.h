#pragma once
// The inside of DbEngine and DbCursor, shared by their two sources only.
#include "platform/dbengine/DbCatalog.h"
#include "platform/dbengine/DbCatalogCache.h"
#include "platform/dbengine/DbConnectionPool.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbEngine.h"
#include "platform/dbengine/DbLockFile.h"
#include "platform/dbengine/DbRowQuery.h"
#include "platform/dbengine/DbSqlite.h"
#include "platform/dbengine/DbWaitDeadline.h"

#include <QString>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct DbEngine::State {
    DbEngineOptions options;
    bool started = false;
    QString workDir;
    DbErrorInfo lastError;
    std::set<DbCursor::State*> cursors;
    // The connections of closed cursors, for the next open of their table.
    DbConnectionPool idle;

    // Records a failure as the last error and answers it.
    DbResult Fail(DbResult result, const QString& c1 = QString(), const QString& c2 = QString(),
                  const QString& c3 = QString(), const QString& c4 = QString());
    // A failed SQLite call on the connection.
    DbResult FailSql(DbConnection& conn, int code, const QString& path, const char* operation);
    // The absolute, cleaned path.
    QString Resolve(const QString& path) const;
    // Opens a connection with the engine's settings, its busy waits on wait.
    int OpenConnection(DbConnection& conn, const QString& path, bool readOnly, DbWaitDeadline& wait);
    // The table's catalog, in the connection's read transaction at that
    // schema version: the one this process keeps for the unchanged file
    // (DbCatalogCache.h), else read and checked (a failure recorded).
    // With proof, what the open needs to take or keep the check of the
    // extreme rowids along with the catalog: the file's stamp, whether the
    // kept catalog's entry holds that check, and whether the log is empty,
    // all looked at in that read transaction.
    struct CatalogProof {
        bool stamped = false;
        DbCatalogCache::Stamp stamp;
        bool endsChecked = false;
        bool logEmpty = false;
    };
    DbResult LoadCatalog(DbConnection& conn, const QString& path, std::int64_t schemaVersion, DbCatalog& catalog,
                         CatalogProof* proof = nullptr);
    // Sets the journal mode of a table proved to be one of ours.
    int ApplyJournalMode(DbConnection& conn);
    // Keeps a closing cursor's connection idle for the next open of its table.
    void KeepConnection(DbCursor::State& cursor);
};

// Companion file names of a table.
QString DbLockPath(const QString& tablePath);

struct DbCursor::State {
    explicit State(std::chrono::milliseconds lockWait) : wait(lockWait) {}

    // The wait of the running call for others' locks (before conn, which
    // points at it).
    DbWaitDeadline wait;
    DbEngine::State* engine = nullptr;
    bool open = false;
    QString path;
    DbOpenMode mode = DbOpenMode::ReadWrite;
    DbConnection conn;
    DbLockFile lock;
    DbCatalog catalog;
    std::int64_t schemaVersion = -1;   // the file's when the catalog was read
    std::uint16_t indexId = 0;
    std::uint64_t openSerial = 0;   // this open among every open of the process (DbChangeStamp)
    std::uint64_t orderSets = 0;    // SetIndex calls: the index or the filter set
    std::vector<DbCatalog::OrderColumn> orderColumns;
    // A unique secondary index: how many of orderColumns are its own. The
    // primary key's columns behind them break ties that its keys never have
    // (but blank keys, which may repeat).
    std::size_t uniqueKeyColumns = 0;
    std::string orderBy;
    std::string readSql;
    std::string readColumns;   // every field in field order (a BLOB: its length)
    // The filter (SetFilter): its condition and values, bound as ?NNN from
    // kFilterParam so that they follow every other parameter of a statement.
    static constexpr int kFilterParam = 900;
    std::string filterSql;
    std::vector<DbQueryValue> filterBinds;
    // A key search's statement (kept by the connection) and the key level
    // bound to each of its parameters, by the search's shape: condition,
    // number of key fields and which are blank.
    struct SearchPlan {
        DbStatement* stmt = nullptr;
        std::vector<std::uint16_t> binds;
    };
    std::unordered_map<std::uint32_t, SearchPlan> searches;
    // The statements of every read and append, kept at hand.
    DbStatement readStmt;
    // The reads with a field set (ReadFields): each set's statement, kept by
    // the connection, for the last few sets.
    struct FieldSetRead {
        DbFieldSet fields;
        DbStatement* stmt = nullptr;
    };
    static constexpr std::size_t kFieldSetReads = 4;
    std::vector<FieldSetRead> fieldSetReads;
    DbStatement insertStmt;
    DbStatement versionStmt;
    // A scan in index order that Next steps while the calls go record by
    // record from the first, so that a full scan is one statement rather
    // than one lookup per record. It holds a read snapshot, so every other
    // operation ends it first (EndScan); only with the write-ahead log,
    // where an open read does not hold writers off.
    std::string scanSql;
    DbStatement scanStmt;
    bool scanOpen = false;
    std::int32_t scanIdx = -1;
    // A scan begun by a read of a field set (ReadFields) on the first record:
    // a statement of the set's columns (the rowid first), kept by the
    // connection, stepped in scanStmt's stead; none while the scan is
    // scanStmt's. Ended with the scan.
    DbStatement* setScan = nullptr;
    DbFieldSet setScanFields;
    DbStatement& Scan() { return setScan ? *setScan : scanStmt; }
    // An open's scan already stepped onto the first record, whose read
    // transaction the open's own reads shared: the first screen's scan
    // goes on from there (StepScan); any other call ends it (EndScan).
    bool scanPrimed = false;
    // The scan is still in the read transaction the snapshot was read in,
    // so that its rows are the snapshot's: a move onto the row just past
    // the rows held, with the scan on the last of them, takes that row's
    // rowid from the scan (Reach) instead of reading the order. Ended with
    // the scan.
    bool scanFeeds = false;
    // The open's first snapshot may take the extreme rowids as checked: a
    // new connection that read the kept catalog of the file as it was when
    // they were found in range, its log empty (DbCatalogCache.h).
    bool endsProved = false;
    // A key search's statement still on the row it found (every column), so
    // that the Read after it costs no second lookup and the whole operation
    // is one read transaction. Ended with the scan (EndScan).
    DbStatement* held = nullptr;
    std::int64_t heldRow = 0;

    // The snapshot: rowids in index order. A snapshot taken off any record
    // holds only the first kFirstRows (what a walk from the first record or
    // a key search after the open needs), or with the cursor on a record or
    // crack the rows up to it and kPrefixRows past it (and the count, from
    // the same read): opening, repositioning and refreshing cost in
    // proportion to the position, not the table. A move past the rows held
    // reads twice as many, up to kPrefixRows (LoadPrefix), one past those the
    // rest (LoadWhole), as do a row number and a rowid lookup (a rowid not
    // among the rows held reads kPrefixRows at once); when the table changed
    // in between, that is a refresh.
    static constexpr std::size_t kFirstRows = 32;
    static constexpr std::size_t kPrefixRows = 256;
    std::vector<std::int64_t> order;
    std::int32_t total = 0;            // records in the snapshot
    bool whole = true;                 // order holds all of them
    std::int64_t snapshotVersion = -1; // data_version the snapshot was read at
    bool stale = true;
    std::int64_t knownVersion = -1;    // data_version when last looked at
    std::int64_t seenVersion = -1;     // data_version at open or last reported by HasChanged
    // This cursor's own appends, not yet merged into order: each with the row
    // that followed it in the order when it was written (0: the end). Merged
    // (ApplyPending) when a move, a row number or a rowid lookup needs the
    // order, so that a run of writes costs no reading of the order each.
    struct PendingRow {
        std::int64_t row;
        std::int64_t before;
    };
    std::vector<PendingRow> pending;
    // rowid -> index in order, built on demand.
    bool posValid = false;
    std::int64_t denseBase = 0;
    std::vector<std::int32_t> posDense;
    std::unordered_map<std::int64_t, std::int32_t> posSparse;

    enum class Pos { Bof, Eof, Row, Crack };
    Pos pos = Pos::Bof;
    std::int64_t row = 0;      // Row: the record; Crack: the record after it (0 none)
    std::int32_t idx = -1;     // its index in order; -1 not yet known
    bool lostRow = false;      // Crack left by a record another cursor deleted

    int writeLocks = 0;
    int readLocks = 0;
    std::set<std::int64_t> recordLocks;
    bool inTransaction = false;
    bool inRead = false;   // BeginRead's read transaction is open
    bool transactionGuard = false;   // the shared table byte held until commit

    DbResult Fail(DbResult result, const QString& detail = QString());
    DbResult FailSql(int code, const char* operation);
    std::int64_t DataVersion();
    // The same inside a read transaction the caller holds open (a statement
    // stepping, or BEGIN and a read): no statement while the connection's
    // pager has seen no change since the last look (DbConnection's
    // KnownDataVersion).
    std::int64_t DataVersionInRead();
    void Sync();
    // Notes a change of data_version; inside a statement's read transaction
    // it costs no transaction of its own.
    void NoteVersion();
    // The same inside a read transaction the caller holds open.
    void NoteVersionInRead();
    // The order just read stands for the table at this data_version.
    void TakeSnapshot(std::int64_t version);
    void EndScan();
    void EndPrimedScan()
    {
        if (scanPrimed)
            EndScan();
    }
    // Keeps a search statement stepped onto row for the Read that follows
    // (with the write-ahead log only, where an open read holds no writer off).
    void Hold(DbStatement* stmt, std::int64_t row);
    void StepScan();
    // BeforeFirst's renewal by the scan's first step (with the write-ahead
    // log): false, the scan ended, when it cannot serve (another user's
    // change, the cursor's own appends, a transaction), and the snapshot
    // is then renewed as Sync does.
    bool PrimeFirst();
    // Ends BeginRead's read transaction (before a write or the close).
    void EndRead();
    bool StandsAsOpened() const;
    // Ends the scan on the first record and begins one of the set's columns
    // there (ReadFields); without it, the scan is ended.
    void SwitchScan(const DbFieldSet& fields);
    DbResult EnsureSnapshot();
    DbResult Rebuild();
    // The count of the snapshot's records (the stored one without a filter),
    // in the read transaction of the statement stepping; atLeast: the rows
    // already read. SQLITE_ROW when counted.
    int ReadCount(std::size_t atLeast, std::int64_t& count);
    // Reads the snapshot: whole, or its first rows (firstRows of them, or up
    // to the record the cursor stands on and kPrefixRows past it) and its
    // count.
    DbResult LoadOrder(bool wholeOrder, std::size_t firstRows = kFirstRows);
    // The snapshot of an open whose scan stands on the first record
    // (scanPrimed): that record, the count and the extreme rowids, in the
    // scan's read transaction; the scan then feeds the rows after it.
    DbResult LoadFromPrimedScan();
    // Finds a rowid this engine never hands out at either end of the table.
    DbResult CheckEnds();
    // Completes the first rows of a partial snapshot to rowsWanted of them
    // (at most kPrefixRows; under a filter, or with as many read already, the
    // whole order); renewed as LoadWhole renews.
    DbResult LoadPrefix(bool& renewed, std::size_t rowsWanted = kPrefixRows);
    // Completes a partial snapshot; renewed when the table had changed and
    // the snapshot was taken again (the position kept as Refresh keeps it).
    DbResult LoadWhole(bool& renewed);
    // Makes order[index] loaded (index below total).
    DbResult Reach(std::int32_t index, bool& renewed);
    void BuildPositions();
    // The index of rowid in order (-1: not there); merges pending appends first.
    std::int32_t Find(std::int64_t rowid);
    // The same, in order as it stands.
    std::int32_t FindInOrder(std::int64_t rowid);
    // Merges the pending appends into order; the cursor keeps its record.
    void ApplyPending();
    // Where a record this cursor just appended stands in the order: the row
    // after it (0: at the end). False when that cannot be told exactly (a
    // blank ordering field, an error, or another writer in between).
    bool PlaceAppended(const DbRecord& record, std::int64_t newRow, std::int64_t& before);
    DbResult EnsureIndex();
    // Before the first or after the last record (end is Bof or Eof).
    void StandAtEnd(Pos end);
    // On the record at this index of the snapshot.
    void StandOn(std::int32_t index);
    // Makes the index current and prepares its statements.
    [[nodiscard]] DbResult SetIndex(std::uint16_t id);
    // The same from what an idle connection kept of that index (unfiltered).
    void AdoptIndex(DbConnectionPool::Idle& kept);
    DbLockFile::Kind TableLockKind() const;
    // SelectRows: the matches after afterSeqNo (at most maxRows, 0: all), and
    // with fields the values of those fields of each (fields.size() a match).
    DbResult SelectMatches(const DbRowQuery& query, std::int32_t afterSeqNo, std::int32_t maxRows,
                           const std::vector<std::uint16_t>* fields, std::vector<std::int32_t>& seqNos,
                           std::vector<std::optional<std::int32_t>>* values);
    // " WHERE (filter)" or, after a condition, " AND (filter)"; empty without one.
    std::string FilterClause(bool bAfterCondition) const;
    void BindFilter(DbStatement& stmt);
};

// Binds a query value to a parameter.
void DbBindQueryValue(DbStatement& stmt, int i, const DbQueryValue& value);
