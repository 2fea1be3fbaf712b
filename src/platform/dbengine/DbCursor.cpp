// The cursor: positions over a snapshot of the index order, reads and writes
// through bound statements, locks on NAME.LCK.
//
// The snapshot is the vector of rowids in index order. Row numbers, counts and
// moves work on it in O(1); it is rebuilt (one index scan) only when the
// table changed: by this cursor's own rewrites that move records, or by
// another connection, which SQLite's data_version reveals. The cursor's own
// appends are placed in it instead (ApplyPending). Positions found by
// a key search know their rowid at once and their row number only when it is
// asked for, through a rowid-to-row map built once per snapshot.
#include "platform/dbengine/DbEngineState.h"
#include "platform/dbengine/DbUtf8Encode.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <variant>

using Pos = DbCursor::State::Pos;

// --- State -------------------------------------------------------------------

DbResult DbCursor::State::Fail(DbResult result, const QString& detail)
{
    if (!engine)
        return result;
    return engine->Fail(result, QStringLiteral("Table: ") + path, detail);
}

DbResult DbCursor::State::FailSql(int code, const char* operation)
{
    if (!engine)
        return DbResultFromSqlite(code);
    return engine->FailSql(conn, code, path, operation);
}

std::int64_t DbCursor::State::DataVersion()
{
    if (!versionStmt && conn.Prepare("PRAGMA data_version", versionStmt) != SQLITE_OK)
        return -1;
    if (versionStmt.Step() != SQLITE_ROW) {
        sqlite3_reset(versionStmt.get());
        return -1;
    }
    const std::int64_t v = versionStmt.ColumnInt(0);
    sqlite3_reset(versionStmt.get());
    conn.NoteDataVersion(v);
    return v;
}

std::int64_t DbCursor::State::DataVersionInRead()
{
    std::int64_t v = -1;
    if (conn.KnownDataVersion(v))
        return v;
    return DataVersion();
}

void DbCursor::State::NoteVersionInRead()
{
    const std::int64_t v = DataVersionInRead();
    if (v != knownVersion) {
        knownVersion = v;
        stale = true;
    }
}

void DbCursor::State::EndScan()
{
    if (scanPrimed) {
        sqlite3_reset(scanStmt.get());
        scanPrimed = false;
    }
    if (scanOpen) {
        sqlite3_reset(Scan().get());
        scanOpen = false;
        scanIdx = -1;
    }
    scanFeeds = false;
    setScan = nullptr;
    if (held) {
        held->Reset();
        held = nullptr;
        heldRow = 0;
    }
}

void DbCursor::State::Hold(DbStatement* stmt, std::int64_t found)
{
    if (!engine->options.useWal) {
        stmt->Reset();
        return;
    }
    held = stmt;
    heldRow = found;
}

void DbCursor::State::NoteVersion()
{
    const std::int64_t v = DataVersion();
    if (v != knownVersion) {
        knownVersion = v;
        stale = true;
    }
}

void DbCursor::State::TakeSnapshot(std::int64_t version)
{
    snapshotVersion = version;
    posValid = false;
    stale = false;
    knownVersion = version;
    // Only HasChanged consumes another user's change: a rebuild for the
    // cursor's own navigation must not hide it from the refresh that asks.
    if (seenVersion < 0)
        seenVersion = version;
}

void DbCursor::State::Sync()
{
    EndScan();
    NoteVersion();
}

DbResult DbCursor::State::SetIndex(std::uint16_t id)
{
    indexId = id;
    ++orderSets;
    const DbIndexDesc* index = catalog.Find(id);
    orderColumns = catalog.OrderColumns(index);
    uniqueKeyColumns = index && index->unique && !index->primary ? index->fields.size() : 0;
    orderBy = catalog.OrderBy(index);
    const std::string& cols = catalog.ReadColumns();
    EndScan();
    readColumns = cols;
    searches.clear();
    // The scan's statement is bound once for its life: one without filter
    // values waits on the connection for the next scan in its order.
    std::string scan = "SELECT rowid, " + cols + " FROM records" + FilterClause(false) + orderBy;
    if (scan != scanSql || sqlite3_bind_parameter_count(scanStmt.get()) > 0) {
        if (sqlite3_bind_parameter_count(scanStmt.get()) == 0)
            conn.Park(scanSql, std::move(scanStmt));
        scanStmt = conn.Unpark(scan);   // none: prepared by the next scan
        scanSql = std::move(scan);
    }
    // Prepared by the first read that needs it: a first screen read by the
    // scan never does.
    std::string sql = "SELECT " + cols + " FROM records WHERE rowid = ?";
    if (sql != readSql) {
        readSql = std::move(sql);
        readStmt = DbStatement();
    }
    return kDbOk;
}

void DbCursor::State::AdoptIndex(DbConnectionPool::Idle& kept)
{
    indexId = kept.planIndex;
    ++orderSets;
    orderColumns = std::move(kept.orderColumns);
    uniqueKeyColumns = kept.uniqueKeyColumns;
    orderBy = std::move(kept.orderBy);
    readColumns = std::move(kept.readColumns);
    scanSql = std::move(kept.scanSql);
    scanStmt = std::move(kept.scanStmt);
}

DbResult DbCursor::State::Rebuild()
{
    EndScan();
    // Off a record the first rows will do; on a record or its crack, the
    // order up to it. Only the crack after the last record needs it all.
    return LoadOrder(pos == Pos::Crack && row == 0);
}

int DbCursor::State::ReadCount(std::size_t atLeast, std::int64_t& count)
{
    // The stored count unless a filter restricts the rows; one below the
    // rows just read is damaged, and counting takes over.
    if (catalog.hasCount && filterSql.empty()) {
        DbStatement* stored = conn.Cached(DbCatalog::kCountSql);
        const int rc = stored ? stored->Step() : conn.LastCode();
        const bool ok = rc == SQLITE_ROW && stored->ColumnType(0) == SQLITE_INTEGER;
        count = ok ? stored->ColumnInt(0) : 0;
        if (stored)
            stored->Reset();
        if (ok && count > static_cast<std::int64_t>(atLeast) && count <= INT32_MAX)
            return SQLITE_ROW;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return rc;
    }
    DbStatement* counted = conn.Cached("SELECT count(*) FROM records" + FilterClause(false));
    if (!counted)
        return conn.LastCode();
    BindFilter(*counted);
    const int rc = counted->Step();
    count = rc == SQLITE_ROW ? counted->ColumnInt(0) : 0;
    counted->Reset();
    return rc;
}

DbResult DbCursor::State::LoadOrder(bool wholeOrder, std::size_t firstRows)
{
    ApplyPending();   // the position is kept against the order as it stood
    const std::int64_t version = DataVersion();
    std::vector<std::int64_t> old = std::move(order);
    const std::size_t oldTotal = static_cast<std::size_t>(std::max(total, 0));
    order.clear();
    order.reserve(wholeOrder ? std::max<std::size_t>(old.size(), static_cast<std::size_t>(total)) + 16 : firstRows);
    DbStatement* stmt = conn.Cached("SELECT rowid FROM records" + FilterClause(false) + orderBy);
    if (!stmt) {
        order = std::move(old);
        return FailSql(conn.LastCode(), "read the index");
    }
    BindFilter(*stmt);
    // A damaged or foreign writer's rowid is found at open even when only
    // the first rows are read.
    if (!wholeOrder) {
        if (DbResult r = CheckEnds()) {
            order = std::move(old);
            return r;
        }
    }
    // The record to keep: the order is read until it is found, and then as
    // many rows again as the first rows (the Next after it, and the crack a
    // Delete leaves, need the rows that follow). Not found, it is read whole.
    const std::int64_t keep = pos == Pos::Row || pos == Pos::Crack ? row : 0;
    std::int32_t keptAt = -1;
    std::size_t stopAt = firstRows;
    int rc;
    bool counted = false;
    std::int64_t count = 0;
    while ((rc = stmt->Step()) == SQLITE_ROW) {
        const std::int64_t rowid = stmt->ColumnInt(0);
        if (!DbLockFile::IsRecordRow(rowid)) {
            // Not a rowid this engine hands out: a foreign or damaged writer's.
            stmt->Reset();
            order = std::move(old);
            return Fail(kDbErrCorrupt, QStringLiteral("Record number %1 is out of range.").arg(rowid));
        }
        order.push_back(rowid);
            if (keep && rowid == keep && keptAt < 0) {
            keptAt = static_cast<std::int32_t>(order.size() - 1);
            stopAt = std::max(stopAt, order.size() + kPrefixRows);
        }
        if (!wholeOrder && order.size() >= stopAt && (keep == 0 || keptAt >= 0)) {
            // The count in the same read transaction as the rows.
            rc = ReadCount(order.size(), count);
            if (rc == SQLITE_ROW) {
                counted = true;
                rc = SQLITE_DONE;
            }
            break;
        }
    }
    stmt->Reset();
    if (rc != SQLITE_DONE) {
        order = std::move(old);
        return FailSql(rc, "read the index");
    }
    total = static_cast<std::int32_t>(counted ? count : static_cast<std::int64_t>(order.size()));
    whole = order.size() == static_cast<std::size_t>(total);
    TakeSnapshot(version);

    // Keep the position: the same record, else the crack where it stood.
    if (pos == Pos::Row || pos == Pos::Crack) {
        const std::int64_t target = row;
        const std::int32_t oldIdx = idx;
        std::int32_t found = keptAt >= 0 ? keptAt : target ? Find(target) : -1;
        if (found >= 0) {
            idx = found;
        } else if (target == 0 && pos == Pos::Crack) {
            idx = static_cast<std::int32_t>(order.size());
        } else {
            // Gone: stand before the first record that followed it and survives.
            std::int32_t next = static_cast<std::int32_t>(order.size());
            std::int64_t nextRow = 0;
            if (oldIdx >= 0 && oldIdx < static_cast<std::int32_t>(old.size()) && old[oldIdx] == target) {
                bool followed = false;
                for (std::size_t j = oldIdx + 1; j < old.size(); ++j) {
                    const std::int32_t at = Find(old[j]);
                    if (at >= 0) {
                        next = at;
                        nextRow = old[j];
                        followed = true;
                        break;
                    }
                }
                // The old snapshot held no row past it (only its first rows
                // were read): the crack is after the last record before it
                // that survives, or before the first.
                if (!followed && old.size() < oldTotal) {
                    next = 0;
                    for (std::int32_t j = oldIdx - 1; j >= 0; --j) {
                        if (const std::int32_t at = Find(old[static_cast<std::size_t>(j)]); at >= 0) {
                            next = at + 1;
                            break;
                        }
                    }
                    nextRow = next < static_cast<std::int32_t>(order.size()) ? order[static_cast<std::size_t>(next)] : 0;
                }
            } else if (!order.empty()) {
                next = 0;
                nextRow = order[0];
            }
            if (pos == Pos::Row)
                lostRow = true;
            pos = Pos::Crack;
            row = nextRow;
            idx = next;
        }
    }
    return kDbOk;
}

DbResult DbCursor::State::CheckEnds()
{
    if (endsProved) {
        endsProved = false;   // the open's first snapshot alone
        return kDbOk;
    }
    // The extremes are at the ends of the table: two subqueries, one min and
    // one max, each take a single seek.
    DbStatement* ends = conn.Cached("SELECT (SELECT min(rowid) FROM records), (SELECT max(rowid) FROM records)");
    if (!ends)
        return FailSql(conn.LastCode(), "read the index");
    const int rc = ends->Step();
    const bool bad = rc == SQLITE_ROW && ends->ColumnType(0) != SQLITE_NULL
                     && (!DbLockFile::IsRecordRow(ends->ColumnInt(0)) || !DbLockFile::IsRecordRow(ends->ColumnInt(1)));
    const std::int64_t badRow = bad ? (DbLockFile::IsRecordRow(ends->ColumnInt(0)) ? ends->ColumnInt(1) : ends->ColumnInt(0)) : 0;
    ends->Reset();
    if (rc != SQLITE_ROW)
        return FailSql(rc, "read the index");
    if (bad)
        return Fail(kDbErrCorrupt, QStringLiteral("Record number %1 is out of range.").arg(badRow));
    return kDbOk;
}

DbResult DbCursor::State::LoadFromPrimedScan()
{
    // Read inside the scan's transaction: the version, the ends and the
    // count are those of the rows the scan steps.
    const std::int64_t version = DataVersion();
    if (DbResult r = CheckEnds())
        return r;
    const std::int64_t first = scanStmt.ColumnInt(0);
    std::int64_t count = 0;
    if (const int rc = ReadCount(1, count); rc != SQLITE_ROW)
        return FailSql(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, "read the index");
    order.assign(1, first);
    total = static_cast<std::int32_t>(count);
    whole = total == 1;
    TakeSnapshot(version);
    scanFeeds = true;
    return kDbOk;
}

