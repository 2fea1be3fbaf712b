// Volume: finding records, by key through an index when one serves, else by
// scanning the table record by record under the wait status. Every search
// sees other users' changes: a key search through its own read of the
// table, the others by refreshing the cursor first; a scan that finds
// nothing leaves the cursor where it was.
#include "db/DbProgress.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbSession.h"
#include "util/Date.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/NumberFormat.h"
#include "util/Time.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibDb, 3, 0);
constexpr unsigned kSearchingId = 16917;   // "Searching.  Please wait..."
constexpr unsigned kNoIndexId = 16923;     // "No index for field %u."

DbResult Check(DbResult result, unsigned line)
{
    return StoreDbResult(result, kSite | line);
}

int NoIndexFor(std::uint16_t uField)
{
    WarningBox(kNoIndexId, unsigned(uField));
    GnLastDbResult = kDbErrRecNotFound;
    return kDbErrRecNotFound;
}

long long LeadingNumber(const QString& text)
{
    return std::strtoll(text.toUtf8().constData(), nullptr, 10);
}

}  // namespace

int Volume::SeekKey(Record& key, std::uint16_t nFields, DbSearchCond cond, DbKeyRead read)
{
    // The key search reads in a read transaction of its own and notes the
    // table's version there: another user's change renews the snapshot at
    // the move that follows, as a refresh before it would have. A search
    // that failed may not have read at all: the cursor is refreshed then.
    const DbResult r = Check(GetCursor().SetToKey(cond, nFields, key.GetBuffer(), read), __LINE__);
    if (r == kDbErrRecNotFound)
        return r;
    if (r != kDbOk) {
        (void)Refresh();   // reported inside; the search's answer stands
        GnLastDbResult = r;
        return r;
    }
    return Check(m_cursor->Next(), __LINE__);
}

int Volume::SeekField(std::uint16_t uField, Record& key)
{
    const std::uint16_t noted = m_currentIndex;
    bool bSwitched = false;
    if (uField != GetFirstKeyField()) {
        const std::uint16_t id = uField == 1 ? 0 : IndexIdForKey(uField);
        if (uField != 1 && id == 0)
            return NoIndexFor(uField);
        const DbResult r = SwitchToIndex(id);
        if (r != kDbOk)
            return r;
        bSwitched = true;
    }
    const int r = SeekKey(key, 1, DbSearchCond::Equal);
    if (bSwitched)
        (void)SwitchToIndex(noted);   // back on its index; reported inside, the search's answer stands
    GnLastDbResult = static_cast<DbResult>(r);
    return r;
}

int Volume::SeekString(std::uint16_t uField, const QString& text)
{
    (void)Refresh();   // reported inside; the search goes on over the snapshot it has
    const auto wait = Seam<DbProgress>::Get().BeginWaitStatus(kSearchingId);
    const std::uint16_t noted = m_currentIndex;
    bool bSwitched = false;
    if (IsPrimaryKey() || uField != GetFirstKeyField()) {
        const std::uint16_t id = IndexIdForKey(uField);
        if (id == 0 && uField != 1)
            return NoIndexFor(uField);
        if (id != m_currentIndex) {
            const DbResult r = SwitchToIndex(id);
            if (r != kDbOk)
                return r;
            bSwitched = true;
        }
    }
    // A case-insensitive index folds the key's case itself; the primary index
    // takes the key as typed.
    const DbResult r = Check(m_cursor->GoToTextKey(text), __LINE__);
    if (bSwitched)
        (void)SwitchToIndex(noted);   // back on its index; reported inside, the search's answer stands
    GnLastDbResult = r;
    return r;
}

template <typename Match>
int Volume::ScanFor(bool bFromNext, Match match)
{
    const std::int32_t noted = GetSeqNo();
    (void)Refresh();   // reported inside; the search goes on over the snapshot it has
    DbResult r = bFromNext ? Next() : First();
    if (r != kDbOk)
        return r;
    const auto wait = Seam<DbProgress>::Get().BeginWaitStatus(kSearchingId);
    Seam<DbProgress>::Get().DiscardKeyMessages();
    bool bFound = false;
    while (r == kDbOk) {
        if (Seam<DbProgress>::Get().CheckUserAbort()) {
            (void)GoToSeqNo(noted);   // back where it stood; reported inside
            return -1;
        }
        if (m_cursor->Read(&m_record.GetBuffer()) == kDbOk && match(m_record)) {
            bFound = true;
            break;
        }
        r = Next();
    }
    if (!bFound)
        (void)GoToSeqNo(noted);   // back where it stood; reported inside
    GnLastDbResult = bFound ? kDbOk : r;
    return GnLastDbResult;
}

