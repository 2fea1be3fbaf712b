// Volume: unique ids from the table's counter file NAME.UID, reserved in
// blocks so that a user writes the shared file once every 25 inserts, and the
// duplicate test before an insert. The counter file only grows; a block is
// taken into use only after the file has recorded it, so a failed reservation
// hands out nothing.
#include "db/DuplicateQuestion.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbEngine.h"
#include "platform/dbengine/DbSession.h"
#include "util/CounterFile.h"
#include "util/ErrorReport.h"


#include <sys/stat.h>

#include <algorithm>

namespace {
constexpr int kMaxDuplicateFields = 10;
}

bool Volume::ReserveUidBlock()
{
    // A counter file cut short by a death or a full disk counts nothing: it
    // is made again above the table's highest id before any id is handed out.
    if (IsUidFileDamaged()) {
        const std::int32_t highest = HighestUid();
        if (highest >= 0)
            (void)ReplaceCounterFile(GetUidFilePath(), static_cast<std::uint32_t>(highest));
    }
    auto value = static_cast<std::uint32_t>(m_nextUid);
    // Inside a transaction the counter goes to disk once, before the commit.
    const CounterSync sync = m_inTransaction ? CounterSync::Deferred : CounterSync::Now;
    if (!AddToCounterFile(GetUidFilePath(), value, kUidBlockSize, true, sync))
        return false;
    m_uidSyncPending = m_uidSyncPending || m_inTransaction;
    m_nextUid = static_cast<std::int32_t>(value);
    m_uidBlockEnd = m_nextUid + kUidBlockSize;
    return true;
}

std::int32_t Volume::NextUid()
{
    if (m_uidBlockEnd == 0 || m_nextUid + 1 > m_uidBlockEnd) {
        if (!ReserveUidBlock())
            return 0;
    }
    return ++m_nextUid;
}

bool Volume::IsUidFileDamaged() const
{
    struct stat info {};
    return ::stat(m_uidFileName.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size < 4;
}

bool Volume::IsUidFileMissing() const
{
    struct stat info {};
    if (::stat(m_uidFileName.constData(), &info) != 0)
        return true;
    return S_ISREG(info.st_mode) && info.st_size < 4;
}

std::int32_t Volume::HighestUid()
{
    // A cursor of its own on the unique-id index, where the last record has
    // the highest id; without that index every record is read.
    const std::uint16_t index = IndexIdForKey(m_uUidFid);
    std::unique_ptr<DbCursor> cursor;
    if (GetDbHandle().OpenTable(m_path, index, DbOpenMode::ReadOnly, GetDbShareMode(), cursor) != kDbOk)
        return -1;
    std::int32_t highest = 0;
    DbRecord record;
    auto uidOf = [&]() {
        std::int32_t uid = 0;
        bool blank = true;
        if (record.GetInt(m_uUidFid, uid, blank) != kDbOk)
            return -1;
        return blank ? 0 : uid;
    };
    // A record that cannot be read may hold the highest id: no answer then.
    if (index != 0) {
        if (cursor->AfterLast() != kDbOk)
            return -1;
        const DbResult moved = cursor->Prior();
        if (moved == kDbErrBof)
            return 0;
        if (moved != kDbOk || cursor->Read(&record) != kDbOk)
            return -1;
        highest = uidOf();
    } else {
        if (cursor->BeforeFirst() != kDbOk)
            return -1;
        DbResult moved;
        while ((moved = cursor->Next()) == kDbOk) {
            if (cursor->Read(&record) != kDbOk)
                return -1;
            const std::int32_t uid = uidOf();
            if (uid < 0)
                return -1;
            highest = std::max(highest, uid);
        }
        if (moved != kDbErrEof)
            return -1;
    }
    return std::max(highest, 0);
}

bool Volume::RebuildUidFile()
{
    const std::int32_t highest = HighestUid();
    return highest >= 0 && ReserveUidBlockFrom(highest);
}

bool Volume::ReserveUidBlockFrom(std::int32_t counter)
{
    m_nextUid = counter;
    m_uidBlockEnd = 0;
    return ReserveUidBlock();
}

bool Volume::RaiseUidCounterTo(std::int32_t atLeast)
{
    std::int32_t highest = HighestUid();
    if (highest < 0)
        return false;
    highest = std::max(highest, atLeast);
    std::uint32_t counter = 0;
    if (!AddToCounterFile(GetUidFilePath(), counter, 0, false))
        return false;
    if (static_cast<std::int64_t>(counter) < highest) {
        std::uint32_t value = counter;
        if (!AddToCounterFile(GetUidFilePath(), value, static_cast<std::uint32_t>(highest) - counter, false))
            return false;
    }
    // The next insert reserves a fresh block above every id in the table.
    m_nextUid = 0;
    m_uidBlockEnd = 0;
    return true;
}

std::optional<std::vector<std::int32_t>> Volume::FindDuplicates(Record& record, std::size_t maxCount)
{
    Volume second(m_path, m_uUidFid, 0);
    if (!second.Open(0))
        return std::nullopt;
    std::vector<std::int32_t> uids;
    std::uint16_t k = second.GetKeyFieldCount();
    if (k > 1)
        --k;   // the trailing unique-id field
    Record key(second);
    bool bKeySet = k > 0;
    for (std::uint16_t f = 1; f <= k && bKeySet; ++f)
        bKeySet = key.SetText(f, record.GetText(f)) == kDbOk;
    if (bKeySet && second.SeekKey(key, k, DbSearchCond::Equal) == kDbOk) {
        std::uint16_t list[kMaxDuplicateFields] = {};
        GetDuplicateFields(list, kMaxDuplicateFields);
        Record candidate(second);
        for (DbResult r = kDbOk; r == kDbOk && (maxCount == 0 || uids.size() < maxCount); r = second.Next()) {
            if (candidate.Read() != kDbOk)
                break;
            if (candidate.GetUid() == record.GetUid())
                continue;
            bool bSameKey = true;
            for (std::uint16_t f = 1; f <= k && bSameKey; ++f)
                bSameKey = candidate.GetText(f) == record.GetText(f);
            if (!bSameKey)
                break;   // the run of equal keys has ended
            bool bDuplicate = true;
            for (int i = 0; i < kMaxDuplicateFields && list[i] != 0 && bDuplicate; ++i)
                bDuplicate = candidate.GetText(list[i]) == record.GetText(list[i]);
            if (bDuplicate)
                uids.push_back(candidate.GetUid());
        }
    }
    (void)second.Close();   // a read-only cursor: a failed close is reported inside and loses nothing
    return uids;
}

int Volume::CheckDuplicate(Record& record)
{
    if (GetCheckDuplicates() == 0 || !HasUid() || GetRecordCount() <= 0 || !HasViewType())
        return 1;
    const std::optional<std::vector<std::int32_t>> duplicates = FindDuplicates(record, 1);
    if (!duplicates)
        return 2;
    if (duplicates->empty())
        return 1;
    if (GetSkipDuplicates() != 0)
        return 0;
    return Seam<DuplicateQuestion>::Get().CheckDuplicateRecord(*this, record);
}

std::int32_t Volume::ReadCurrentUid()
{
    if (!HasUid())
        return 0;
    std::int32_t uid = 0;
    bool blank = true;
    if (GetCursor().ReadInt(m_uUidFid, uid, blank) != kDbOk || blank)
        return 0;
    return uid;
}