DbResult DbCursor::State::LoadWhole(bool& renewed)
{
    renewed = false;
    if (whole)
        return kDbOk;
    // Beside an open scan or search: their read transaction is then this one.
    DbStatement* stmt = conn.Cached("SELECT rowid FROM records" + FilterClause(false) + orderBy);
    if (!stmt)
        return FailSql(conn.LastCode(), "read the index");
    BindFilter(*stmt);
    std::vector<std::int64_t> all;
    all.reserve(static_cast<std::size_t>(total) + 16);
    std::int64_t version = -1;
    int rc;
    while ((rc = stmt->Step()) == SQLITE_ROW) {
        if (all.empty())
            version = DataVersion();   // inside the statement's read transaction
        const std::int64_t rowid = stmt->ColumnInt(0);
        if (!DbLockFile::IsRecordRow(rowid)) {
            stmt->Reset();
            return Fail(kDbErrCorrupt, QStringLiteral("Record number %1 is out of range.").arg(rowid));
        }
        all.push_back(rowid);
    }
    stmt->Reset();
    if (rc != SQLITE_DONE)
        return FailSql(rc, "read the index");
    if (version == snapshotVersion && all.size() == static_cast<std::size_t>(total)
        && std::equal(order.begin(), order.end(), all.begin())) {
        order = std::move(all);
        whole = true;
        posValid = false;
        return kDbOk;
    }
    // The table changed since the first rows were read: take it again.
    renewed = true;
    EndScan();
    return LoadOrder(true);
}

DbResult DbCursor::State::LoadPrefix(bool& renewed, std::size_t rowsWanted)
{
    renewed = false;
    if (whole)
        return kDbOk;
    if (order.size() >= kPrefixRows || !filterSql.empty())
        return LoadWhole(renewed);   // a filter's count would cost as much as its rows
    rowsWanted = std::clamp(rowsWanted, order.size() + 1, kPrefixRows);
    // The rows and the count in one read transaction, which also holds the
    // data_version read between them.
    DbStatement* stmt = conn.Cached("SELECT rowid FROM records" + orderBy);
    if (!stmt)
        return FailSql(conn.LastCode(), "read the index");
    std::vector<std::int64_t> rows;
    rows.reserve(rowsWanted);
    std::int64_t version = -1;
    std::int64_t count = -1;
    int rc;
    while ((rc = stmt->Step()) == SQLITE_ROW) {
        if (rows.empty())
            version = DataVersion();
        const std::int64_t rowid = stmt->ColumnInt(0);
        if (!DbLockFile::IsRecordRow(rowid)) {
            stmt->Reset();
            return Fail(kDbErrCorrupt, QStringLiteral("Record number %1 is out of range.").arg(rowid));
        }
        rows.push_back(rowid);
        if (rows.size() >= rowsWanted) {
            rc = ReadCount(rows.size(), count);
            if (rc == SQLITE_ROW)
                rc = SQLITE_DONE;
            break;
        }
    }
    stmt->Reset();
    if (rc != SQLITE_DONE)
        return FailSql(rc, "read the index");
    if (count < 0)
        count = static_cast<std::int64_t>(rows.size());   // read to the end
    // Nobody else wrote (data_version) and this cursor's own writes are in
    // the snapshot (count and first rows): the rows continue it.
    if (version == snapshotVersion && count == total && rows.size() >= order.size()
        && std::equal(order.begin(), order.end(), rows.begin())) {
        order = std::move(rows);
        whole = order.size() == static_cast<std::size_t>(total);
        posValid = false;
        return kDbOk;
    }
    renewed = true;
    EndScan();
    return LoadOrder(false, rowsWanted);
}

DbResult DbCursor::State::Reach(std::int32_t index, bool& renewed)
{
    renewed = false;
    ApplyPending();
    if (index >= 0 && static_cast<std::size_t>(index) < order.size())
        return kDbOk;
    // The row just past those held, with the scan of the snapshot's own read
    // on the last of them: the scan's next row is the snapshot's next.
    if (scanFeeds && scanOpen && !held && index >= 1 && static_cast<std::size_t>(index) == order.size()
        && scanIdx == index - 1) {
        if (Scan().Step() == SQLITE_ROW) {
            const std::int64_t rowid = Scan().ColumnInt(0);
            if (!DbLockFile::IsRecordRow(rowid)) {
                EndScan();
                return Fail(kDbErrCorrupt, QStringLiteral("Record number %1 is out of range.").arg(rowid));
            }
            order.push_back(rowid);
            whole = order.size() == static_cast<std::size_t>(total);
            posValid = false;
            scanIdx = index;
            return kDbOk;
        }
        EndScan();   // fewer rows than the count: the order is read below
    }
    // Moving on row by row past the first rows (a screen filled from the
    // top) reads twice the rows held (at least the first rows), up to
    // kPrefixRows: a screen a little longer than the first rows costs a few
    // more rows, not kPrefixRows.
    if (index >= 0 && static_cast<std::size_t>(index) < kPrefixRows)
        return LoadPrefix(renewed, std::max({static_cast<std::size_t>(index) + 1, 2 * order.size(), kFirstRows}));
    return LoadWhole(renewed);
}

