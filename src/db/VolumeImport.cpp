// Volume: moving records between tables of like structure. Import copies a
// whole table keeping the unique ids, in one transaction under a table write
// lock, so that a failure leaves the destination as it was; CopyRecord
// appends one record with a new id.
#include "db/Blob.h"
#include "db/DbProgress.h"
#include "db/FieldDesc.h"
#include "db/TableLock.h"
#include "db/Volume.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbSession.h"
#include "util/AbandonOperation.h"
#include "util/Date.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/ResString.h"
#include "util/Time.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibDb, 5, 0);

constexpr unsigned kIntoItselfId = 16924;      // "A file cannot be imported into itself."
constexpr unsigned kSameNameId = 16925;        // "A file must be imported into a file with the same name ..."
constexpr unsigned kTooManyFieldsId = 16926;   // "Illegal import file.  The number of fields ..."
constexpr unsigned kIncompatibleId = 16927;    // "Illegal import file.  The fields to import must have compatible types ..."
constexpr unsigned kUidFileId = 16928;         // "Unable to recreate the UID file.  ..."
constexpr unsigned kConvertingId = 16921;      // "Converting %ld record(s) from file "

DbResult Check(DbResult result, unsigned line)
{
    return StoreDbResult(result, kSite | line);
}

struct CompatibleRow {
    std::uint16_t source;
    std::uint16_t dest;
};
constexpr CompatibleRow kCompatible[] = {
    {kFieldShort, kFieldLogical},
    {kFieldNumber, kFieldLong},
    {kFieldNumber, kFieldTime},
    {kFieldNumber, kFieldDate},
    {kFieldMoney, kFieldNumber},
};

// How one field of the source goes into the destination.
enum class FieldCopy { Text, MemoText, Exact, Bytes, Skip };

// An exact copy of a field's value between two record buffers of one kind.
DbResult CopyValue(const DbRecord& from, DbRecord& to, std::uint16_t f, std::uint16_t kind)
{
    bool blank = true;
    switch (kind) {
    case kFieldString: {
        QString text;
        if (const DbResult r = from.GetString(f, text, blank); r != kDbOk)
            return r;
        return blank ? to.SetBlank(f) : to.PutString(f, text);
    }
    case kFieldNumber:
    case kFieldMoney: {
        double value = 0.0;
        if (const DbResult r = from.GetDouble(f, value, blank); r != kDbOk)
            return r;
        return blank ? to.SetBlank(f) : to.PutDouble(f, value);
    }
    default: {
        std::int32_t value = 0;
        if (const DbResult r = from.GetInt(f, value, blank); r != kDbOk)
            return r;
        return blank ? to.SetBlank(f) : to.PutInt(f, value);
    }
    }
}

}  // namespace

bool IsImportCompatible(std::uint16_t sourceKind, std::uint16_t destKind)
{
    if (sourceKind == destKind)
        return true;
    for (const CompatibleRow& row : kCompatible)
        if (row.source == sourceKind && row.dest == destKind)
            return true;
    return false;
}

bool Volume::ImportsFieldAsText(std::uint16_t) { return false; }

QString Volume::GetImportText(Record& source, std::uint16_t uField)
{
    const std::uint16_t sourceKind = source.GetVolume()->GetField(uField)->GetStorageKind();
    const std::uint16_t destKind = GetField(uField)->GetStorageKind();
    if (sourceKind == kFieldNumber && destKind == kFieldDate)
        return Date(static_cast<std::int32_t>(std::trunc(source.GetDouble(uField)))).FormatShort();
    if (sourceKind == kFieldNumber && destKind == kFieldTime) {
        const double seconds = std::max(0.0, std::trunc(source.GetDouble(uField)));
        return Time(static_cast<std::uint32_t>(std::min(seconds, double(Time::kEndOfDay)))).Format(false);
    }
    return source.GetText(uField);
}

