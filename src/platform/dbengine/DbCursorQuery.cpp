// The cursor's row queries: the filter that restricts its snapshot, the
// search that answers the row numbers of matching records in one query, and
// the read of one integer field over a range of rows.
//
// A filter is part of every statement that reads the order (the snapshot,
// its count, the scan, the key searches), its values bound as numbered
// parameters after the statement's own; so the snapshot holds exactly the
// filtered rows and positions, counts and moves stay as cheap as without one.
#include "platform/dbengine/DbEngineState.h"

#include <algorithm>

#define CHECK_OPEN()                                        \
    const DbWaitDeadline::Call waitCall(m_state->wait);     \
    if (!m_state->open)                                     \
        return m_state->Fail(kDbErrClosed);                 \
    m_state->EndPrimedScan()

void DbBindQueryValue(DbStatement& stmt, int i, const DbQueryValue& value)
{
    if (const auto* n = std::get_if<std::int64_t>(&value))
        stmt.BindInt(i, *n);
    else if (const auto* d = std::get_if<double>(&value))
        stmt.BindDouble(i, *d);
    else if (const auto* t = std::get_if<QString>(&value))
        stmt.BindText(i, *t);
    else if (const auto* b = std::get_if<QByteArray>(&value))
        stmt.BindBlob(i, *b);
    else
        stmt.BindNull(i);
}

std::string DbCursor::State::FilterClause(bool bAfterCondition) const
{
    if (filterSql.empty())
        return std::string();
    return (bAfterCondition ? " AND (" : " WHERE (") + filterSql + ")";
}

void DbCursor::State::BindFilter(DbStatement& stmt)
{
    for (std::size_t i = 0; i < filterBinds.size(); ++i)
        DbBindQueryValue(stmt, kFilterParam + static_cast<int>(i), filterBinds[i]);
}

DbResult DbCursor::SetFilter(const DbRowQuery& query)
{
    CHECK_OPEN();
    State& s = *m_state;
    std::string sql;
    std::vector<DbQueryValue> binds;
    if (!query.empty()) {
        if (DbResult r = DbBuildWhere(query, *s.catalog.fields, State::kFilterParam, sql, binds))
            return s.Fail(r, QStringLiteral("Filter"));
    }
    s.EndScan();
    s.filterSql = std::move(sql);
    s.filterBinds = std::move(binds);
    if (DbResult r = s.SetIndex(s.indexId))
        return r;
    s.stale = true;
    return s.Rebuild();
}

bool DbCursor::HasFilter() const { return !m_state->filterSql.empty(); }

DbResult DbCursor::IsTableEmpty(bool& empty)
{
    CHECK_OPEN();
    State& s = *m_state;
    s.EndScan();
    DbStatement* stmt = s.conn.Cached("SELECT EXISTS (SELECT 1 FROM records)");
    if (!stmt)
        return s.FailSql(s.conn.LastCode(), "count");
    const int rc = stmt->Step();
    empty = rc == SQLITE_ROW && stmt->ColumnInt(0) == 0;
    stmt->Reset();
    return rc == SQLITE_ROW ? kDbOk : s.FailSql(rc, "count");
}

DbResult DbCursor::SelectRows(const DbRowQuery& query, std::int32_t afterSeqNo, std::int32_t maxRows,
                              std::vector<std::int32_t>& seqNos)
{
    CHECK_OPEN();
    return m_state->SelectMatches(query, afterSeqNo, maxRows, nullptr, seqNos, nullptr);
}

DbResult DbCursor::SelectRows(const DbRowQuery& query, const std::vector<std::uint16_t>& fields,
                              std::vector<std::int32_t>& seqNos, std::vector<std::optional<std::int32_t>>& values)
{
    CHECK_OPEN();
    State& s = *m_state;
    seqNos.clear();
    values.clear();
    for (const std::uint16_t field : fields) {
        if (field < 1 || field > s.catalog.fields->size())
            return s.Fail(kDbErrInvalidField);
        if (!DbIsIntType((*s.catalog.fields)[field - 1].type))
            return s.Fail(kDbErrFieldType);
    }
    return s.SelectMatches(query, 0, 0, &fields, seqNos, &values);
}