void DbCursor::State::BuildPositions()
{
    posDense.clear();
    posSparse.clear();
    if (order.empty()) {
        posValid = true;
        denseBase = 0;
        return;
    }
    const auto [minIt, maxIt] = std::minmax_element(order.begin(), order.end());
    // Unsigned: the distance of any two rowids fits, whatever their values.
    const std::uint64_t span = static_cast<std::uint64_t>(*maxIt) - static_cast<std::uint64_t>(*minIt) + 1;
    if (span <= static_cast<std::uint64_t>(order.size()) * 4 + 1024) {
        denseBase = *minIt;
        posDense.assign(static_cast<std::size_t>(span), -1);
        for (std::size_t i = 0; i < order.size(); ++i)
            posDense[static_cast<std::size_t>(order[i] - denseBase)] = static_cast<std::int32_t>(i);
    } else {
        posSparse.reserve(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            posSparse.emplace(order[i], static_cast<std::int32_t>(i));
    }
    posValid = true;
}

std::int32_t DbCursor::State::Find(std::int64_t rowid)
{
    ApplyPending();
    return FindInOrder(rowid);
}

void DbCursor::State::ApplyPending()
{
    if (pending.empty())
        return;
    // Each pending row goes right before its follower, after the pending rows
    // placed before that follower earlier (they were in the order when it was
    // written, so they precede it): a forest under the snapshot's rows, walked
    // children first, in writing order.
    const std::vector<PendingRow> rows = std::move(pending);
    pending.clear();
    const std::size_t k = rows.size();
    std::unordered_map<std::int64_t, std::size_t> pendingIndex;
    pendingIndex.reserve(k);
    for (std::size_t i = 0; i < k; ++i)
        pendingIndex.emplace(rows[i].row, i);
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> firstKid(k, kNone), lastKid(k, kNone), nextKid(k, kNone);
    std::vector<std::pair<std::int32_t, std::size_t>> roots;   // (index in order, pending row)
    bool lost = false;
    for (std::size_t i = 0; i < k && !lost; ++i) {
        const std::int64_t before = rows[i].before;
        const auto parent = before ? pendingIndex.find(before) : pendingIndex.end();
        if (parent != pendingIndex.end() && parent->second < i) {
            const std::size_t p = parent->second;
            (firstKid[p] == kNone ? firstKid[p] : nextKid[lastKid[p]]) = i;
            lastKid[p] = i;
            continue;
        }
        const std::int32_t at = before ? FindInOrder(before) : whole ? static_cast<std::int32_t>(order.size()) : -1;
        if (at < 0 && !whole)
            continue;   // past the rows read so far: counted, read with the rest
        if (at < 0)
            lost = true;   // cannot be: the follower was read with the write
        roots.emplace_back(at, i);
    }
    posValid = false;
    if (pos == Pos::Row || pos == Pos::Crack)
        idx = -1;   // found again by its row
    if (lost) {
        stale = true;   // read the order again rather than guess
        return;
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int64_t> merged;
    merged.reserve(order.size() + k);
    std::vector<std::pair<std::size_t, std::size_t>> stack;   // (pending row, next child)
    std::size_t r = 0;
    for (std::size_t at = 0; at <= order.size(); ++at) {
        for (; r < roots.size() && static_cast<std::size_t>(roots[r].first) == at; ++r) {
            stack.emplace_back(roots[r].second, firstKid[roots[r].second]);
            while (!stack.empty()) {
                const std::size_t kid = stack.back().second;
                if (kid != kNone) {
                    stack.back().second = nextKid[kid];
                    stack.emplace_back(kid, firstKid[kid]);
                    continue;
                }
                merged.push_back(rows[stack.back().first].row);
                stack.pop_back();
            }
        }
        if (at < order.size())
            merged.push_back(order[at]);
    }
    order = std::move(merged);
}

std::int32_t DbCursor::State::FindInOrder(std::int64_t rowid)
{
    if (!whole && order.size() <= kPrefixRows) {
        // Only the first rows are known (callers that must know complete it).
        const auto it = std::find(order.begin(), order.end(), rowid);
        return it == order.end() ? -1 : static_cast<std::int32_t>(it - order.begin());
    }
    if (!posValid)
        BuildPositions();
    if (!posDense.empty() || posSparse.empty()) {
        const std::int64_t at = rowid - denseBase;
        if (at < 0 || at >= static_cast<std::int64_t>(posDense.size()))
            return -1;
        return posDense[static_cast<std::size_t>(at)];
    }
    const auto it = posSparse.find(rowid);
    return it == posSparse.end() ? -1 : it->second;
}

DbResult DbCursor::State::EnsureSnapshot()
{
    return stale ? Rebuild() : kDbOk;
}

DbResult DbCursor::State::EnsureIndex()
{
    ApplyPending();
    if (DbResult r = EnsureSnapshot())
        return r;
    if ((pos == Pos::Row || pos == Pos::Crack) && idx < 0) {
        if (pos == Pos::Crack && row == 0) {
            idx = total;
            return kDbOk;
        }
        idx = Find(row);
        // The first rows completed, then the rest: a key search's record near
        // the top is found without the whole order.
        for (int pass = 0; idx < 0 && !whole && pass < 2; ++pass) {
            bool renewed = false;
            if (DbResult r = pass == 0 ? LoadPrefix(renewed) : LoadWhole(renewed))
                return r;
            if (renewed)
                return kDbOk;   // the new snapshot placed the cursor
            idx = Find(row);
        }
        if (idx < 0) {
            // Deleted by another cursor before this one knew its place.
            if (pos == Pos::Row)
                lostRow = true;
            pos = Pos::Crack;
            idx = 0;
            row = order.empty() ? 0 : order[0];
        }
    }
    return kDbOk;
}

void DbCursor::State::StandAtEnd(Pos end)
{
    pos = end;
    row = 0;
    idx = -1;
}

void DbCursor::State::StandOn(std::int32_t index)
{
    pos = Pos::Row;
    idx = index;
    row = order[idx];
}

DbLockFile::Kind DbCursor::State::TableLockKind() const
{
    if (writeLocks > 0)
        return DbLockFile::Kind::Exclusive;
    if (readLocks > 0 || transactionGuard)
        return DbLockFile::Kind::Shared;
    return DbLockFile::Kind::None;
}

// --- Write guard ----------------------------------------------------------------

namespace {

// Holds the table byte shared (no other cursor's write lock) and the target
// record's byte shared (no other cursor's record lock) for one write, unless
// the cursor's own locks cover them already. In a transaction the table byte
// stays held until its end, so that no write lock is granted between a write
// and its commit.
class WriteGuard {
public:
    // A write ends BeginRead's read first: inside it the write would wait
    // for that read's end to be committed.
    explicit WriteGuard(DbCursor::State& s) : m_s(s) { m_s.EndRead(); }
    ~WriteGuard()
    {
        if (m_record)
            m_s.lock.SetLock(DbLockFile::RecordByte(m_record), DbLockFile::Kind::None);
        if (m_table)
            m_s.lock.SetLock(DbLockFile::kTableByte, DbLockFile::Kind::None);
    }

    DbResult Take(std::int64_t record)
    {
        if (!m_s.lock.IsOpen())
            return kDbOk;
        if (m_s.TableLockKind() == DbLockFile::Kind::None) {
            if (!m_s.lock.SetLock(DbLockFile::kTableByte, DbLockFile::Kind::Shared))
                return m_s.Fail(kDbErrTableLocked, QStringLiteral("Another user holds a write lock."));
            if (m_s.inTransaction)
                m_s.transactionGuard = true;
            else
                m_table = true;
        }
        if (record && !DbLockFile::IsRecordRow(record))
            return m_s.Fail(kDbErrCorrupt, QStringLiteral("Record number %1 is out of range.").arg(record));
        if (record && !m_s.recordLocks.count(record)) {
            if (!m_s.lock.SetLock(DbLockFile::RecordByte(record), DbLockFile::Kind::Shared))
                return m_s.Fail(kDbErrRecLocked, QStringLiteral("Another user holds the record's lock."));
            m_record = record;
        }
        return kDbOk;
    }

private:
    DbCursor::State& m_s;
    bool m_table = false;
    std::int64_t m_record = 0;
};

// A write of several statements as one: its own transaction, or a savepoint
// inside the caller's.
class WriteScope {
public:
    explicit WriteScope(DbCursor::State& s) : m_s(s) {}
    ~WriteScope()
    {
        if (m_active)
            Finish(false);
    }
    int Begin()
    {
        m_s.EndRead();
        const int rc = m_s.conn.Exec(m_s.inTransaction ? "SAVEPOINT engine_write" : "BEGIN IMMEDIATE");
        m_active = rc == SQLITE_OK;
        return rc;
    }
    int Finish(bool commit)
    {
        m_active = false;
        if (m_s.inTransaction)
            return m_s.conn.Exec(commit ? "RELEASE engine_write" : "ROLLBACK TO engine_write; RELEASE engine_write");
        return m_s.conn.Exec(commit ? "COMMIT" : "ROLLBACK");
    }

private:
    DbCursor::State& m_s;
    bool m_active = false;
};

}   // namespace

// --- DbCursor ----------------------------------------------------------------

DbCursor::DbCursor(std::unique_ptr<State> state) : m_state(std::move(state)) {}

DbCursor::~DbCursor()
{
    (void)Close();   // Close of an open cursor cannot fail
}

DbResult DbCursor::Close()
{
    State& s = *m_state;
    if (s.engine)
        s.engine->cursors.erase(&s);
    if (!s.open)
        return kDbOk;
    if (s.inTransaction) {
        s.conn.Exec("ROLLBACK");
        s.stale = true;   // the snapshot held what was rolled back
    }
    s.inTransaction = false;
    s.EndScan();
    s.EndRead();
    s.searches.clear();
    // Kept while the share still holds the file in place.
    if (s.engine && s.engine->started)
        s.engine->KeepConnection(s);
    s.scanStmt = DbStatement();
    s.readStmt = DbStatement();
    s.fieldSetReads.clear();   // the connection's own statements
    s.insertStmt = DbStatement();
    s.versionStmt = DbStatement();
    s.conn.Close();
    s.lock.Close();   // every lock of this cursor goes with its descriptor
    s.recordLocks.clear();
    s.writeLocks = s.readLocks = 0;
    s.transactionGuard = false;
    s.open = false;
    return kDbOk;
}

bool DbCursor::IsOpen() const
{
    return m_state->open;
}

bool DbCursor::StandsAsOpened() const
{
    return m_state->StandsAsOpened();
}

// Every call begins so: its waits for others' locks share one deadline, and
// a reopen's primed scan ends unless the call goes on with it (the moves to
// the first record and the count), so that nothing else reads the table as
// it stood at the open.
#define CHECK_OPEN_KEEPING_SCAN()                           \
    const DbWaitDeadline::Call waitCall(m_state->wait);     \
    if (!m_state->open)                                     \
        return m_state->Fail(kDbErrClosed)
#define CHECK_OPEN()                                        \
    CHECK_OPEN_KEEPING_SCAN();                              \
    m_state->EndPrimedScan()

QString DbCursor::GetPath() const
{
    return m_state->path;
}

std::uint16_t DbCursor::GetFieldCount() const
{
    return m_state->catalog.FieldCount();
}

const std::vector<DbFieldDesc>& DbCursor::GetFields() const
{
    static const std::vector<DbFieldDesc> none;
    return m_state->catalog.fields ? *m_state->catalog.fields : none;
}

int DbCursor::GetTableLevel() const
{
    return kDbCurrentTableLevel;
}

int DbCursor::GetFilterCount() const
{
    // A filter restricts the snapshot itself: row numbers count inside it,
    // so callers position by row number as without one.
    return 0;
}

DbResult DbCursor::GetIndexes(std::vector<DbIndexDesc>& indexes) const
{
    CHECK_OPEN();
    DbCatalog fresh;
    QString why;
    if (DbResult r = fresh.Load(m_state->conn, why))
        return m_state->Fail(r, why);
    indexes = fresh.indexes;
    return kDbOk;
}

const std::vector<DbIndexDesc>& DbCursor::GetIndexesAsRead() const { return m_state->catalog.indexes; }

std::uint16_t DbCursor::GetCurrentIndexId() const
{
    return m_state->indexId;
}

DbResult DbCursor::GetCurrentIndex(DbIndexDesc& index) const
{
    CHECK_OPEN();
    if (const DbIndexDesc* found = m_state->catalog.Find(m_state->indexId))
        index = *found;
    else
        index = DbIndexDesc();
    return kDbOk;
}

DbResult DbCursor::GetIndexSeqNo(std::uint16_t& seqNo) const
{
    CHECK_OPEN();
    std::vector<DbIndexDesc> indexes;
    if (DbResult r = GetIndexes(indexes))
        return r;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (indexes[i].id == m_state->indexId) {
            seqNo = static_cast<std::uint16_t>(i + 1);
            return kDbOk;
        }
    }
    return m_state->Fail(kDbErrNoSuchIndex);
}

void DbCursor::InitRecord(DbRecord& record) const
{
    record = DbRecord(m_state->catalog.fields);
}

// --- Navigation ----------------------------------------------------------------

// What a read of the current record answers when the cursor is not on one;
// kDbOk on a row.
static DbResult FailOffRow(DbCursor::State& s)
{
    switch (s.pos) {
    case Pos::Bof: return s.Fail(kDbErrBof);
    case Pos::Eof: return s.Fail(kDbErrEof);
    case Pos::Crack: return s.Fail(s.lostRow ? kDbErrKeyOrRecDeleted : kDbErrNoCurrRec);
    case Pos::Row: break;
    }
    return kDbOk;
}

static DbResult MoveToEnd(DbCursor::State& s, Pos end)
{
    if (end == Pos::Bof && s.PrimeFirst())
        return kDbOk;
    s.Sync();
    s.StandAtEnd(end);   // first: a snapshot with nothing to keep reads only its first rows
    s.lostRow = false;
    return s.EnsureSnapshot();
}

DbResult DbCursor::BeforeFirst()
{
    CHECK_OPEN();
    return MoveToEnd(*m_state, Pos::Bof);
}

DbResult DbCursor::AfterLast()
{
    CHECK_OPEN();
    return MoveToEnd(*m_state, Pos::Eof);
}

DbResult DbCursor::Next()
{
    CHECK_OPEN_KEEPING_SCAN();
    State& s = *m_state;
    // A key search left the cursor before a record it knows by rowid only.
    if (s.pos == Pos::Crack && s.idx < 0 && s.row != 0 && !s.stale) {
        s.pos = Pos::Row;
        s.lostRow = false;
        return kDbOk;
    }
    if (DbResult r = s.EnsureIndex())
        return r;
    std::int64_t target = 0;
    for (bool renewed = true; renewed;) {
        switch (s.pos) {
        case Pos::Bof: target = 0; break;
        case Pos::Row: target = s.idx + 1; break;
        case Pos::Crack: target = s.idx; break;
        case Pos::Eof: target = s.total; break;
        }
        if (target >= s.total) {
            s.lostRow = false;
            s.EndScan();
            s.StandAtEnd(Pos::Eof);
            return s.Fail(kDbErrEof);
        }
        if (DbResult r = s.Reach(static_cast<std::int32_t>(target), renewed))
            return r;
    }
    s.lostRow = false;
    s.StandOn(static_cast<std::int32_t>(target));
    if (s.held && s.heldRow == s.row)
        return kDbOk;   // the key search's row, kept for the Read
    s.StepScan();
    return kDbOk;
}

bool DbCursor::State::PrimeFirst()
{
    // The scan's first step begins the new read transaction that the
    // version is then noted in: with the table unchanged the snapshot stands
    // and the scan, already on its first record, waits for the Next (as the
    // open's primed scan does); changed, the snapshot is taken anew.
    EndScan();
    if (!engine->options.useWal || inTransaction || !pending.empty() || stale || order.empty())
        return false;
    if (!scanStmt) {
        if (conn.Prepare(scanSql, scanStmt) != SQLITE_OK)
            return false;
        BindFilter(scanStmt);   // bound once for the statement's life
    }
    if (scanStmt.Step() != SQLITE_ROW) {
        sqlite3_reset(scanStmt.get());
        return false;
    }
    NoteVersionInRead();
    if (stale || scanStmt.ColumnInt(0) != order[0]) {
        sqlite3_reset(scanStmt.get());
        return false;
    }
    StandAtEnd(Pos::Bof);
    lostRow = false;
    scanPrimed = true;
    return true;
}

bool DbCursor::State::StandsAsOpened() const
{
    return open && pos == Pos::Bof && scanPrimed && !stale && pending.empty();
}

void DbCursor::State::StepScan()
{
    if (!engine->options.useWal) {
        return;
    }
    if (scanPrimed) {
        // The open stepped it onto the first record of its snapshot.
        scanPrimed = false;
        if (idx == 0 && !inTransaction && scanStmt.ColumnInt(0) == row) {
            scanOpen = true;
            scanIdx = 0;
            return;
        }
        sqlite3_reset(scanStmt.get());
        scanFeeds = false;
    }
    if (scanOpen && scanIdx == idx && Scan().ColumnInt(0) == row)
        return;   // stepped there already, to take the row into the snapshot
    if (scanOpen && scanIdx == idx - 1) {
        if (Scan().Step() == SQLITE_ROW && Scan().ColumnInt(0) == row) {
            scanIdx = idx;
            return;
        }
        EndScan();
        return;
    }
    EndScan();
    if (idx != 0 || inTransaction)
        return;
    if (!scanStmt) {
        if (conn.Prepare(scanSql, scanStmt) != SQLITE_OK)
            return;
        // A reset keeps the bindings: bound once for the statement's life.
        BindFilter(scanStmt);
    }
    if (scanStmt.Step() == SQLITE_ROW && scanStmt.ColumnInt(0) == row) {
        scanOpen = true;
        scanIdx = 0;
        return;
    }
    sqlite3_reset(scanStmt.get());
}

// The columns of a field set, the rowid first (a BLOB: its length).
static std::string FieldSetColumns(const DbFieldSet& fields, const std::vector<DbFieldDesc>& descs)
{
    std::string cols = "rowid";
    for (std::uint16_t f : fields.Fields()) {
        if (f > descs.size())
            break;
        cols += ", ";
        cols += descs[f - 1].type == kDbFldBlob ? "length(" + DbCatalog::ColumnName(f) + ")" : DbCatalog::ColumnName(f);
    }
    return cols;
}

void DbCursor::State::SwitchScan(const DbFieldSet& fields)
{
    // The set's scan begins on the same record, as StepScan begins one on
    // the first record (a record other than the snapshot's first ends it,
    // and the read goes by rowid). It is stepped before the scan in use
    // ends, so that it joins that scan's read transaction: the rows go on
    // as the table stood when the first scan began, and no second read
    // transaction is begun for them.
    DbStatement* stmt =
        conn.Cached("SELECT " + FieldSetColumns(fields, *catalog.fields) + " FROM records" + FilterClause(false) + orderBy);
    if (!stmt || stmt == &Scan() || stmt == held) {
        EndScan();
        if (!stmt)
            return;
    }
    BindFilter(*stmt);
    const bool onRow = stmt->Step() == SQLITE_ROW && stmt->ColumnInt(0) == row;
    EndScan();
    if (onRow) {
        setScan = stmt;
        setScanFields = fields;
        scanOpen = true;
        scanIdx = 0;
        return;
    }
    sqlite3_reset(stmt->get());
}

DbResult DbCursor::Prior()
{
    CHECK_OPEN();
    State& s = *m_state;
    s.EndScan();
    if (DbResult r = s.EnsureIndex())
        return r;
    std::int64_t target = -1;
    for (bool renewed = true; renewed;) {
        switch (s.pos) {
        case Pos::Bof: target = -1; break;
        case Pos::Row:
        case Pos::Crack: target = s.idx - 1; break;
        case Pos::Eof: target = static_cast<std::int64_t>(s.total) - 1; break;
        }
        if (target < 0) {
            s.lostRow = false;
            s.StandAtEnd(Pos::Bof);
            return s.Fail(kDbErrBof);
        }
        if (DbResult r = s.Reach(static_cast<std::int32_t>(target), renewed))
            return r;
    }
    s.lostRow = false;
    s.StandOn(static_cast<std::int32_t>(target));
    return kDbOk;
}

namespace {

// Why a row cannot be read: a value that does not fit its field.
[[gnu::cold]] QString WrongTypeWhy(std::uint16_t field)
{
    return QStringLiteral("Field %1 holds a value of another type.").arg(field);
}

// One field from a statement's column; false when the value does not fit the
// field (the catalog lies). A text goes into the record's own storage (a
// blank one's kept in spare). A slot that holds a value of the field's kind
// already is written in place.
[[gnu::always_inline]] inline bool FillValue(sqlite3_value* v, std::uint16_t fieldType, DbRecord::Value& slot,
                                             DbRecord::Blob& blob, QString& spare, int room = 0)
{
    const int type = sqlite3_value_type(v);
    switch (fieldType) {
    case kDbFldText: {
        QString* text = std::get_if<QString>(&slot);
        if (type == SQLITE_TEXT) {
            if (!text)
                text = &slot.emplace<QString>(std::move(spare));
            DbUtf8Into(sqlite3_value_text(v), sqlite3_value_bytes(v), *text, room);
            return true;
        }
        if (type != SQLITE_NULL)
            return false;
        if (text) {
            spare = std::move(*text);
            slot = std::monostate();
        }
        return true;
    }
    case kDbFldNumber:
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
            const double d = sqlite3_value_double(v);
            if (double* held = std::get_if<double>(&slot))
                *held = d;
            else
                slot = d;
            return true;
        }
        if (type != SQLITE_NULL)
            return false;
        slot = std::monostate();
        return true;
    case kDbFldBlob: {
        const std::int64_t n = type == SQLITE_NULL ? 0 : sqlite3_value_int64(v);
        blob = DbRecord::Blob();
        blob.fetched = false;
        blob.storedSize = static_cast<std::uint32_t>(std::clamp<std::int64_t>(n, 0, 0x7FFFFFFF));
        return true;
    }
    default:
        if (type == SQLITE_INTEGER) {
            const std::int64_t n = sqlite3_value_int64(v);
            if (!DbIsIntType(fieldType) || !DbIntFits(fieldType, n))
                return false;
            if (std::int32_t* held = std::get_if<std::int32_t>(&slot))
                *held = static_cast<std::int32_t>(n);
            else
                slot = static_cast<std::int32_t>(n);
            return true;
        }
        if (type != SQLITE_NULL)
            return false;
        slot = std::monostate();
        return true;
    }
}

// Fills the record from the read statement's columns (every field in order
// from firstColumn); false when a value does not fit its field. One statement
// call per column. With rooms (a buffer read row after row), a text field's
// storage that must grow grows to the field's size.
bool FillRecord(DbStatement& stmt, int firstColumn, const std::vector<std::uint16_t>& types,
                std::vector<DbRecord::Value>& values, std::vector<DbRecord::Blob>& blobs, std::vector<QString>& spare,
                const std::uint16_t* rooms, QString& why)
{
    const std::size_t count = types.size();
    if (spare.size() != count)
        spare.resize(count);
    // Held apart from the vectors, which the calls below could change as far
    // as the compiler knows.
    const std::uint16_t* const fieldTypes = types.data();
    DbRecord::Value* const fieldValues = values.data();
    DbRecord::Blob* const fieldBlobs = blobs.data();
    QString* const spares = spare.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (!FillValue(stmt.ColumnValue(static_cast<int>(i) + firstColumn), fieldTypes[i], fieldValues[i],
                       fieldBlobs[i], spares[i], rooms ? rooms[i] : 0)) {
            why = WrongTypeWhy(static_cast<std::uint16_t>(i + 1));
            return false;
        }
    }
    return true;
}

