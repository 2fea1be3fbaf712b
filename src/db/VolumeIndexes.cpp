// Volume: the indexes of a table, how they are named, found, added, switched
// and deleted. Index ids are the engine's: 0 the primary index, a field
// number for a single-field secondary index, 256 and more for composite ones.
// An index's name is for display only; the id identifies it.
#include "db/DbProgress.h"
#include "db/FieldDesc.h"
#include "db/KeyIter.h"
#include "db/Volume.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbEngine.h"
#include "platform/dbengine/DbSession.h"
#include "util/Clock.h"
#include "util/ErrorReport.h"
#include "util/StringUtil.h"


namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibDb, 2, 0);
constexpr unsigned kCreatingIndexId = 16916;   // "Creating index file.  Please wait..."
constexpr int kMaxKeyName = 511;
constexpr int kMaxIndexName = 127;

DbResult Check(DbResult result, unsigned line)
{
    // The caller's line is merged into the site code, so a failure can be traced to the call that
    // met it; callers therefore pass __LINE__ themselves.
    return StoreDbResult(result, kSite | line);
}

}  // namespace

DbResult Volume::GetIndexes(std::vector<DbIndexDesc>& indexes)
{
    // Both tests are needed: ForgetIndexes drops the list but leaves m_indexesComplete as it is.
    // The list read below is not kept here; LookUpIndex does that.
    if (m_indexesComplete && m_indexes) {
        indexes = *m_indexes;
        return kDbOk;
    }
    // From the table file, so that indexes another cursor added are seen.
    return Check(GetDbHandle().GetTableIndexes(m_path, indexes), __LINE__);
}

// Gives the id of the first index, in list order, that the match accepts, or nullopt when there is
// none or the list can't be read. The callers that turn nullopt into 0 can't tell a miss from the
// primary index.
template <typename Match>
std::optional<std::uint16_t> Volume::LookUpIndex(Match match)
{
    auto find = [&match](const std::vector<DbIndexDesc>& list) -> std::optional<std::uint16_t> {
        for (const DbIndexDesc& index : list)
            if (match(index))
                return index.id;
        return std::nullopt;
    };
    if (m_indexes) {
        // A hit in the kept list is final even if the list is incomplete; a miss is final only
        // when it is complete.
        if (const std::optional<std::uint16_t> id = find(*m_indexes); id || m_indexesComplete)
            return id;
    }
    // A miss may be an index another user added since the list was read.
    std::vector<DbIndexDesc> fresh;
    // This can't hand back the kept list again: a complete one has already answered above.
    if (GetIndexes(fresh) != kDbOk)
        return std::nullopt;
    // The search must come before the move below, which empties the list.
    const std::optional<std::uint16_t> id = find(fresh);
    if (IsOpen())
        m_indexes = std::move(fresh);
    return id;
}

// AddIndex and DeleteIndex call this before the engine's call, so even a change that fails halfway
// leaves no outdated list behind.
void Volume::ForgetIndexes()
{
    m_indexes.reset();
    ++m_indexEdits;
}

std::uint16_t Volume::GetIndexSeqNo()
{
    std::uint16_t seqNo = 0;
    if (Check(GetCursor().GetIndexSeqNo(seqNo), __LINE__) != kDbOk)
        return 0;
    return seqNo;
}

DbResult Volume::GetIndexDesc(DbIndexDesc& desc) { return Check(GetCursor().GetCurrentIndex(desc), __LINE__); }

std::uint16_t Volume::GetKeyFieldCount()
{
    DbIndexDesc desc;
    if (GetIndexDesc(desc) != kDbOk)
        return 0;
    return static_cast<std::uint16_t>(desc.fields.size());
}

std::uint16_t Volume::GetFirstKeyField()
{
    DbIndexDesc desc;
    // Field 1 is the answer on failure too, in line with SeekField, which takes field 1 as the key
    // of index 0.
    if (GetIndexDesc(desc) != kDbOk || desc.fields.empty())
        return 1;
    return desc.fields.front();
}

bool Volume::IsKeyField(std::uint16_t uField)
{
    DbIndexDesc desc;
    if (GetIndexDesc(desc) != kDbOk)
        return false;
    // A field counts at any position of the key, not just as the leading one.
    for (std::uint16_t f : desc.fields)
        if (f == uField)
            return true;
    return false;
}

QString Volume::GetIndexName()
{
    DbIndexDesc desc;
    if (!IsOpen() || GetIndexDesc(desc) != kDbOk)
        return QStringLiteral("Unknown");
    return BuildKeyName(desc.fields.data(), static_cast<int>(desc.fields.size()));
}

// The pointer bAlpha also chooses the kind of name. Without it, the display names of the visible
// fields are joined; with it, the plain names of all valid fields are, and it receives whether the
// first field is text.
QString Volume::BuildKeyName(const std::uint16_t* fields, int n, bool* bAlpha)
{
    QStringList names;
    if (IsOpen() || !m_papoFields.empty()) {
        for (int i = 0; i < n; ++i) {
            const FieldDesc* field = GetField(fields[i]);
            if (bAlpha)
                names << field->GetName();
            else if (field->IsVisible())
                names << field->GetDisplayName();
        }
        if (bAlpha)
            *bAlpha = n > 0 && GetField(fields[0])->GetStorageKind() == kFieldString;
    } else {
        // With the table closed and no field objects loaded, names and types come from the table
        // file.
        std::vector<DbFieldDesc> descs;
        if (bAlpha)
            *bAlpha = false;
        if (Check(GetDbHandle().GetTableFields(m_path, descs), __LINE__) == kDbOk) {
            for (int i = 0; i < n; ++i) {
                // Field numbers start at 1 and the list at 0, so field 3 is descs[2]; 0 or a
                // number past the end is left out of the name.
                if (fields[i] == 0 || fields[i] > descs.size())
                    continue;
                const DbFieldDesc& desc = descs[fields[i] - 1];
                if (bAlpha || IsVisibleFieldName(desc.name))
                    names << desc.name;
            }
            if (bAlpha && n > 0 && fields[0] >= 1 && fields[0] <= descs.size())
                *bAlpha = descs[fields[0] - 1].type == kDbFldText;
        }
    }
    return TruncateChars(names.join(QStringLiteral(" + ")), kMaxKeyName);
}