int Volume::CopyRecord(Record& record)
{
    if (NumFields() != record.GetVolume()->NumFields())
        ReportError(kSite | __LINE__, "uNumFields == rec.GetVolume()->NumFields()");
    Record& copy = m_record;
    copy.Init();
    const std::uint16_t n = NumFields();
    for (std::uint16_t f = 1; f <= n; ++f) {
        // The copy gets its own id on insert. Carrying the source's id would
        // let the duplicate test take a record of this table with that same
        // id (tables count their ids apart) for the copy itself and pass it.
        if (HasUid() && f == m_uUidFid)
            continue;
        switch (GetField(f)->GetStorageKind()) {
        case kFieldDate:
            // A blank date reads as today: copy it as blank, not as today.
            if (record.IsBlank(f))
                break;
            if (copy.SetDate(f, record.GetDate(f)) != kDbOk)
                return GnLastDbResult;
            break;
        case kFieldBinary:
        case kFieldOle:
        case kFieldGraphic:
            break;
        case kFieldMemo:
            // Staged in the buffer, so that the duplicate test sees the whole
            // record and the copy is written once.
            if (Blob(copy, f).Stage(Blob::MemoBytes(record.GetText(f))) != kDbOk)
                return GnLastDbResult;
            break;
        default:
            if (copy.SetText(f, record.GetText(f)) != kDbOk)
                return GnLastDbResult;
            break;
        }
    }
    return copy.Insert(true);
}

bool Volume::Import(Volume& source, bool bReplace, bool bSameName)
{
    const std::uint16_t n = source.NumFields();
    if (source.GetName().compare(m_path, Qt::CaseInsensitive) == 0) {
        WarningBox(kIntoItselfId);
        return false;
    }
    if (bSameName && source.GetFileName().compare(GetFileName(), Qt::CaseInsensitive) != 0) {
        WarningBox(kSameNameId);
        return false;
    }
    if (NumFields() < n) {
        WarningBox(kTooManyFieldsId);
        return false;
    }
    for (std::uint16_t f = 1; f <= n; ++f) {
        if (!IsImportCompatible(source.GetField(f)->GetStorageKind(), GetField(f)->GetStorageKind())) {
            WarningBox(kIncompatibleId);
            return false;
        }
    }

    bool bCopied = false;
    {
        TableLock lock(*this, DbLockType::Write);
        if (!lock.IsAcquired())
            return false;
        if (Check(GetCursor().BeginTransaction(), __LINE__) != kDbOk)
            return false;
        std::int32_t highestCopied = 0;
        bool bUidFailed = false;
        try {
            bCopied = CopyRecordsFrom(source, n, bReplace, highestCopied);
            // Ids go on above every id the table will hold, and the counter
            // says so on disk before the records exist: it only grows, so a
            // rollback or a death after this point costs a few ids, never a
            // repeated one.
            if (bCopied && HasUid() && !RaiseUidCounterTo(highestCopied)) {
                bCopied = false;
                bUidFailed = true;
            }
        } catch (const AbandonOperation&) {
            bCopied = false;
        }
        if (bCopied)
            bCopied = Check(m_cursor->CommitTransaction(), __LINE__) == kDbOk;
        if (!bCopied) {
            const DbResult failure = GnLastDbResult;
            (void)m_cursor->RollbackTransaction();
            GnLastDbResult = failure;
        }
        if (bUidFailed)
            WarningBox(kUidFileId);
    }
    (void)First();   // back on the first record; the import's answer stands
    return bCopied;
}