// Whether the record's marks are already the set's: its fields read, every
// other field unread. Marks are 0 (read) or 1 (unread), so the unread ones are
// counted by a sum, eight marks a step: the bytes of a word, each 0 or 1, add
// up in its top byte when it is multiplied by 0x0101...01.
bool MarkedAsSet(const DbFieldSet& set, const std::vector<std::uint8_t>& unread)
{
    const std::size_t count = unread.size();
    std::size_t inside = 0;
    for (const std::uint16_t f : set.Fields()) {
        if (f > count)
            break;   // ascending: the rest are beyond the table too
        if (unread[f - 1] != 0)
            return false;
        ++inside;
    }
    const std::uint8_t* marks = unread.data();
    std::size_t unreadCount = 0;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, marks + i, sizeof word);
        unreadCount += static_cast<std::size_t>((word * 0x0101010101010101ULL) >> 56);
    }
    for (; i < count; ++i)
        unreadCount += marks[i];
    return count - unreadCount == inside;
}

// Marks the fields outside the set unread and blanks each that was read
// before, so that none shows another row's value. A record whose marks are
// the set's already (rows read one after another with one set) has nothing
// to mark: its unread fields were blanked when they were marked, and a field
// written since is marked read.
void MarkUnread(const DbFieldSet& set, std::vector<std::uint8_t>& unread, std::vector<DbRecord::Value>& values,
                std::vector<DbRecord::Blob>& blobs, std::vector<QString>& spare)
{
    const std::size_t count = values.size();
    if (unread.size() == count && spare.size() == count && MarkedAsSet(set, unread))
        return;
    if (spare.size() != count)
        spare.resize(count);
    if (unread.size() != count)
        unread.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t want = set.Contains(static_cast<std::uint16_t>(i + 1)) ? 0 : 1;
        if (unread[i] == want)
            continue;
        unread[i] = want;
        if (!want)
            continue;
        if (QString* text = std::get_if<QString>(&values[i]))
            spare[i] = std::move(*text);
        values[i] = std::monostate();
        blobs[i] = DbRecord::Blob();
    }
}

// Fills the fields of the set from the statement: column columnOf(i, field)
// for the set's i-th field.
template <typename ColumnOf>
bool FillFieldSet(DbStatement& stmt, const DbFieldSet& set, const std::vector<std::uint16_t>& types,
                  std::vector<DbRecord::Value>& values, std::vector<DbRecord::Blob>& blobs, std::vector<QString>& spare,
                  ColumnOf columnOf, QString& why)
{
    const std::vector<std::uint16_t>& wanted = set.Fields();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::uint16_t f = wanted[i];
        if (f > types.size())
            break;
        if (!FillValue(stmt.ColumnValue(columnOf(i, f)), types[f - 1], values[f - 1], blobs[f - 1], spare[f - 1])) {
            why = WrongTypeWhy(f);
            return false;
        }
    }
    return true;
}

}   // namespace

// Runs a range query whose statement gives the rowid first and then the
// columns, and fills each row's record by fill(statement, record, why). The
// records already in the list are filled again: their storage serves the next
// read of a range.
template <typename Fill>
static DbResult SelectInto(DbCursor::State& s, const DbRowQuery& query, const std::string& columns,
                           std::vector<DbRecord>& records, Fill fill)
{
    std::string where;
    std::vector<DbQueryValue> binds;
    if (DbResult r = DbBuildWhere(query, *s.catalog.fields, 1, where, binds))
        return s.Fail(r, QStringLiteral("Query"));
    s.EndScan();
    const std::string sql =
        "SELECT " + columns + " FROM records WHERE (" + where + ")" + s.FilterClause(true) + s.orderBy;
    DbStatement* stmt = s.conn.Cached(sql);
    if (!stmt)
        return s.FailSql(s.conn.LastCode(), "search");
    for (std::size_t i = 0; i < binds.size(); ++i)
        DbBindQueryValue(*stmt, static_cast<int>(i + 1), binds[i]);
    s.BindFilter(*stmt);
    int rc;
    QString why;
    std::size_t n = 0;
    while ((rc = stmt->Step()) == SQLITE_ROW) {
        if (n == records.size())
            records.emplace_back();
        if (!fill(*stmt, records[n++], why)) {
            stmt->Reset();
            records.clear();
            return s.Fail(kDbErrCorrupt, why);
        }
    }
    stmt->Reset();
    records.resize(n);
    if (rc != SQLITE_DONE) {
        records.clear();
        return s.FailSql(rc, "search");
    }
    return kDbOk;
}

DbResult DbCursor::SelectRecords(const DbRowQuery& query, std::vector<DbRecord>& records)
{
    CHECK_OPEN();
    State& s = *m_state;
    return SelectInto(s, query, "rowid, " + s.readColumns, records,
                      [this, &s](DbStatement& stmt, DbRecord& record, QString& why) {
                          if (record.m_fields != s.catalog.fields)
                              InitRecord(record);
                          if (!FillRecord(stmt, 1, record.m_types, record.m_values, record.m_blobs,
                                          record.m_spare.texts, nullptr, why))
                              return false;
                          record.m_unread.clear();
                          record.m_row = stmt.ColumnInt(0);
                          record.m_sourceTable = s.path;
                          return true;
                      });
}

DbResult DbCursor::SelectRecords(const DbRowQuery& query, std::vector<DbRecord>& records, const DbFieldSet& fields)
{
    CHECK_OPEN();
    State& s = *m_state;
    const std::vector<DbFieldDesc>& descs = *s.catalog.fields;
    return SelectInto(s, query, FieldSetColumns(fields, descs), records,
                      [&, this](DbStatement& stmt, DbRecord& record, QString& why) {
                          if (record.m_fields != s.catalog.fields)
                              InitRecord(record);
                          // The rowid, then the set's i-th field in column i + 1.
                          MarkUnread(fields, record.m_unread, record.m_values, record.m_blobs, record.m_spare.texts);
                          if (!FillFieldSet(stmt, fields, record.m_types, record.m_values, record.m_blobs,
                                            record.m_spare.texts,
                                            [](std::size_t i, std::uint16_t) { return static_cast<int>(i) + 1; }, why))
                              return false;
                          record.m_row = stmt.ColumnInt(0);
                          record.m_sourceTable = s.path;
                          return true;
                      });
}

DbResult DbCursor::Read(DbRecord* record, DbLockType lock)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (const DbResult r = FailOffRow(s))
        return r;
    // The current record from a statement's row; false with why when a value
    // does not fit its field.
    auto fill = [&](DbStatement& stmt, int firstColumn, QString& why) {
        if (record->m_fields != s.catalog.fields)
            InitRecord(*record);
        if (!FillRecord(stmt, firstColumn, record->m_types, record->m_values, record->m_blobs,
                        record->m_spare.texts, record->m_rooms.data(), why))
            return false;
        record->m_unread.clear();
        record->m_row = s.row;
        if (record->m_sourceTable.constData() != s.path.constData())   // not already shared
            record->m_sourceTable = s.path;
        return true;
    };
    if (record && lock == DbLockType::None && s.scanOpen && s.idx == s.scanIdx && !s.setScan) {
        QString why;
        if (!fill(s.scanStmt, 1, why)) {
            s.EndScan();
            return s.Fail(kDbErrCorrupt, why);
        }
        return kDbOk;
    }
    if (record && lock == DbLockType::None && s.held && s.heldRow == s.row) {
        QString why;
        const bool ok = fill(*s.held, 1, why);
        s.EndScan();
        if (!ok)
            return s.Fail(kDbErrCorrupt, why);
        return kDbOk;
    }
    s.EndScan();
    bool lockedNow = false;
    if (lock != DbLockType::None && !DbLockFile::IsRecordRow(s.row))
        return s.Fail(kDbErrCorrupt, QStringLiteral("Record number %1 is out of range.").arg(s.row));
    if (lock != DbLockType::None && !s.recordLocks.count(s.row)) {
        if (!s.lock.IsOpen()
            || !s.lock.SetLock(DbLockFile::RecordByte(s.row), DbLockFile::Kind::Exclusive, &s.wait))
            return s.Fail(kDbErrRecLocked, QStringLiteral("Another user holds the record's lock."));
        s.recordLocks.insert(s.row);
        lockedNow = true;
    }
    if (!s.readStmt) {
        if (const int rc = s.conn.Prepare(s.readSql, s.readStmt); rc != SQLITE_OK) {
            if (lockedNow) {
                s.lock.SetLock(DbLockFile::RecordByte(s.row), DbLockFile::Kind::None);
                s.recordLocks.erase(s.row);
            }
            return s.FailSql(rc, "read");
        }
    }
    DbStatement* stmt = &s.readStmt;
    stmt->BindInt(1, s.row);
    const int rc = stmt->Step();
    if (rc != SQLITE_ROW) {
        stmt->Reset();
        if (lockedNow) {
            s.lock.SetLock(DbLockFile::RecordByte(s.row), DbLockFile::Kind::None);
            s.recordLocks.erase(s.row);
        }
        if (rc == SQLITE_DONE)
            return s.Fail(kDbErrKeyOrRecDeleted);
        return s.FailSql(rc, "read");
    }
    if (record) {
        QString why;
        const bool ok = fill(*stmt, 0, why);
        sqlite3_reset(stmt->get());
        if (!ok)
            return s.Fail(kDbErrCorrupt, why);
    } else {
        stmt->Reset();
    }
    return kDbOk;
}

