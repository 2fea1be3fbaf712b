/*
 * Lists, loads, saves and deletes filters in one table that serves all browsed tables, each row
 * carrying the key of the table it belongs to. Every operation goes through OpenFilters, which
 * opens the shared volume when needed and refreshes it. They also share that volume's single
 * record buffer and position, so each finds its own row again and copies the values out instead of
 * relying on an earlier call.
 */
#include "browser/find/FilterStore.h"

#include "browser/find/FilterVol.h"
#include "db/Blob.h"
#include "db/Volume.h"

#include <QFileInfo>

#include <algorithm>

namespace {

FilterVol* OpenFilters()
{
    // A null result means the table could not be opened; callers then answer with an empty list,
    // no filter or false.
    FilterVol& filters = GetFilterVol();
    if (!filters.IsOpen()) {
        // In the data directory of now, which the one volume may have outlived.
        filters.SetName(GetFilterTableName(), FilterVol::kUid, FilterVol::kExpressions);
        if (!filters.Open())
            return nullptr;
    }
    (void)filters.Refresh();   // reported inside; the list is what the table gives
    return &filters;
}

RowFilter FromRecord(Record& rec, const std::vector<FilterExpr>& expressions)
{
    RowFilter filter;
    filter.uid = rec.GetUid();
    filter.name = rec.GetString(FilterVol::kName);
    filter.expressions = expressions;
    return filter;
}

}  // namespace

// Only the file name counts, in upper case: "data/orders.dat" gives "ORDERS.DAT", so moving the
// table to another directory keeps its filters.
QString FilterTableKey(Volume& table) { return QFileInfo(table.GetName()).fileName().toUpper(); }

std::vector<RowFilter> ListFilters(Volume& table)
{
    std::vector<RowFilter> list;
    FilterVol* filters = OpenFilters();
    if (!filters)
        return list;
    const QString key = FilterTableKey(table);
    Record& rec = filters->GetRecord();
    for (DbResult r = filters->First(); r == kDbOk; r = filters->Next()) {
        // A row that cannot be read, has no uid or belongs to another table is passed over, and
        // the loop still goes on to the next.
        if (rec.Read() != kDbOk || rec.GetUid() == 0 || rec.GetString(FilterVol::kTable) != key)
            continue;
        // The memo must be read while the volume stands on this row. A text that does not parse
        // leaves its filter out of the list.
        const auto expressions = RowFilter::ParseStoredText(Blob(rec, FilterVol::kExpressions).GetText());
        if (expressions)
            list.push_back(FromRecord(rec, *expressions));
    }
    std::stable_sort(list.begin(), list.end(), [](const RowFilter& a, const RowFilter& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return list;
}

std::optional<RowFilter> LoadFilter(Volume& table, std::int32_t uid)
{
    FilterVol* filters = OpenFilters();
    // FindUid answers 0 when the row is found.
    if (!filters || uid == 0 || filters->FindUid(uid) != 0)
        return std::nullopt;
    Record& rec = filters->GetRecord();
    // A uid alone is not enough: a filter made for another table is refused, since its field
    // numbers apply to that table.
    if (rec.Read() != kDbOk || rec.GetString(FilterVol::kTable) != FilterTableKey(table))
        return std::nullopt;
    const auto expressions = RowFilter::ParseStoredText(Blob(rec, FilterVol::kExpressions).GetText());
    if (!expressions)
        return std::nullopt;
    return FromRecord(rec, *expressions);
}

bool SaveFilter(Volume& table, RowFilter& filter)
{
    FilterVol* filters = OpenFilters();
    if (!filters)
        return false;
    Record& rec = filters->GetRecord();
    // A filter with a uid overwrites its row; a new one, or one whose row is no longer found, is
    // inserted and gets a new uid.
    if (filter.uid != 0 && filters->FindUid(filter.uid) == 0) {
        if (rec.Read() != kDbOk)
            return false;
    } else {
        if (rec.InsertEmpty(false) != 0)
            return false;
        // Handed back to the caller at once, so if a later step fails, the next save looks for
        // this row before inserting another.
        filter.uid = rec.GetUid();
    }
    if (rec.SetString(FilterVol::kTable, FilterTableKey(table)) != kDbOk
        || rec.SetString(FilterVol::kName, filter.name.left(FilterVol::kMaxName)) != kDbOk)
        return false;
    // The memo's write modifies the record with the buffer as it stands.
    return Blob(rec, FilterVol::kExpressions).SetText(filter.ToStoredText()) == kDbOk;
}

bool DeleteFilter(std::int32_t uid)
{
    FilterVol* filters = OpenFilters();
    if (!filters || uid == 0 || filters->FindUid(uid) != 0)
        return false;
    return filters->DeleteRecord() == kDbOk;
}

bool FilterNameTaken(Volume& table, const QString& name, std::int32_t exceptUid)
{
    const std::vector<RowFilter> list = ListFilters(table);
    // Names are compared without regard to case or outer blanks of the new name: " Open " clashes
    // with a stored "OPEN" unless that row is exceptUid.
    return std::any_of(list.begin(), list.end(), [&](const RowFilter& f) {
        return f.uid != exceptUid && f.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    });
}
