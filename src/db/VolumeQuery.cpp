// Volume: Find's search and the row filter, each one query in the engine
// rather than a scan record by record; and the quiet record lock of the
// bulk updates, which skip a record in use rather than stop at it. Values come from the text as the key
// searches parse it, and reach the engine bound, never as SQL.
#include "db/FieldDesc.h"
#include "db/LinkRemover.h"
#include "db/Volume.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbSession.h"
#include "util/Date.h"
#include "util/ErrorReport.h"
#include "util/NumberFormat.h"
#include "util/Time.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibDb, 22, 0);

}  // namespace

// Turns the text into the type the engine compares for the field's kind: text as it is, money and
// numbers as double, the others as 64-bit integers. False means the text names no value or the
// kind can't be searched.
bool Volume::QueryValueOf(std::uint16_t uField, const QString& text, DbQueryValue& value)
{
    switch (GetField(uField)->GetStorageKind()) {
    case kFieldString:
    case kFieldMemo: value = text; return true;
    case kFieldShort: {
        bool bValid = true;
        const int choice = m_record.ParseChoiceText(uField, text, bValid);
        // The value is filled even when the choice is invalid, so callers must go by the return
        // value.
        value = static_cast<std::int64_t>(choice);
        return bValid;
    }
    case kFieldLong: {
        const long long n = std::strtoll(text.toUtf8().constData(), nullptr, 10);
        // Text without leading digits gives 0, "12abc" gives 12, and 3000000000 is held at
        // 2147483647, the top of the 32-bit range.
        value = static_cast<std::int64_t>(std::clamp<long long>(n, INT_MIN, INT_MAX));
        return true;
    }
    case kFieldDate: value = static_cast<std::int64_t>(Date(text).GetDayNumber()); return true;
    case kFieldMoney:
    case kFieldNumber: {
        double number = 0.0;
        ParseNumber(text, number);
        value = number;
        return true;
    }
    case kFieldTime: value = static_cast<std::int64_t>(EncodeEngineTime(Time(text, false))); return true;
    case kFieldLogical: value = static_cast<std::int64_t>(ParseBool(text)); return true;
    default: return false;
    }
}

// Text and memo fields match by their beginning or any part, ignoring case. For other kinds
// bSubstring has no effect and the term keeps its default match.
bool Volume::FindTerm(std::uint16_t uField, const QString& text, bool bSubstring, DbQueryTerm& term)
{
    term.field = uField;
    const std::uint16_t kind = GetField(uField)->GetStorageKind();
    if (kind == kFieldString || kind == kFieldMemo) {
        term.match = bSubstring ? DbMatch::Contains : DbMatch::BeginsWith;
        term.noCase = true;
        term.value = text;
        return true;
    }
    return QueryValueOf(uField, text, term.value);
}

DbResult Volume::FindAllMatches(std::uint16_t uField, const QString& text, bool bSubstring,
                                std::vector<std::int32_t>& seqNos)
{
    // Cleared before anything can fail, so the caller never sees the matches of an earlier search.
    seqNos.clear();
    DbQueryTerm term;
    if (!FindTerm(uField, text, bSubstring, term))
        return kDbOk;   // a text that names no value of the field matches nothing
    return StoreDbResult(GetCursor().SelectRows({term}, 0, 0, seqNos), kSite | __LINE__);
}

DbResult Volume::FindAllMatches(std::uint16_t uField, const QString& text, bool bSubstring,
                                const std::vector<std::uint16_t>& fields, std::vector<std::int32_t>& seqNos,
                                std::vector<std::optional<std::int32_t>>& values)
{
    seqNos.clear();
    values.clear();
    DbQueryTerm term;
    if (!FindTerm(uField, text, bSubstring, term))
        return kDbOk;   // a text that names no value of the field matches nothing
    return StoreDbResult(GetCursor().SelectRows({term}, fields, seqNos, values), kSite | __LINE__);
}

// Asks the engine for a single row and moves the cursor only when there is one, so a miss leaves
// it in place. Unlike FindAllMatches, a text that names no value is an error here,
// kDbErrRecNotFound.
int Volume::FindMatch(std::uint16_t uField, const QString& text, bool bFromNext, bool bSubstring)
{
    DbQueryTerm term;
    if (!FindTerm(uField, text, bSubstring, term)) {
        GnLastDbResult = kDbErrRecNotFound;
        return kDbErrRecNotFound;
    }
    // On record 7 the search takes up after 7; a negative number, no usable position, starts it
    // from the beginning.
    const std::int32_t after = bFromNext ? std::max(GetSeqNo(), 0) : 0;
    std::vector<std::int32_t> found;
    const DbResult r = StoreDbResult(GetCursor().SelectRows({term}, after, 1, found), kSite | __LINE__);
    if (r != kDbOk)
        return r;
    // The query itself succeeded, so the not-found result has to be set by hand.
    if (found.empty()) {
        GnLastDbResult = kDbErrRecNotFound;
        return kDbErrRecNotFound;
    }
    return GoToSeqNo(found.front());
}

DbResult Volume::SelectRecords(const DbRowQuery& query, std::vector<DbRecord>& records)
{
    return StoreDbResult(GetCursor().SelectRecords(query, records), kSite | __LINE__);
}

// The list gone holds the uids really deleted, and all that follows goes by it, even when the
// engine returned an error after deleting some.
DbResult Volume::DeleteRecordsByUid(const std::vector<std::int32_t>& uids, std::vector<std::int32_t>* deleted)
{
    if (!HasUid())
        ReportError(kSite | __LINE__, "UidField()");
    std::vector<std::int32_t> gone;
    const DbResult r = StoreDbResult(GetCursor().DeleteByValues(m_uUidFid, uids, gone), kSite | __LINE__);
    // The records went first: those that failed to go keep their links.
    if (!gone.empty() && HasViewType())
        Seam<LinkRemover>::Get().DeleteLinksOfRecords(m_path, GetViewType(), gone);
    if (!gone.empty()) {
        std::int32_t count = 0;
        const DbResult counted = StoreDbResult(m_cursor->GetRecordCount(count), kSite | __LINE__);
        // An emptied table gets an empty record again. Under a filter a count of 0 may only mean
        // that the remaining records are hidden, hence the second test.
        if (counted == kDbOk && count == 0 && IsEmptyBeyondFilter())
            (void)AddEmptyRecord();   // reported inside
        (void)First();
    }
    // Handed over last, because the link removal and the tests above still read the list.
    if (deleted)
        *deleted = std::move(gone);
    // The count, the added record and the move to the first one may have stored results of their
    // own; the caller is to see that of the delete.
    GnLastDbResult = r;
    return r;
}

DbResult Volume::SetRowFilter(const DbRowQuery& query)
{
    return StoreDbResult(GetCursor().SetFilter(query), kSite | __LINE__);
}

// The open test comes first because m_cursor is used directly.
bool Volume::HasRowFilter() const { return IsOpen() && m_cursor->HasFilter(); }

// Without a filter this returns true unasked, so it means something only after a record count of
// 0. A failed query gives false, and then no empty record is added.
bool Volume::IsEmptyBeyondFilter()
{
    if (!HasRowFilter())
        return true;
    bool empty = false;
    return StoreDbResult(m_cursor->IsTableEmpty(empty), kSite | __LINE__) == kDbOk && empty;
}

DbResult Volume::TryLockRecord()
{
    // No buffer is passed, as only the write lock is wanted. The result is stored directly rather
    // than through StoreDbResult, so a record in use is just an answer for the caller to act on.
    GnLastDbResult = GetCursor().Read(nullptr, DbLockType::Write);
    return GnLastDbResult;
}