DbResult DbCursor::ReadFields(DbRecord& record, const DbFieldSet& fields)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (const DbResult r = FailOffRow(s))
        return r;
    if (record.m_fields != s.catalog.fields)
        InitRecord(record);
    const std::vector<DbFieldDesc>& descs = *s.catalog.fields;
    // The set's fields from a row of every column (the scan's, a key
    // search's: the rowid first) or of the set's own columns.
    auto fill = [&](DbStatement& stmt, bool everyColumn, QString& why) {
        MarkUnread(fields, record.m_unread, record.m_values, record.m_blobs, record.m_spare.texts);
        const bool ok = everyColumn
                            ? FillFieldSet(stmt, fields, record.m_types, record.m_values, record.m_blobs, record.m_spare.texts,
                                           [](std::size_t, std::uint16_t f) { return static_cast<int>(f); }, why)
                            : FillFieldSet(stmt, fields, record.m_types, record.m_values, record.m_blobs, record.m_spare.texts,
                                           [](std::size_t i, std::uint16_t) { return static_cast<int>(i); }, why);
        if (!ok)
            return false;
        record.m_row = s.row;
        if (record.m_sourceTable.constData() != s.path.constData())
            record.m_sourceTable = s.path;
        return true;
    };
    // From a statement of the set's own columns: the rowid, then the set's
    // i-th field in column i + 1.
    auto fillOwn = [&](DbStatement& stmt, QString& why) {
        MarkUnread(fields, record.m_unread, record.m_values, record.m_blobs, record.m_spare.texts);
        if (!FillFieldSet(stmt, fields, record.m_types, record.m_values, record.m_blobs, record.m_spare.texts,
                          [](std::size_t i, std::uint16_t) { return static_cast<int>(i) + 1; }, why))
            return false;
        record.m_row = s.row;
        if (record.m_sourceTable.constData() != s.path.constData())
            record.m_sourceTable = s.path;
        return true;
    };
    // The scan's row: a scan of the set's own columns serves from the first
    // record on; a scan of every column met on the first record gives way to
    // one (the rows after it then cost the set's columns alone), met later
    // it serves as it is.
    if (s.scanOpen && s.idx == s.scanIdx && s.scanIdx == 0 && !s.inTransaction
        && !(s.setScan && s.setScanFields == fields))
        s.SwitchScan(fields);
    if (s.scanOpen && s.idx == s.scanIdx && (!s.setScan || s.setScanFields == fields)) {
        QString why;
        const bool ok = s.setScan ? fillOwn(*s.setScan, why) : fill(s.scanStmt, true, why);
        if (!ok) {
            s.EndScan();
            return s.Fail(kDbErrCorrupt, why);
        }
        return kDbOk;
    }
    if (s.held && s.heldRow == s.row) {
        QString why;
        const bool ok = fill(*s.held, true, why);
        s.EndScan();
        if (!ok)
            return s.Fail(kDbErrCorrupt, why);
        return kDbOk;
    }
    s.EndScan();
    // The set's lookup by rowid, kept on the connection; the last few sets at hand.
    DbStatement* stmt = nullptr;
    for (const State::FieldSetRead& kept : s.fieldSetReads)
        if (kept.fields == fields)
            stmt = kept.stmt;
    if (!stmt) {
        stmt = s.conn.Cached("SELECT " + FieldSetColumns(fields, descs) + " FROM records WHERE rowid = ?");
        if (!stmt)
            return s.FailSql(s.conn.LastCode(), "read");
        if (s.fieldSetReads.size() >= State::kFieldSetReads)
            s.fieldSetReads.erase(s.fieldSetReads.begin());
        s.fieldSetReads.push_back({fields, stmt});
    }
    stmt->BindInt(1, s.row);
    const int rc = stmt->Step();
    if (rc != SQLITE_ROW) {
        stmt->Reset();
        return rc == SQLITE_DONE ? s.Fail(kDbErrKeyOrRecDeleted) : s.FailSql(rc, "read");
    }
    QString why;
    const bool ok = fillOwn(*stmt, why);
    stmt->Reset();
    if (!ok)
        return s.Fail(kDbErrCorrupt, why);
    return kDbOk;
}

DbResult DbCursor::ReadRest(DbRecord& record)
{
    CHECK_OPEN_KEEPING_SCAN();
    State& s = *m_state;
    if (record.IsWhole())
        return kDbOk;
    if (record.m_fields != s.catalog.fields || record.m_row == 0 || record.m_sourceTable != s.path)
        return s.Fail(kDbErrInvalidParam, QStringLiteral("The record was not read from this table."));
    if (!s.readStmt) {
        if (const int rc = s.conn.Prepare(s.readSql, s.readStmt); rc != SQLITE_OK)
            return s.FailSql(rc, "read");
    }
    DbStatement& stmt = s.readStmt;
    stmt.BindInt(1, record.m_row);
    const int rc = stmt.Step();
    if (rc != SQLITE_ROW) {
        stmt.Reset();
        return rc == SQLITE_DONE ? s.Fail(kDbErrKeyOrRecDeleted) : s.FailSql(rc, "read");
    }
    const std::vector<DbFieldDesc>& descs = *s.catalog.fields;
    std::vector<QString>& spare = record.m_spare.texts;
    if (spare.size() != descs.size())
        spare.resize(descs.size());
    QString why;
    bool ok = true;
    for (std::size_t i = 0; ok && i < descs.size(); ++i)
        if (record.m_unread[i] && !FillValue(stmt.ColumnValue(static_cast<int>(i)), descs[i].type, record.m_values[i],
                                             record.m_blobs[i], spare[i])) {
            why = WrongTypeWhy(static_cast<std::uint16_t>(i + 1));
            ok = false;
        }
    stmt.Reset();
    if (!ok)
        return s.Fail(kDbErrCorrupt, why);
    record.m_unread.clear();
    return kDbOk;
}

DbResult DbCursor::ReadInt(std::uint16_t field, std::int32_t& value, bool& blank)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (const DbResult r = FailOffRow(s))
        return r;
    if (field < 1 || field > s.catalog.fields->size())
        return s.Fail(kDbErrInvalidField);
    if (s.scanOpen && s.idx == s.scanIdx) {
        // The scan's row: the rowid, then every field in order, or a field
        // set's fields in order.
        int column = field;
        if (s.setScan) {
            const std::vector<std::uint16_t>& set = s.setScanFields.Fields();
            const auto at = std::find(set.begin(), set.end(), field);
            column = at == set.end() ? -1 : static_cast<int>(at - set.begin()) + 1;
        }
        if (column > 0) {
            DbStatement& scan = s.Scan();
            blank = scan.ColumnType(column) == SQLITE_NULL;
            value = blank ? 0 : static_cast<std::int32_t>(scan.ColumnInt(column));
            return kDbOk;
        }
    }
    DbStatement* stmt = s.conn.Cached("SELECT " + DbCatalog::ColumnName(field) + " FROM records WHERE rowid = ?");
    if (!stmt)
        return s.FailSql(s.conn.LastCode(), "read");
    stmt->BindInt(1, s.row);
    const int rc = stmt->Step();
    if (rc != SQLITE_ROW) {
        stmt->Reset();
        return rc == SQLITE_DONE ? s.Fail(kDbErrKeyOrRecDeleted) : s.FailSql(rc, "read");
    }
    blank = stmt->ColumnType(0) == SQLITE_NULL;
    value = blank ? 0 : static_cast<std::int32_t>(stmt->ColumnInt(0));
    stmt->Reset();
    return kDbOk;
}

DbResult DbCursor::GetRecordCount(std::int32_t& count)
{
    CHECK_OPEN_KEEPING_SCAN();
    if (DbResult r = m_state->EnsureSnapshot())
        return r;
    count = m_state->total;
    return kDbOk;
}

DbResult DbCursor::GetSeqNo(std::int32_t& seqNo)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (DbResult r = s.EnsureIndex())
        return r;
    if (s.pos != Pos::Row)
        return s.Fail(kDbErrNoCurrRec);
    seqNo = s.idx + 1;
    return kDbOk;
}

DbResult DbCursor::GoToSeqNo(std::int32_t seqNo)
{
    CHECK_OPEN_KEEPING_SCAN();
    State& s = *m_state;
    // Row numbers read one after the other from the first (a screen filled
    // row by row) go on with the scan as Next does: one statement and one
    // read transaction for them all instead of a lookup each.
    const bool follows = (s.scanOpen && !s.held && s.pos == Pos::Row && s.idx == s.scanIdx && seqNo == s.scanIdx + 2)
                         || (s.scanPrimed && seqNo == 1);
    if (!follows)
        s.EndScan();
    s.ApplyPending();
    if (DbResult r = s.EnsureSnapshot())
        return r;
    for (bool renewed = true; renewed;) {
        if (seqNo < 1)
            return s.Fail(kDbErrBof);
        if (seqNo > s.total)
            return s.Fail(kDbErrEof);
        if (DbResult r = s.Reach(seqNo - 1, renewed))
            return r;
    }
    s.StandOn(seqNo - 1);
    s.lostRow = false;
    if (follows || seqNo == 1)
        s.StepScan();
    return kDbOk;
}

// Whether a record has this table's shape: the same fields, types and sizes
// (a record of another table of the same kind will do).
static bool SameShape(const DbCursor::State& s, const DbRecord& record)
{
    if (&record.Fields() == s.catalog.fields.get())
        return true;
    const std::vector<DbFieldDesc>& a = record.Fields();
    const std::vector<DbFieldDesc>& b = *s.catalog.fields;
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].subtype != b[i].subtype || a[i].size != b[i].size)
            return false;
    return true;
}

// --- Key searches ------------------------------------------------------------------

namespace {

using Value = std::variant<std::monostate, std::int32_t, double, QString>;

void BindValue(DbStatement& stmt, int i, const Value& v)
{
    if (const auto* n = std::get_if<std::int32_t>(&v))
        stmt.BindInt(i, *n);
    else if (const auto* d = std::get_if<double>(&v))
        stmt.BindDouble(i, *d);
    else if (const auto* t = std::get_if<QString>(&v))
        stmt.BindText(i, *t);
    else
        stmt.BindNull(i);
}

std::string KeyColumn(const DbCatalog::OrderColumn& c)
{
    return DbCatalog::ColumnName(c.field) + (c.fold ? " COLLATE tfold" : "");
}

}   // namespace