bool Volume::CopyRecordsFrom(Volume& source, std::uint16_t n, bool bReplace, std::int32_t& highestUid)
{
    highestUid = 0;
    QString name = source.GetFileName();
    name.replace(u'%', QStringLiteral("%%"));   // the text is a printf format
    const auto busy = Seam<DbProgress>::Get().BeginBusy(LoadResString(kConvertingId) + name + QLatin1Char('.'));
    DbCursor& cursor = GetCursor();

    if (bReplace) {
        if (Check(cursor.BeforeFirst(), __LINE__) != kDbOk)
            return false;
        while (cursor.Next() == kDbOk)
            if (Check(cursor.Delete(), __LINE__) != kDbOk)
                return false;
    }
    // Without replacing, a copy whose id the table already holds gets a new one.
    std::unordered_set<std::int32_t> taken;
    const std::uint16_t uidField = m_uUidFid;
    if (!bReplace && uidField != 0) {
        DbRecord existing;
        if (Check(cursor.BeforeFirst(), __LINE__) != kDbOk)
            return false;
        while (cursor.Next() == kDbOk) {
            std::int32_t uid = 0;
            bool blank = true;
            if (cursor.Read(&existing) == kDbOk && existing.GetInt(uidField, uid, blank) == kDbOk && !blank)
                taken.insert(uid);
        }
    }

    std::vector<FieldCopy> plan(n + 1, FieldCopy::Skip);
    std::vector<std::uint16_t> kinds(n + 1, kFieldUnknown);
    for (std::uint16_t f = 1; f <= n; ++f) {
        const std::uint16_t sourceKind = source.GetField(f)->GetStorageKind();
        const std::uint16_t destKind = GetField(f)->GetStorageKind();
        kinds[f] = sourceKind;
        const bool bSame = sourceKind == destKind && !ImportsFieldAsText(f);
        switch (sourceKind) {
        case kFieldMemo: plan[f] = bSame ? FieldCopy::Bytes : FieldCopy::MemoText; break;
        case kFieldBinary: plan[f] = FieldCopy::Bytes; break;
        case kFieldOle:
        case kFieldGraphic: plan[f] = FieldCopy::Skip; break;
        default: plan[f] = bSame ? FieldCopy::Exact : FieldCopy::Text; break;
        }
    }

    // Fields beyond the source's hold no date and no time, the rest blank.
    Record& dest = m_record;
    dest.Init();
    for (std::uint16_t f = n + 1; f <= NumFields(); ++f) {
        if (GetField(f)->GetStorageKind() == kFieldDate) {
            Date none;
            none.SetNull();
            if (dest.SetDate(f, none) != kDbOk)
                return false;
        } else if (GetField(f)->GetStorageKind() == kFieldTime) {
            Time none;
            none.SetNull();
            if (dest.SetTime(f, none) != kDbOk)
                return false;
        }
    }

    Record from(source);
    if (source.First() != kDbOk)
        return false;
    for (;;) {
        if (busy->IsCancelled())
            break;   // keeps what was copied
        if (from.Read() != kDbOk)
            return false;
        for (std::uint16_t f = 1; f <= n; ++f) {
            DbResult r = kDbOk;
            switch (plan[f]) {
            case FieldCopy::Exact:
                r = CopyValue(from.GetBuffer(), dest.GetBuffer(), f, kinds[f]);
                break;
            case FieldCopy::Text:
                r = dest.SetText(f, GetImportText(from, f));
                break;
            case FieldCopy::MemoText:
                r = Blob(dest, f).Stage(Blob::MemoBytes(GetImportText(from, f)));
                break;
            case FieldCopy::Bytes: {
                // A blank BLOB is known without fetching it from its row.
                if (from.GetBuffer().IsBlank(f)) {
                    if (!dest.GetBuffer().IsBlank(f))
                        r = dest.GetBuffer().SetBlank(f);
                    break;
                }
                Blob blob(from, f);
                const std::uint32_t size = blob.GetSize();
                r = Blob(dest, f).Stage(size > 0 ? blob.ReadBytes(size) : QByteArray());
                break;
            }
            case FieldCopy::Skip:
                break;
            }
            if (r != kDbOk) {
                Check(r, __LINE__);
                return false;
            }
        }
        if (uidField != 0 && !bReplace) {
            std::int32_t uid = dest.GetLong(uidField);
            if (uid == 0 || taken.count(uid) != 0) {
                uid = NextUid();
                if (uid == 0)
                    return false;
                if (dest.SetLong(uidField, uid) != kDbOk)
                    return false;
            }
            taken.insert(uid);
        }
        if (Check(AppendUnique(dest, highestUid), __LINE__) != kDbOk)
            return false;
        if (uidField != 0)
            highestUid = std::max(highestUid, dest.GetLong(uidField));
        if (source.Next() != kDbOk)
            break;
        busy->Step();
    }
    GnLastDbResult = kDbOk;
    return true;
}