bool Volume::HasPrimaryIndexFile()
{
    return LookUpIndex([](const DbIndexDesc& index) { return index.primary; }).has_value();
}

// Takes an index id or a field number. For 3 it accepts index 3 or a composite index whose first
// field is 3, whichever is listed first. The result 0 means primary or no such index, so SeekField
// tests the field number as well.
std::uint16_t Volume::IndexIdForKey(std::uint16_t uKey)
{
    if (uKey == 0)
        return 0;
    return LookUpIndex([uKey](const DbIndexDesc& index) {
               return index.id != 0 && (index.id == uKey || (!index.fields.empty() && index.fields.front() == uKey));
           }).value_or(0);
}

std::uint16_t Volume::FindIndex(const std::uint16_t* fields, int n)
{
    // The given fields must lead the index in the same order: 2, 5 finds an index on 2, 5, 7 but
    // not one on 5, 2. The size test comes first so that the comparison can't run past a shorter
    // key.
    return LookUpIndex([fields, n](const DbIndexDesc& index) {
               return index.id != 0 && static_cast<int>(index.fields.size()) >= n
                      && std::equal(fields, fields + n, index.fields.begin());
           }).value_or(0);
}

DbResult Volume::AddIndex(const std::uint16_t* fields, int n, int eKind)
{
    if (m_setupCheckOnly) {
        // Made under the setup lock only (see OpenIfComplete).
        m_setupWanted = true;
        return kDbErrTableLocked;
    }
    const auto wait = Seam<DbProgress>::Get().BeginWaitStatus(kCreatingIndexId);
    DbIndexDesc desc;
    // Fields beyond the engine's limit are dropped, and the name is built from the same shortened
    // list.
    const int count = std::min(n, kDbMaxKeyFields);
    desc.fields.assign(fields, fields + count);
    desc.primary = eKind == kIndexPrimary;
    desc.unique = desc.primary || eKind == kIndexUnique;
    desc.caseInsensitive = false;
    desc.maintained = true;
    bool bAlpha = false;
    QString name = BuildKeyName(fields, count, &bAlpha);
    // A key of several fields, or one on a text field, ignores case unless it is primary, and is
    // named by the seconds since midnight in hex: at 01:00:00 that is 3600, so "Key 0E10". A
    // single field of another kind keeps its field name.
    if (count > 1 || bAlpha) {
        desc.caseInsensitive = !desc.primary;
        name = QString::asprintf("Key %04X", unsigned(ClockTimeOfDay().msecsSinceStartOfDay() / 1000) & 0xFFFFu);
    }
    desc.name = TruncateChars(name, kMaxIndexName);
    ForgetIndexes();
    return Check(GetDbHandle().AddIndex(m_path, desc), __LINE__);
}

DbResult Volume::DeleteIndex(std::uint16_t id)
{
    if (id == 0)
        return kDbOk;
    const bool bWasOpen = IsOpen();
    // The table can't reopen on the index being deleted, so it falls back to the primary. On index
    // 3, deleting 3 reopens on 0, while deleting 256 reopens on 3.
    const std::uint16_t reopenOn = m_currentIndex == id ? 0 : m_currentIndex;
    (void)Close();   // reported inside; the cursor is gone either way
    ForgetIndexes();
    DbResult r = Check(GetDbHandle().DeleteIndex(m_path, id), __LINE__);
    if (bWasOpen) {
        const DbResult reopened = OpenTable(reopenOn);
        // An error of the delete outranks one of the reopening.
        if (r == kDbOk)
            r = reopened;
    }
    // Set last, since the reopening may have stored a result of its own.
    GnLastDbResult = r;
    return r;
}

bool Volume::DeleteSecondaryIndex(std::uint16_t id)
{
    if (KeyIter::IsPrimary(id))
        ReportError(kSite | __LINE__, "!KeyIter::IsPrimary(uKey)");
    return DeleteIndex(id) == kDbOk;
}

// A key without an index ends on the primary index with kDbOk; callers that must know ask
// IndexIdForKey first.
DbResult Volume::SwitchToIndex(std::uint16_t uKey)
{
    const std::uint16_t id = IndexIdForKey(uKey);
    if (id == m_currentIndex)
        return kDbOk;
    // A read without a buffer only tells whether the cursor stands on a record, which the engine
    // is told with the switch.
    const bool bOnRecord = GetCursor().Read(nullptr) == kDbOk;
    const DbResult r = Check(m_cursor->SwitchIndex(id, bOnRecord), __LINE__);
    // Changed only on success, so that it keeps naming the index the cursor is really on; the
    // searches note it to switch back afterwards.
    if (r == kDbOk)
        m_currentIndex = id;
    return r;
}