DbResult DbCursor::SetToKey(DbSearchCond cond, std::uint16_t keyFields, const DbRecord& key, DbKeyRead read)
{
    CHECK_OPEN();
    State& s = *m_state;
    const DbIndexDesc* index = s.catalog.Find(s.indexId);
    if (!index)
        return s.Fail(kDbErrNoSuchIndex, QStringLiteral("The cursor runs in insertion order."));
    if (keyFields < 1 || keyFields > index->fields.size() || !SameShape(s, key))
        return s.Fail(kDbErrInvalidParam, QStringLiteral("Key fields: %1").arg(keyFields));
    s.EndScan();
    const auto keyValue = [&](std::uint16_t level) -> const Value& {
        return key.m_values[s.orderColumns[level].field - 1];
    };
    // The condition's text depends on the condition, the number of key
    // fields, (past Equal) which of them are blank and what is read along:
    // made once per shape.
    std::uint32_t blankMask = 0;
    if (cond != DbSearchCond::Equal)
        for (std::uint16_t i = 0; i < keyFields; ++i)
            if (std::holds_alternative<std::monostate>(keyValue(i)))
                blankMask |= 1u << i;
    const bool bWithRecord = read == DbKeyRead::Record;
    const std::uint32_t shape = (bWithRecord ? 0u : 1u << 30) | (static_cast<std::uint32_t>(cond) << 24) |
                                (std::uint32_t{keyFields} << 16) | blankMask;
    State::SearchPlan& plan = s.searches[shape];
    if (!plan.stmt) {
        std::string where;
        std::vector<std::uint16_t> binds;   // the key level of each parameter
        if (cond == DbSearchCond::Equal) {
            for (std::uint16_t i = 0; i < keyFields; ++i) {
                where += (i ? " AND " : "") + KeyColumn(s.orderColumns[i]) + " IS ?";
                binds.push_back(i);
            }
        } else if (blankMask == 0) {
            // A row value compares level by level in the index's own order.
            std::string left, right;
            for (std::uint16_t i = 0; i < keyFields; ++i) {
                left += (i ? ", " : "") + DbCatalog::ColumnName(s.orderColumns[i].field);
                right += std::string(i ? ", " : "") + (s.orderColumns[i].fold ? "? COLLATE tfold" : "?");
                binds.push_back(i);
            }
            where = "(" + left + ") >= (" + right + ")";
        } else {
            // Blank sorts first and equals blank: spell the comparison out level
            // by level, "greater than blank" being "not blank".
            for (std::uint16_t level = 0; level <= keyFields; ++level) {
                std::string term;
                for (std::uint16_t j = 0; j < level && j < keyFields; ++j) {
                    term += (j ? " AND " : "") + KeyColumn(s.orderColumns[j]) + " IS ?";
                    binds.push_back(j);
                }
                if (level < keyFields) {
                    const std::string col = KeyColumn(s.orderColumns[level]);
                    term += std::string(level ? " AND " : "");
                    if (blankMask & (1u << level)) {
                        term += col + " IS NOT NULL";
                    } else {
                        term += col + " > ?";
                        binds.push_back(level);
                    }
                }
                where += (where.empty() ? "(" : " OR (") + term + ")";
            }
        }
        // The found row comes with every column, for the Read that follows;
        // the position alone is found in the index without the row.
        plan.stmt = s.conn.Cached("SELECT rowid" + (bWithRecord ? ", " + s.readColumns : std::string()) +
                                  " FROM records WHERE (" + where + ")" + s.FilterClause(true) + s.orderBy +
                                  " LIMIT 1");
        if (!plan.stmt) {
            s.searches.erase(shape);
            return s.FailSql(s.conn.LastCode(), "search");
        }
        plan.binds = std::move(binds);
    }
    DbStatement* const stmt = plan.stmt;
    stmt->Reset();
    for (std::size_t i = 0; i < plan.binds.size(); ++i)
        BindValue(*stmt, static_cast<int>(i + 1), keyValue(plan.binds[i]));
    s.BindFilter(*stmt);
    const int rc = stmt->Step();
    const std::int64_t found = rc == SQLITE_ROW ? stmt->ColumnInt(0) : 0;
    // In the search's own read transaction while its statement stands on the
    // row; one that ran to its end has ended that transaction.
    if (rc == SQLITE_ROW)
        s.NoteVersionInRead();
    else
        s.NoteVersion();
    if (found && bWithRecord)
        s.Hold(stmt, found);
    else
        stmt->Reset();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return s.FailSql(rc, "search");
    if (!found) {
        if (cond == DbSearchCond::Equal)
            return s.Fail(kDbErrRecNotFound);
        if (DbResult r = s.EnsureSnapshot())
            return r;
        s.StandAtEnd(Pos::Eof);
        s.lostRow = false;
        return kDbOk;
    }
    s.pos = Pos::Crack;
    s.row = found;
    s.idx = (!s.stale && s.posValid && s.pending.empty()) ? s.Find(found) : -1;
    s.lostRow = false;
    return kDbOk;
}

DbResult DbCursor::GoToTextKey(const QString& text)
{
    CHECK_OPEN();
    State& s = *m_state;
    const DbIndexDesc* index = s.catalog.Find(s.indexId);
    if (!index)
        return s.Fail(kDbErrNoSuchIndex, QStringLiteral("The cursor runs in insertion order."));
    const DbCatalog::OrderColumn first = s.orderColumns[0];
    if (s.catalog.Field(first.field).type != kDbFldText)
        return s.Fail(kDbErrFieldType, QStringLiteral("The index's first field is not text."));
    s.EndScan();
    if (text.isEmpty()) {
        s.NoteVersion();
        if (DbResult r = s.EnsureSnapshot())
            return r;
        if (s.total == 0)
            return s.Fail(kDbErrRecNotFound);
        s.StandOn(0);
        s.lostRow = false;
        return kDbOk;
    }
    const std::string col = DbCatalog::ColumnName(first.field);
    DbStatement* stmt = s.conn.Cached("SELECT rowid, " + s.readColumns + " FROM records WHERE " + col + " >= ?" +
                                      (first.fold ? " COLLATE tfold" : "") + s.FilterClause(true) + s.orderBy +
                                      " LIMIT 1");
    if (!stmt)
        return s.FailSql(s.conn.LastCode(), "search");
    stmt->BindText(1, text);
    s.BindFilter(*stmt);
    const int rc = stmt->Step();
    std::int64_t found = 0;
    if (rc == SQLITE_ROW) {
        // Columns follow rowid in field order.
        const QString value = stmt->ColumnText(first.field);
        const bool match = first.fold ? DbFold(value).startsWith(DbFold(text)) : value.startsWith(text);
        if (match)
            found = stmt->ColumnInt(0);
    }
    s.NoteVersion();
    if (found)
        s.Hold(stmt, found);
    else
        stmt->Reset();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return s.FailSql(rc, "search");
    if (!found)
        return s.Fail(kDbErrRecNotFound);
    s.pos = Pos::Row;
    s.row = found;
    s.idx = (!s.stale && s.posValid && s.pending.empty()) ? s.Find(found) : -1;
    s.lostRow = false;
    return kDbOk;
}

DbResult DbCursor::SwitchIndex(std::uint16_t indexId, bool keepRecord)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (indexId != kDbPrimaryIndexId && !s.catalog.Find(indexId)) {
        // Perhaps another cursor added it since this one opened.
        DbCatalog fresh;
        QString why;
        if (DbResult r = fresh.Load(s.conn, why))
            return s.Fail(r, why);
        if (!fresh.Find(indexId))
            return s.Fail(kDbErrNoSuchIndex, QStringLiteral("Index: %1").arg(indexId));
        fresh.fields = s.catalog.fields;   // records already bound keep their shape
        s.catalog = std::move(fresh);
    }
    s.Sync();
    const bool keep = keepRecord && s.pos == Pos::Row;
    if (DbResult r = s.SetIndex(indexId))
        return r;
    s.stale = true;
    if (keep) {
        s.idx = -1;
    } else {
        s.StandAtEnd(Pos::Bof);
    }
    s.lostRow = false;
    return s.Rebuild();
}

// --- Writes ------------------------------------------------------------------------

namespace {

// Whether a stored column holds the same value as the buffer.
bool SameValue(DbStatement& stmt, int col, const Value& v)
{
    const int type = stmt.ColumnType(col);
    if (std::holds_alternative<std::monostate>(v))
        return type == SQLITE_NULL;
    if (const auto* n = std::get_if<std::int32_t>(&v))
        return type == SQLITE_INTEGER && stmt.ColumnInt(col) == *n;
    if (const auto* d = std::get_if<double>(&v))
        return (type == SQLITE_FLOAT || type == SQLITE_INTEGER) && stmt.ColumnDouble(col) == *d;
    return type == SQLITE_TEXT && stmt.ColumnText(col) == std::get<QString>(v);
}

}   // namespace

static DbResult CheckWritable(DbCursor::State& s, const DbRecord* record)
{
    if (s.mode == DbOpenMode::ReadOnly)
        return s.Fail(kDbErrReadOnly);
    if (record && !SameShape(s, *record))
        return s.Fail(kDbErrInvalidParam, QStringLiteral("The record belongs to a table of other fields."));
    // A field left unread is blank in the buffer, which is no value of the row.
    if (record && !record->IsWhole())
        return s.Fail(kDbErrInvalidParam, QStringLiteral("The record was read in part."));
    return kDbOk;
}

// A blank primary key field equals a blank one, which the UNIQUE index does
// not see: ask for such a twin. kDbOk when there is none.
static DbResult CheckBlankKeyTwin(DbCursor::State& s, const DbRecord& record, std::int64_t exceptRow,
                                  const std::vector<std::variant<std::monostate, std::int32_t, double, QString>>& values)
{
    const DbIndexDesc* primary = s.catalog.Primary();
    if (!primary)
        return kDbOk;
    bool anyBlank = false;
    for (std::uint16_t f : primary->fields)
        anyBlank = anyBlank || std::holds_alternative<std::monostate>(values[f - 1]);
    if (!anyBlank)
        return kDbOk;
    std::string where;
    for (std::uint16_t f : primary->fields)
        where += (where.empty() ? "" : " AND ") + DbCatalog::ColumnName(f) + " IS ?";
    DbStatement* stmt = s.conn.Cached("SELECT 1 FROM records WHERE " + where + " AND rowid <> ? LIMIT 1");
    if (!stmt)
        return s.FailSql(s.conn.LastCode(), "key check");
    int i = 1;
    for (std::uint16_t f : primary->fields)
        BindValue(*stmt, i++, values[f - 1]);
    stmt->BindInt(i, exceptRow);
    const int rc = stmt->Step();
    stmt->Reset();
    if (rc == SQLITE_ROW)
        return s.Fail(kDbErrKeyViol);
    if (rc != SQLITE_DONE)
        return s.FailSql(rc, "key check");
    (void)record;
    return kDbOk;
}

// Fetches a BLOB of the record's row that the buffer has not read yet.
static DbResult FetchBlob(DbCursor::State& s, DbRecord::Blob& blob, std::uint16_t field, std::int64_t row,
                          const QString& table)
{
    if (blob.fetched)
        return kDbOk;
    if (row == 0)
        return s.Fail(kDbErrBlobNotLoaded, QStringLiteral("Field %1").arg(field));
    // A record copied from another table with the same fields fetches from
    // that table, through a connection of its own.
    DbConnection other;
    DbConnection* conn = &s.conn;
    if (table != s.path) {
        if (!s.engine || s.engine->OpenConnection(other, table, true, s.wait) != SQLITE_OK)
            return s.Fail(kDbErrBlobNotLoaded, QStringLiteral("Field %1 of %2").arg(field).arg(table));
        conn = &other;
    }
    DbStatement* stmt = conn->Cached("SELECT " + DbCatalog::ColumnName(field) + " FROM records WHERE rowid = ?");
    if (!stmt)
        return s.Fail(kDbErrBlobNotLoaded, QStringLiteral("Field %1 of %2").arg(field).arg(table));
    stmt->BindInt(1, row);
    const int rc = stmt->Step();
    if (rc == SQLITE_ROW) {
        const int type = stmt->ColumnType(0);
        blob.bytes = type == SQLITE_NULL ? QByteArray() : stmt->ColumnBlob(0);
        blob.fetched = true;
        blob.storedSize = 0;
    }
    stmt->Reset();
    if (rc == SQLITE_DONE)
        return s.Fail(kDbErrBlobNotLoaded, QStringLiteral("Field %1").arg(field));
    if (rc != SQLITE_ROW)
        return s.FailSql(rc, "read BLOB");
    return kDbOk;
}