DbResult DbCursor::State::SelectMatches(const DbRowQuery& query, std::int32_t afterSeqNo, std::int32_t maxRows,
                                        const std::vector<std::uint16_t>* fields, std::vector<std::int32_t>& seqNos,
                                        std::vector<std::optional<std::int32_t>>* values)
{
    State& s = *this;
    seqNos.clear();
    std::string where;
    std::vector<DbQueryValue> binds;
    if (DbResult r = DbBuildWhere(query, *s.catalog.fields, 1, where, binds))
        return s.Fail(r, QStringLiteral("Query"));
    s.Sync();
    // Row numbers come from the whole snapshot's rowid map.
    const auto whole = [&s]() -> DbResult {
        if (DbResult r = s.EnsureSnapshot())
            return r;
        bool renewed = false;
        return s.LoadWhole(renewed);
    };
    if (DbResult r = whole())
        return r;
    std::string columns = "rowid";
    const std::size_t width = fields ? fields->size() : 0;
    for (std::size_t k = 0; k < width; ++k)
        columns += ", " + DbCatalog::ColumnName((*fields)[k]);
    // Every match is wanted: the row numbers are sorted below, so the table
    // is passed over once in its own order rather than walked by the index
    // with a lookup per entry. Only a limited search needs the index order.
    const std::string sql = "SELECT " + columns + " FROM records WHERE (" + where + ")" + s.FilterClause(true)
                            + (maxRows > 0 ? s.orderBy : std::string());
    // Each match as the pass found it: its row number and where its values start.
    struct Match {
        std::int32_t seqNo;
        std::size_t at;
    };
    std::vector<Match> matches;
    std::vector<std::optional<std::int32_t>> found;
    for (int attempt = 0; attempt < 2; ++attempt) {
        DbStatement* stmt = s.conn.Cached(sql);
        if (!stmt)
            return s.FailSql(s.conn.LastCode(), "search");
        for (std::size_t i = 0; i < binds.size(); ++i)
            DbBindQueryValue(*stmt, static_cast<int>(i + 1), binds[i]);
        s.BindFilter(*stmt);
        bool bMissing = false;
        int rc;
        while ((rc = stmt->Step()) == SQLITE_ROW) {
            const std::int32_t at = s.Find(stmt->ColumnInt(0));
            if (at < 0) {
                bMissing = true;
                break;
            }
            if (at + 1 <= afterSeqNo)
                continue;
            matches.push_back({at + 1, found.size()});
            for (std::size_t k = 0; k < width; ++k) {
                const int column = static_cast<int>(k + 1);
                found.push_back(stmt->ColumnType(column) == SQLITE_NULL
                                    ? std::nullopt
                                    : std::optional<std::int32_t>(static_cast<std::int32_t>(stmt->ColumnInt(column))));
            }
            if (maxRows > 0 && matches.size() >= static_cast<std::size_t>(maxRows))
                break;
        }
        stmt->Reset();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return s.FailSql(rc, "search");
        if (!bMissing) {
            // In index order already, unless another writer moved rows in between.
            std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.seqNo < b.seqNo; });
            seqNos.reserve(matches.size());
            for (const Match& m : matches)
                seqNos.push_back(m.seqNo);
            if (values) {
                values->clear();
                values->reserve(matches.size() * width);
                for (const Match& m : matches)
                    values->insert(values->end(), found.begin() + static_cast<std::ptrdiff_t>(m.at),
                                   found.begin() + static_cast<std::ptrdiff_t>(m.at + width));
            }
            return kDbOk;
        }
        // Another writer added a record since the snapshot: take it again.
        matches.clear();
        found.clear();
        s.stale = true;
        if (DbResult r = whole())
            return r;
    }
    return kDbOk;
}

namespace {

// A range of at least this share of the table is read in one pass over it
// rather than by a lookup per row: a lookup costs a read transaction and a
// seek, a step of the pass a few dozen nanoseconds.
constexpr std::int64_t kPassShare = 16;

}  // namespace

DbResult DbCursor::ReadIntRange(std::uint16_t field, std::int32_t firstSeqNo, std::int32_t count,
                                std::vector<std::optional<std::int32_t>>& values)
{
    CHECK_OPEN();
    State& s = *m_state;
    values.clear();
    if (field < 1 || field > s.catalog.fields->size())
        return s.Fail(kDbErrInvalidField);
    if (!DbIsIntType((*s.catalog.fields)[field - 1].type))
        return s.Fail(kDbErrFieldType);
    if (count < 0)
        return s.Fail(kDbErrInvalidParam);
    // The snapshot's rows as GoToSeqNo finds them: no refresh.
    s.EndScan();
    s.ApplyPending();
    if (DbResult r = s.EnsureSnapshot())
        return r;
    const std::int64_t last = static_cast<std::int64_t>(firstSeqNo) + count - 1;
    bool bPass = false;
    for (bool renewed = true; renewed;) {
        if (firstSeqNo < 1)
            return s.Fail(kDbErrBof);
        if (last > s.total)
            return s.Fail(kDbErrEof);
        if (count == 0)
            return kDbOk;
        // The pass finds its rows by rowid: it needs the whole order.
        bPass = static_cast<std::int64_t>(count) * kPassShare >= s.total;
        if (DbResult r = bPass ? s.LoadWhole(renewed) : s.Reach(static_cast<std::int32_t>(last - 1), renewed))
            return r;
    }
    values.resize(static_cast<std::size_t>(count));
    const auto select = [field](const char* before, const char* after) {
        std::string sql(before);
        sql.append(DbCatalog::ColumnName(field)).append(after);
        return sql;
    };
    const std::int32_t first = firstSeqNo - 1;
    if (!bPass) {
        DbStatement* stmt = s.conn.Cached(select("SELECT ", " FROM records WHERE rowid = ?"));
        if (!stmt)
            return s.FailSql(s.conn.LastCode(), "read");
        for (std::int32_t i = 0; i < count; ++i) {
            stmt->BindInt(1, s.order[static_cast<std::size_t>(first + i)]);
            const int rc = stmt->Step();
            if (rc == SQLITE_ROW && stmt->ColumnType(0) != SQLITE_NULL)
                values[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(stmt->ColumnInt(0));
            stmt->Reset();
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
                values.clear();
                return s.FailSql(rc, "read");
            }
        }
        return kDbOk;
    }
    // No filter and no order: SQLite may walk the smallest index that holds
    // the field (an index on it, or a key it is part of) instead of the rows.
    DbStatement* stmt = s.conn.Cached(select("SELECT rowid, ", " FROM records"));
    if (!stmt)
        return s.FailSql(s.conn.LastCode(), "read");
    int rc;
    while ((rc = stmt->Step()) == SQLITE_ROW) {
        const std::int32_t at = s.Find(stmt->ColumnInt(0)) - first;
        if (at >= 0 && at < count && stmt->ColumnType(1) != SQLITE_NULL)
            values[static_cast<std::size_t>(at)] = static_cast<std::int32_t>(stmt->ColumnInt(1));
    }
    stmt->Reset();
    if (rc != SQLITE_DONE) {
        values.clear();
        return s.FailSql(rc, "read");
    }
    return kDbOk;
}