int Volume::SeekShort(std::uint16_t uField, std::int16_t value, bool bFromNext)
{
    if (!bFromNext && (uField == 1 || IndexIdForKey(uField) != 0)) {
        if (const DbResult r = m_record.GetBuffer().PutInt(uField, value); r != kDbOk)
            return r;
        return SeekField(uField, m_record);
    }
    return ScanFor(bFromNext, [&](Record& rec) { return rec.GetShort(uField) == value; });
}

int Volume::SeekLong(std::uint16_t uField, std::int32_t value, bool bFromNext)
{
    if (!bFromNext && (uField == 1 || IndexIdForKey(uField) != 0)) {
        if (const DbResult r = m_record.GetBuffer().PutInt(uField, value); r != kDbOk)
            return r;
        return SeekField(uField, m_record);
    }
    return ScanFor(bFromNext, [&](Record& rec) { return rec.GetLong(uField) == value; });
}

int Volume::SeekDouble(std::uint16_t uField, double value, bool bFromNext)
{
    if (!bFromNext && (uField == 1 || IndexIdForKey(uField) != 0)) {
        if (const DbResult r = m_record.GetBuffer().PutDouble(uField, value); r != kDbOk)
            return r;
        return SeekField(uField, m_record);
    }
    return ScanFor(bFromNext, [&](Record& rec) { return rec.GetDouble(uField) == value; });
}

int Volume::SeekDate(std::uint16_t uField, const Date& date, bool bFromNext)
{
    return SeekLong(uField, date.GetDayNumber(), bFromNext);
}

int Volume::SeekTime(std::uint16_t uField, const Time& time, bool bFromNext)
{
    return SeekLong(uField, EncodeEngineTime(time), bFromNext);
}

int Volume::SeekText(std::uint16_t uField, const QString& text, bool bFromNext)
{
    switch (GetField(uField)->GetStorageKind()) {
    case kFieldString:
        return SeekString(uField, text);
    case kFieldShort: {
        bool bValid = true;
        const int value = m_record.ParseChoiceText(uField, text, bValid);
        if (!bValid) {
            GnLastDbResult = kDbErrRecNotFound;
            return kDbErrRecNotFound;
        }
        return SeekShort(uField, static_cast<std::int16_t>(value), bFromNext);
    }
    case kFieldLong:
        return SeekLong(uField, static_cast<std::int32_t>(std::clamp<long long>(LeadingNumber(text), INT_MIN, INT_MAX)),
                        bFromNext);
    case kFieldDate:
        return SeekDate(uField, Date(text), bFromNext);
    case kFieldMoney:
    case kFieldNumber: {
        double value = 0.0;
        ParseNumber(text, value);
        return SeekDouble(uField, value, bFromNext);
    }
    case kFieldTime:
        return SeekTime(uField, Time(text, false), bFromNext);
    case kFieldLogical:
        return SeekShort(uField, static_cast<std::int16_t>(ParseBool(text)), bFromNext);
    default:
        GnLastDbResult = kDbErrRecNotFound;
        return kDbErrRecNotFound;
    }
}

int Volume::FindUid(std::int32_t uid)
{
    if (!HasUid())
        ReportError(kSite | __LINE__, "UidField()");
    return SeekLong(m_uUidFid, uid, false);
}

int Volume::SeekTextMatch(std::uint16_t uField, const QString& text, bool bFromNext, bool bCase,
                          bool bSubstring, int eOp)
{
    const std::uint16_t kind = GetField(uField)->GetStorageKind();
    if (kind != kFieldString && kind != kFieldMemo)
        return SeekText(uField, text, bFromNext);
    if (kind == kFieldString && eOp == EQ && !bSubstring && !bFromNext && IndexIdForKey(uField) != 0)
        return SeekText(uField, text, bFromNext);
    if (bSubstring && eOp != EQ)
        ReportError(kSite | __LINE__, "eOp == EQ");
    if (eOp < EQ || eOp > GE)
        ReportError(kSite | __LINE__, "Assertion failure.");
    const Qt::CaseSensitivity cs = bCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return ScanFor(bFromNext, [&](Record& rec) {
        const QString fieldText = rec.GetText(uField);
        if (bSubstring)
            return fieldText.contains(text, cs);
        const int r = QStringView(fieldText).left(text.size()).compare(text, cs);
        switch (eOp) {
        case EQ: return r == 0;
        case LT: return r < 0;
        case LE: return r <= 0;
        case GT: return r > 0;
        default: return r >= 0;
        }
    });
}

int CompareContains(const QString& text, const QString& key)
{
    return text.contains(key, Qt::CaseSensitive) ? 0 : 1;
}

int CompareContainsNoCase(const QString& text, const QString& key)
{
    return text.toUpper().contains(key, Qt::CaseSensitive) ? 0 : 1;
}