DbResult DbCursor::Append(DbRecord& record)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (DbResult r = CheckWritable(s, &record))
        return r;
    // Inside a transaction nobody else commits: its beginning looked.
    s.EndScan();
    if (!s.inTransaction)
        s.NoteVersion();
    WriteGuard guard(s);
    if (DbResult r = guard.Take(0))
        return r;
    const auto& fields = *s.catalog.fields;
    const std::vector<std::uint16_t>& blobFields = s.catalog.BlobFields();
    for (std::uint16_t f : blobFields)
        if (DbResult r = FetchBlob(s, record.m_blobs[f - 1], f, record.m_row, record.m_sourceTable))
            return r;

    WriteScope scope(s);
    const DbIndexDesc* primary = s.catalog.Primary();
    bool needsCheck = false;
    if (primary)
        for (std::uint16_t f : primary->fields)
            needsCheck = needsCheck || std::holds_alternative<std::monostate>(record.m_values[f - 1]);
    if (needsCheck) {
        if (int rc = scope.Begin(); rc != SQLITE_OK)
            return s.FailSql(rc, "append");
        if (DbResult r = CheckBlankKeyTwin(s, record, 0, record.m_values))
            return r;
    }
    if (!s.insertStmt) {
        // OR FAIL: a single row undoes nothing on a violation, and with the
        // count's trigger a plain INSERT would keep a statement journal
        // (every page it touches copied once more) inside each transaction.
        std::string sql = "INSERT OR FAIL INTO records VALUES(";
        for (std::size_t i = 0; i < fields.size(); ++i)
            sql += i ? ", ?" : "?";
        sql += ")";
        if (int rc = s.conn.Prepare(sql, s.insertStmt); rc != SQLITE_OK)
            return s.FailSql(rc, "append");
    }
    DbStatement* stmt = &s.insertStmt;
    // Field i + 1 is parameter i + 1. One dispatch a field, on what its slot
    // holds: a BLOB field's slot is always blank, so the record's own types
    // (of this shape, checked above) are asked only of a blank slot.
    const std::uint16_t* const types = record.m_types.data();
    const DbRecord::Value* const values = record.m_values.data();
    const int count = static_cast<int>(record.m_types.size());
    static_assert(std::is_same_v<std::variant_alternative_t<1, DbRecord::Value>, std::int32_t>
                  && std::is_same_v<std::variant_alternative_t<2, DbRecord::Value>, double>
                  && std::is_same_v<std::variant_alternative_t<3, DbRecord::Value>, QString>);
    for (int i = 0; i < count; ++i) {
        const DbRecord::Value& v = values[i];
        switch (v.index()) {
        case 1: stmt->BindInt(i + 1, *std::get_if<std::int32_t>(&v)); break;
        case 2: stmt->BindDouble(i + 1, *std::get_if<double>(&v)); break;
        case 3: {
            // BindText with its encode inline: no call a text.
            const QString& text = *std::get_if<QString>(&v);
            char* const begin = stmt->TextRoom(i + 1, text.size());
            stmt->BindStaticText(i + 1, begin, static_cast<int>(DbEncodeUtf8(text, begin) - begin));
            break;
        }
        default:
            if (types[i] == kDbFldBlob)
                stmt->BindBlob(i + 1, record.m_blobs[static_cast<std::size_t>(i)].bytes);
            else
                stmt->BindNull(i + 1);
            break;
        }
    }
    int rc = stmt->Step();
    sqlite3_reset(stmt->get());
    if (rc != SQLITE_DONE)
        return s.FailSql(rc, "append");
    if (needsCheck)
        if ((rc = scope.Finish(true)) != SQLITE_OK)
            return s.FailSql(rc, "append");
    const std::int64_t newRow = s.conn.LastInsertRow();
    record.m_row = newRow;
    if (record.m_sourceTable.constData() != s.path.constData())   // not already shared
        record.m_sourceTable = s.path;
    for (std::uint16_t f : blobFields)
        record.m_blobs[f - 1].dirty = false;

    s.pos = Pos::Row;
    s.row = newRow;
    s.lostRow = false;
    if (s.orderColumns.empty() && !s.stale && s.whole && (s.order.empty() || newRow > s.order.back())) {
        // Insertion order: the new record is the last one.
        s.order.push_back(newRow);
        s.total = static_cast<std::int32_t>(s.order.size());
        s.posValid = false;
        s.idx = static_cast<std::int32_t>(s.order.size() - 1);
        return kDbOk;
    }
    s.idx = -1;
    std::int64_t before = 0;
    // A transaction of many appends reads the order again once at need
    // rather than placing them one by one (a search each).
    const bool few = !s.inTransaction || s.pending.size() < std::max<std::size_t>(16, s.order.size() / 16);
    if (!s.orderColumns.empty() && !s.stale && few && s.filterSql.empty()
        && s.PlaceAppended(record, newRow, before)) {
        s.pending.push_back({newRow, before});
        ++s.total;
    } else {
        s.stale = true;
    }
    return kDbOk;
}

bool DbCursor::State::PlaceAppended(const DbRecord& record, std::int64_t newRow, std::int64_t& before)
{
    // The first row after it in the order: a row value compares level by
    // level as the index orders, the rowid last; with no blank in it, a
    // stored blank (which sorts first) never compares greater.
    std::string left, right;
    for (const DbCatalog::OrderColumn& c : orderColumns) {
        if (std::holds_alternative<std::monostate>(record.m_values[c.field - 1]))
            return false;
        left += DbCatalog::ColumnName(c.field) + ", ";
        right += c.fold ? "? COLLATE tfold, " : "?, ";
    }
    DbStatement* stmt = conn.Cached("SELECT rowid FROM records WHERE (" + left + "rowid) > (" + right + "?)" + orderBy +
                                    " LIMIT 1");
    if (!stmt)
        return false;
    int i = 1;
    for (const DbCatalog::OrderColumn& c : orderColumns)
        BindValue(*stmt, i++, record.m_values[c.field - 1]);
    stmt->BindInt(i, newRow);
    const int rc = stmt->Step();
    before = rc == SQLITE_ROW ? stmt->ColumnInt(0) : 0;
    stmt->Reset();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return false;
    // Nobody else wrote since the snapshot: the order is it plus this row.
    return DataVersion() == knownVersion;
}

DbResult DbCursor::Modify(DbRecord& record)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (DbResult r = CheckWritable(s, &record))
        return r;
    if (s.pos == Pos::Crack)
        return s.Fail(s.lostRow ? kDbErrKeyOrRecDeleted : kDbErrNoCurrRec);
    if (s.pos != Pos::Row)
        return s.Fail(kDbErrNoCurrRec);
    s.Sync();
    const std::int64_t row = s.row;
    WriteGuard guard(s);
    if (DbResult r = guard.Take(row))
        return r;
    WriteScope scope(s);
    if (int rc = scope.Begin(); rc != SQLITE_OK)
        return s.FailSql(rc, "modify");

    // The stored values of the ordering fields: whether the record exists,
    // and whether it moves in this cursor's order.
    std::string cols = "1";
    for (const DbCatalog::OrderColumn& c : s.orderColumns)
        cols += ", " + DbCatalog::ColumnName(c.field);
    DbStatement* old = s.conn.Cached("SELECT " + cols + " FROM records WHERE rowid = ?");
    if (!old)
        return s.FailSql(s.conn.LastCode(), "modify");
    old->BindInt(1, row);
    int rc = old->Step();
    if (rc == SQLITE_DONE) {
        old->Reset();
        return s.Fail(kDbErrKeyOrRecDeleted);
    }
    if (rc != SQLITE_ROW) {
        old->Reset();
        return s.FailSql(rc, "modify");
    }
    bool moves = false;
    bool tieMoves = false;    // a change behind a unique key's own columns
    bool blankKey = false;    // the unique key is blank, before or after
    for (std::size_t i = 0; i < s.orderColumns.size(); ++i) {
        const Value& value = record.m_values[s.orderColumns[i].field - 1];
        const bool changed = !SameValue(*old, static_cast<int>(i + 1), value);
        if (s.uniqueKeyColumns == 0 || i < s.uniqueKeyColumns)
            moves = moves || changed;
        else
            tieMoves = tieMoves || changed;
        if (i < s.uniqueKeyColumns
            && (std::holds_alternative<std::monostate>(value) || old->ColumnType(static_cast<int>(i + 1)) == SQLITE_NULL))
            blankKey = true;
    }
    moves = moves || (tieMoves && blankKey);
    old->Reset();

    if (DbResult r = CheckBlankKeyTwin(s, record, row, record.m_values))
        return r;
    const auto& fields = *s.catalog.fields;
    std::string sql = "UPDATE records SET ";
    bool firstCol = true;
    for (const DbFieldDesc& f : fields) {
        if (f.type == kDbFldBlob)
            continue;
        sql += (firstCol ? "" : ", ") + DbCatalog::ColumnName(f.number) + " = ?" + std::to_string(f.number);
        firstCol = false;
    }
    const int rowParam = static_cast<int>(fields.size()) + 1;
    if (!firstCol) {
        sql += " WHERE rowid = ?" + std::to_string(rowParam);
        DbStatement* update = s.conn.Cached(sql);
        if (!update)
            return s.FailSql(s.conn.LastCode(), "modify");
        for (const DbFieldDesc& f : fields)
            if (f.type != kDbFldBlob)
                BindValue(*update, f.number, record.m_values[f.number - 1]);
        update->BindInt(rowParam, row);
        rc = update->Step();
        update->Reset();
        if (rc != SQLITE_DONE)
            return s.FailSql(rc, "modify");
    }
    for (const DbFieldDesc& f : fields) {
        DbRecord::Blob& blob = record.m_blobs[f.number - 1];
        if (f.type != kDbFldBlob || !blob.fetched || !blob.dirty)
            continue;
        DbStatement* update = s.conn.Cached("UPDATE records SET " + DbCatalog::ColumnName(f.number) + " = ? WHERE rowid = ?");
        if (!update)
            return s.FailSql(s.conn.LastCode(), "modify");
        update->BindBlob(1, blob.bytes);
        update->BindInt(2, row);
        rc = update->Step();
        update->Reset();
        if (rc != SQLITE_DONE)
            return s.FailSql(rc, "modify");
    }
    if ((rc = scope.Finish(true)) != SQLITE_OK)
        return s.FailSql(rc, "modify");
    record.m_row = row;
    record.m_sourceTable = s.path;
    for (DbRecord::Blob& blob : record.m_blobs)
        blob.dirty = false;
    // Under a filter any change may take the record out of the rows.
    if (moves || !s.filterSql.empty()) {
        s.stale = true;
        s.idx = -1;
    }
    return kDbOk;
}

DbResult DbCursor::Delete()
{
    CHECK_OPEN();
    State& s = *m_state;
    if (DbResult r = CheckWritable(s, nullptr))
        return r;
    s.Sync();
    if (DbResult r = s.EnsureIndex())
        return r;
    if (s.pos == Pos::Crack)
        return s.Fail(s.lostRow ? kDbErrKeyOrRecDeleted : kDbErrNoCurrRec);
    if (s.pos != Pos::Row)
        return s.Fail(kDbErrNoCurrRec);
    if (static_cast<std::size_t>(s.idx) + 1 >= s.order.size() && !s.whole) {
        // The crack left behind needs the record after this one.
        bool renewed = false;
        if (DbResult r = s.LoadWhole(renewed))
            return r;
        if (s.pos != Pos::Row)
            return s.Fail(s.lostRow ? kDbErrKeyOrRecDeleted : kDbErrNoCurrRec);
    }
    const std::int64_t row = s.row;
    {
        WriteGuard guard(s);
        if (DbResult r = guard.Take(row))
            return r;
        DbStatement* stmt = s.conn.Cached("DELETE FROM records WHERE rowid = ?");
        if (!stmt)
            return s.FailSql(s.conn.LastCode(), "delete");
        stmt->BindInt(1, row);
        const int rc = stmt->Step();
        stmt->Reset();
        if (rc != SQLITE_DONE)
            return s.FailSql(rc, "delete");
        if (sqlite3_changes(s.conn.get()) == 0)
            return s.Fail(kDbErrKeyOrRecDeleted);
    }
    if (s.recordLocks.erase(row))
        s.lock.SetLock(DbLockFile::RecordByte(row), DbLockFile::Kind::None);
    s.order.erase(s.order.begin() + s.idx);
    --s.total;
    s.posValid = false;
    s.pos = Pos::Crack;
    s.row = s.idx < static_cast<std::int32_t>(s.order.size()) ? s.order[s.idx] : 0;
    s.lostRow = false;
    return kDbOk;
}

DbResult DbCursor::DeleteByValues(std::uint16_t field, const std::vector<std::int32_t>& values,
                                  std::vector<std::int32_t>& deleted)
{
    CHECK_OPEN();
    State& s = *m_state;
    deleted.clear();
    if (DbResult r = CheckWritable(s, nullptr))
        return r;
    if (field < 1 || field > s.catalog.fields->size())
        return s.Fail(kDbErrInvalidField);
    if (!DbIsIntType((*s.catalog.fields)[field - 1].type))
        return s.Fail(kDbErrFieldType);
    s.Sync();
    s.ApplyPending();   // an append's place may name a record that goes
    DbStatement* find = s.conn.Cached("SELECT rowid FROM records WHERE " + DbCatalog::ColumnName(field) + " = ?");
    if (!find)
        return s.FailSql(s.conn.LastCode(), "delete");
    DbStatement* drop = s.conn.Cached("DELETE FROM records WHERE rowid = ?");
    if (!drop)
        return s.FailSql(s.conn.LastCode(), "delete");
    WriteScope scope(s);
    if (int rc = scope.Begin(); rc != SQLITE_OK)
        return s.FailSql(rc, "delete");
    DbResult result = kDbOk;
    bool bAny = false;
    std::vector<std::int64_t> rows;
    for (const std::int32_t value : values) {
        // A value's rows are read whole before any of them goes: a statement
        // stepping over rows its own connection deletes reads undefined rows.
        rows.clear();
        find->BindInt(1, value);
        int rc;
        while ((rc = find->Step()) == SQLITE_ROW)
            rows.push_back(find->ColumnInt(0));
        find->Reset();
        if (rc != SQLITE_DONE) {
            result = s.FailSql(rc, "delete");
            break;
        }
        bool bValue = false;
        for (const std::int64_t row : rows) {
            WriteGuard guard(s);
            if ((result = guard.Take(row)) != kDbOk)
                break;
            drop->BindInt(1, row);
            rc = drop->Step();
            drop->Reset();
            if (rc != SQLITE_DONE) {
                result = s.FailSql(rc, "delete");
                break;
            }
            if (s.recordLocks.erase(row))
                s.lock.SetLock(DbLockFile::RecordByte(row), DbLockFile::Kind::None);
            bValue = true;
        }
        if (bValue)
            deleted.push_back(value);
        bAny = bAny || bValue;
        if (result != kDbOk)
            break;
    }
    // What went before a failure stays gone, as it would one Delete at a time.
    const int finished = scope.Finish(true);
    if (finished != SQLITE_OK) {
        deleted.clear();
        if (result == kDbOk)
            result = s.FailSql(finished, "delete");
    }
    if (bAny) {
        // The order is read again by the next move rather than mended here.
        s.stale = true;
        s.posValid = false;
        s.StandAtEnd(Pos::Bof);
    }
    return result;
}

void DbCursor::State::EndRead()
{
    if (!inRead)
        return;
    EndScan();   // no statement of it left running
    inRead = false;
    (void)conn.Exec("COMMIT");   // a read's end: nothing to lose
}

void DbCursor::BeginRead()
{
    const DbWaitDeadline::Call waitCall(m_state->wait);
    State& s = *m_state;
    if (!s.open || s.inRead || s.inTransaction || !s.engine->options.useWal)
        return;
    s.EndScan();   // a deferred BEGIN: the read begins at the next statement
    s.inRead = s.conn.Exec("BEGIN") == SQLITE_OK;
}

void DbCursor::EndRead()
{
    m_state->EndRead();
}

DbResult DbCursor::BeginTransaction()
{
    CHECK_OPEN();
    State& s = *m_state;
    s.EndScan();
    if (s.inTransaction)
        return s.Fail(kDbErrTransaction, QStringLiteral("A transaction is already open."));
    s.EndRead();
    if (int rc = s.conn.Exec("BEGIN IMMEDIATE"); rc != SQLITE_OK)
        return s.FailSql(rc, "begin transaction");
    s.inTransaction = true;
    s.NoteVersion();   // the last change anyone else can make until the end
    return kDbOk;
}

static void EndTransaction(DbCursor::State& s)
{
    s.inTransaction = false;
    if (s.transactionGuard) {
        s.transactionGuard = false;
        s.lock.SetLock(DbLockFile::kTableByte, s.TableLockKind());
    }
}

DbResult DbCursor::CommitTransaction()
{
    CHECK_OPEN();
    State& s = *m_state;
    s.EndScan();
    if (!s.inTransaction)
        return s.Fail(kDbErrTransaction, QStringLiteral("No transaction is open."));
    if (int rc = s.conn.Exec("COMMIT"); rc != SQLITE_OK) {
        const DbResult r = s.FailSql(rc, "commit");
        if (sqlite3_get_autocommit(s.conn.get())) {
            EndTransaction(s);
            s.stale = true;   // rolled back: the appends placed in the order are gone
        }
        return r;
    }
    EndTransaction(s);
    return kDbOk;
}

DbResult DbCursor::RollbackTransaction()
{
    CHECK_OPEN();
    State& s = *m_state;
    s.EndScan();
    if (!s.inTransaction)
        return s.Fail(kDbErrTransaction, QStringLiteral("No transaction is open."));
    const int rc = s.conn.Exec("ROLLBACK");
    EndTransaction(s);
    s.stale = true;
    s.idx = -1;
    if (rc != SQLITE_OK)
        return s.FailSql(rc, "rollback");
    return kDbOk;
}

DbResult DbCursor::Flush()
{
    CHECK_OPEN();
    State& s = *m_state;
    s.EndScan();
    s.EndRead();   // the checkpoint goes past what the read held
    if (s.inTransaction || !s.engine->options.useWal || s.mode == DbOpenMode::ReadOnly)
        return kDbOk;
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(s.conn.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK)
        return s.FailSql(rc, "flush");
    // Frames another reader still needs stay in the log, which a passive
    // checkpoint then does not sync: the records are not yet on disk.
    if (copiedFrames < logFrames)
        return s.Fail(kDbErrBusy, QStringLiteral("Another user is reading the table."));
    return kDbOk;
}

DbResult DbCursor::Refresh()
{
    CHECK_OPEN();
    State& s = *m_state;
    s.Sync();
    return s.EnsureSnapshot();
}

DbResult DbCursor::HasChanged(bool& changed)
{
    CHECK_OPEN();
    State& s = *m_state;
    s.EndScan();
    const std::int64_t v = s.DataVersion();
    changed = v != s.seenVersion;
    s.seenVersion = v;
    return kDbOk;
}

DbResult DbCursor::GetChangeStamp(DbChangeStamp& stamp)
{
    CHECK_OPEN();
    State& s = *m_state;
    // An open scan's read transaction would answer the version it began with.
    s.EndScan();
    stamp.open = s.openSerial;
    stamp.others = s.DataVersion();
    stamp.own = sqlite3_total_changes64(s.conn.get());
    stamp.order = s.orderSets;
    return stamp.others < 0 ? s.Fail(kDbErrInternal, QStringLiteral("data_version")) : kDbOk;
}

// --- Locks ---------------------------------------------------------------------------

DbResult DbCursor::LockTable(DbLockType type)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (type == DbLockType::None)
        return s.Fail(kDbErrInvalidParam, QStringLiteral("Lock type 0"));
    const DbLockFile::Kind before = s.TableLockKind();
    int& count = type == DbLockType::Write ? s.writeLocks : s.readLocks;
    ++count;
    const DbLockFile::Kind wanted = s.TableLockKind();
    if (wanted == before)
        return kDbOk;
    if (!s.lock.SetLock(DbLockFile::kTableByte, wanted, &s.wait)) {
        --count;
        return s.Fail(kDbErrTableLocked, type == DbLockType::Write ? QStringLiteral("Write lock")
                                                                     : QStringLiteral("Read lock"));
    }
    return kDbOk;
}

DbResult DbCursor::UnlockTable(DbLockType type)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (type == DbLockType::None)
        return s.Fail(kDbErrInvalidParam, QStringLiteral("Lock type 0"));
    int& count = type == DbLockType::Write ? s.writeLocks : s.readLocks;
    if (count == 0)
        return s.Fail(kDbErrNotLocked);
    if (--count > 0)
        return kDbOk;
    if (!s.lock.SetLock(DbLockFile::kTableByte, s.TableLockKind()))
        return s.Fail(kDbErrInternal, QStringLiteral("The table lock could not be released."));
    return kDbOk;
}

DbResult DbCursor::GetTableLockCount(DbLockType type, int& count) const
{
    CHECK_OPEN();
    count = type == DbLockType::Write ? m_state->writeLocks : type == DbLockType::Read ? m_state->readLocks : 0;
    return kDbOk;
}

DbResult DbCursor::IsRecordLocked(bool& locked) const
{
    CHECK_OPEN();
    locked = m_state->pos == Pos::Row && m_state->recordLocks.count(m_state->row) > 0;
    return kDbOk;
}

DbResult DbCursor::UnlockAllRecords()
{
    CHECK_OPEN();
    State& s = *m_state;
    for (std::int64_t row : s.recordLocks)
        s.lock.SetLock(DbLockFile::RecordByte(row), DbLockFile::Kind::None);
    s.recordLocks.clear();
    return kDbOk;
}

// --- BLOBs ---------------------------------------------------------------------------

static DbResult BlobField(DbCursor::State& s, const DbRecord& record, std::uint16_t field)
{
    if (field < 1 || field > record.FieldCount() || record.FieldCount() != s.catalog.FieldCount())
        return s.Fail(kDbErrInvalidField, QStringLiteral("Field %1").arg(field));
    if (s.catalog.Field(field).type != kDbFldBlob)
        return s.Fail(kDbErrFieldType, QStringLiteral("Field %1 is not a BLOB.").arg(field));
    return kDbOk;
}

DbResult DbCursor::BlobOpen(DbRecord& record, std::uint16_t field, DbBlobMode mode)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (DbResult r = BlobField(s, record, field))
        return r;
    if (mode == DbBlobMode::ReadWrite && s.mode == DbOpenMode::ReadOnly)
        return s.Fail(kDbErrReadOnly);
    DbRecord::Blob& blob = record.m_blobs[field - 1];
    if (DbResult r = FetchBlob(s, blob, field, record.m_row, record.m_sourceTable))
        return r;
    blob.open = true;
    blob.openMode = mode;
    return kDbOk;
}

DbResult DbCursor::BlobGetSize(const DbRecord& record, std::uint16_t field, std::uint32_t& size) const
{
    CHECK_OPEN();
    if (DbResult r = BlobField(*m_state, record, field))
        return r;
    const DbRecord::Blob& blob = record.m_blobs[field - 1];
    if (!blob.open)
        return m_state->Fail(kDbErrBlobNotOpen);
    size = static_cast<std::uint32_t>(blob.bytes.size());
    return kDbOk;
}

DbResult DbCursor::BlobGet(const DbRecord& record, std::uint16_t field, std::uint32_t offset, std::uint32_t length,
                           void* dest, std::uint32_t& got) const
{
    CHECK_OPEN();
    if (DbResult r = BlobField(*m_state, record, field))
        return r;
    const DbRecord::Blob& blob = record.m_blobs[field - 1];
    if (!blob.open)
        return m_state->Fail(kDbErrBlobNotOpen);
    const std::uint64_t size = static_cast<std::uint64_t>(blob.bytes.size());
    got = 0;
    if (offset >= size || length == 0)
        return kDbOk;
    got = static_cast<std::uint32_t>(std::min<std::uint64_t>(length, size - offset));
    std::memcpy(dest, blob.bytes.constData() + offset, got);
    return kDbOk;
}

DbResult DbCursor::BlobPut(DbRecord& record, std::uint16_t field, std::uint32_t offset, std::uint32_t length,
                           const void* source)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (DbResult r = BlobField(s, record, field))
        return r;
    DbRecord::Blob& blob = record.m_blobs[field - 1];
    if (!blob.open)
        return s.Fail(kDbErrBlobNotOpen);
    if (blob.openMode != DbBlobMode::ReadWrite)
        return s.Fail(kDbErrBlobReadOnly);
    const std::uint64_t end = std::uint64_t{offset} + length;
    if (end > 0x3FFFFFFF)
        return s.Fail(kDbErrOutOfRange, QStringLiteral("BLOB of %1 bytes").arg(end));
    if (end > static_cast<std::uint64_t>(blob.bytes.size()))
        blob.bytes.append(QByteArray(static_cast<qsizetype>(end - blob.bytes.size()), '\0'));
    if (length)
        std::memcpy(blob.bytes.data() + offset, source, length);
    blob.dirty = true;
    return kDbOk;
}

DbResult DbCursor::BlobTruncate(DbRecord& record, std::uint16_t field, std::uint32_t length)
{
    CHECK_OPEN();
    State& s = *m_state;
    if (DbResult r = BlobField(s, record, field))
        return r;
    DbRecord::Blob& blob = record.m_blobs[field - 1];
    if (!blob.open)
        return s.Fail(kDbErrBlobNotOpen);
    if (blob.openMode != DbBlobMode::ReadWrite)
        return s.Fail(kDbErrBlobReadOnly);
    if (length < static_cast<std::uint64_t>(blob.bytes.size()))
        blob.bytes.truncate(length);
    blob.dirty = true;
    return kDbOk;
}

DbResult DbCursor::BlobFree(DbRecord& record, std::uint16_t field)
{
    CHECK_OPEN();
    if (DbResult r = BlobField(*m_state, record, field))
        return r;
    record.m_blobs[field - 1].open = false;
    return kDbOk;
}
