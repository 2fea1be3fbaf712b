// Volume: names, opening and closing, field descriptors, navigation, deleting
// records and tables, locks, and the table-class pattern. Indexes and
// searches, unique ids and the duplicate test, and import and copy live in
// their own source files.
#include "db/Volume.h"

#include "db/FieldDesc.h"
#include "db/LinkRemover.h"
#include "db/LockWaitStatus.h"
#include "db/RowMove.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbEngine.h"
#include "platform/dbengine/DbSession.h"
#include "platform/dbengine/DbSetupLock.h"
#include "util/AbandonOperation.h"
#include "util/Directories.h"
#include "util/CounterFile.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/Path.h"
#include "util/StringUtil.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibDb, 1, 0);

constexpr unsigned kIsDirectoryId = 16900;      // "Sorry!  Filename "%s" is a directory.\n\nUsing Default name."
constexpr unsigned kNoSuchFileId = 16907;       // "File "%s" doesn't exist."
constexpr unsigned kIndexFilesId = 16919;       // "Error creating index files for "%s"."
constexpr unsigned kCreateFilesId = 16920;      // "Error creating files for "%s"."
constexpr unsigned kOpenErrorId = 16899;        // "Error opening file %s.\n\n%s."
constexpr unsigned kUnableToOpenId = 11267;     // "Unable to open file "%s"."
constexpr unsigned kNotValidTableId = 16914;    // "The file "%s" is not a valid "%s" file or is from a different version."

constexpr int kMaxEngineFieldName = 31;

// How long an open waits for another user creating the table or its indexes.
constexpr std::chrono::milliseconds kSetupWait{30000};

// Stores the result and reports it unless it is 0 or quiet.
DbResult Check(DbResult result, unsigned line)
{
    return StoreDbResult(result, kSite | line);
}

// The path of a table name: a name with a directory keeps it and its case; a
// bare name goes to the data directory in capitals, the program's own file
// names. The extension is always .DB.
QString TablePathFor(const QString& name)
{
    QString path;
    const bool bare = !name.contains(u'/');
    if (!bare) {
        // Kept whole: a path cut short would name another file.
        path = name;
    } else {
        QString dir = GetDatabaseDir();
        if (dir.isEmpty())
            dir = GetDataDir();
        path = DirWithBackslash(dir) + name.toUpper();
    }
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot > slash) {
        if (path.mid(dot).compare(GetTableExtension(), Qt::CaseInsensitive) != 0)
            path = path.left(dot) + GetTableExtension();
    } else {
        path += GetTableExtension();
    }
    if (bare && !QFileInfo::exists(path)) {
        // A file of that name in another case is the same table.
        const Path lookup(path);
        if (lookup.Exists())
            path = lookup.GetQualifiedName();
    }
    return path;
}

QString CompanionPath(const QString& tablePath, const QString& dir, const char* ext)
{
    const QFileInfo info(tablePath);
    return DirWithBackslash(dir) + info.completeBaseName() + QLatin1String(ext);
}

}  // namespace

QString GetTableExtension() { return QStringLiteral(".DB"); }

Volume::Volume()
{
    m_record.m_volume = this;
    SetUidPath();
}

Volume::Volume(const QString& name, std::uint16_t uidField, std::uint16_t blobField) : Volume()
{
    SetName(name, uidField, blobField);
}

Volume::~Volume()
{
    try {
        (void)Close();   // reported inside; a destructor has nobody to answer
    } catch (const AbandonOperation&) {
        // Destructors never throw; the report has been shown.
    }
}

// --- Virtual operations ------------------------------------------------------

QString Volume::GetTitle() { return GetFileName(); }

std::uint16_t Volume::GetViewType() { return kNoViewType; }

int Volume::GetDuplicateFields(std::uint16_t*, int) { return 0; }

void Volume::SetupFields(bool) {}

bool Volume::IsValidTable() { return true; }

QString Volume::GetDefaultName() { ReportError(kSite | __LINE__, "Assertion failure."); }

bool Volume::Create() { ReportError(kSite | __LINE__, "Assertion failure."); }

bool Volume::CreateIndexes(bool) { return true; }

// --- Names ---------------------------------------------------------------------

void Volume::SetName(const QString& name, std::uint16_t uidField, std::uint16_t blobField)
{
    m_uBlobFid = blobField;
    m_uUidFid = uidField;
    const QString path = TablePathFor(name);
    if (path != m_path)
        m_indexes.reset();
    m_path = path;
    SetUidPath();
    if (!m_papoFields.empty())
        FindSpecialFields();
}

bool Volume::OpenAs(const QString& name, std::uint16_t uidField, std::uint16_t blobField, std::uint16_t uKey)
{
    const QString oldPath = m_path;
    SetName(name, uidField, blobField);
    if (!oldPath.isEmpty() && oldPath != m_path) {
        DeleteFields();
        m_uBlobFid = blobField;
        m_uUidFid = uidField;
    }
    return Open(uKey);
}

QString Volume::GetFileName() const { return QFileInfo(m_path).fileName(); }

bool Volume::TableExists() const { return QFileInfo(m_path).isFile(); }

void Volume::SetUidPath()
{
    m_uidPath = CompanionPath(m_path, QFileInfo(m_path).path(), ".UID");
    m_uidFileName = QFile::encodeName(m_uidPath);
}

QString Volume::GetBrowseStatePath() const { return CompanionPath(m_path, GetStateDir(), ".BRW"); }

DbCursor& Volume::GetCursor() const
{
    if (!m_cursor)
        ReportError(kSite | __LINE__, "Table \"%s\" is not currently open.", qUtf8Printable(m_path));
    return *m_cursor;
}

std::uint16_t Volume::UidField() const
{
    if (m_uUidFid == 0)
        ReportError(kSite | __LINE__, "uUidFid");
    return m_uUidFid;
}

std::uint16_t Volume::BlobField() const
{
    if (m_uBlobFid == 0)
        ReportError(kSite | __LINE__, "uBlobFid");
    return m_uBlobFid;
}

std::uint16_t Volume::OleField()
{
    const std::uint16_t n = NumFields();
    for (std::uint16_t f = 1; f <= n; ++f)
        if (GetField(f)->GetName() == QLatin1String("_OLE Object"))
            return f;
    return 0;
}

// --- Opening and closing -----------------------------------------------------

bool Volume::Open(std::uint16_t uKey)
{
    if (IsOpen())
        ReportError(kSite | __LINE__, "!IsOpen()");
    // A move between tables that a killed program left half done is
    // completed or undone before anyone reads the table.
    RowMove::RecoverFor(m_path);
    m_nextUid = 0;
    m_uidBlockEnd = 0;
    // A table that lacks nothing opens without the setup lock: whoever sets
    // a table up makes each part before anyone can see it lacking, so a
    // table found complete has nothing left to wait for.
    switch (OpenIfComplete(uKey)) {
    case QuickOpen::Opened:
        SetupFields(true);
        return true;
    case QuickOpen::Failed:
        return false;
    case QuickOpen::NeedsSetup:
        break;
    }
    if (QFileInfo(m_path).isDir()) {
        WarningBox(kIsDirectoryId, qUtf8Printable(m_path));
        return false;
    }
    {
        // One user at a time makes what is missing (the table, its indexes,
        // its counter, its blank record); the others wait for it and then
        // find what it made.
        DbSetupLock setup;
        if (const DbResult r = setup.Take(GetDbHandle(), m_path, kSetupWait); r != kDbOk) {
            GnLastDbResult = r;
            WarningBox(kUnableToOpenId, qUtf8Printable(m_path));
            return false;
        }
        struct CompleteIndexList {
            bool& flag;
            explicit CompleteIndexList(bool& f) : flag(f) { flag = true; }
            ~CompleteIndexList() { flag = false; }
        } complete(m_indexesComplete);
        if (!MakeWhatIsMissing())
            return false;
        if (OpenTableOn(uKey) != kDbOk) {
            WarningBox(kUnableToOpenId, qUtf8Printable(m_path));
            return false;
        }
    }
    SetupFields(true);
    return true;
}

Volume::QuickOpen Volume::OpenIfComplete(std::uint16_t uKey)
{
    // Any failure of the open, a directory's too, is left to the locked
    // way, which tells it.
    if (OpenCursor(0) != kDbOk)
        return QuickOpen::NeedsSetup;
    if (!IsValidTable()) {
        (void)Close();   // reported inside; the test's answer decides
        return QuickOpen::Failed;
    }
    struct CheckOnly {
        Volume& v;
        explicit CheckOnly(Volume& volume) : v(volume)
        {
            v.m_setupCheckOnly = v.m_indexesComplete = true;
            v.m_setupWanted = false;
        }
        ~CheckOnly() { v.m_setupCheckOnly = v.m_indexesComplete = false; }
    } check(*this);
    bool bComplete = CreateIndexes(true) && !m_setupWanted;
    // The key's own index, made on demand by OpenTableOn.
    if (bComplete && uKey != 0 && uKey <= 255 && !HasIndexFor(uKey))
        bComplete = false;
    if (bComplete && HasUid() && IsUidFileMissing())
        bComplete = false;
    if (bComplete) {
        std::int32_t count = 0;
        bComplete = m_cursor->GetRecordCount(count) == kDbOk && count > 0;
    }
    if (!bComplete) {
        (void)Close();   // reported inside; the locked set-up opens it again
        return QuickOpen::NeedsSetup;
    }
    if (OpenTableOn(uKey) != kDbOk) {
        // Closed and reported inside, as the locked way answers it.
        if (m_setupWanted)
            return QuickOpen::NeedsSetup;
        WarningBox(kUnableToOpenId, qUtf8Printable(m_path));
        return QuickOpen::Failed;
    }
    if (m_setupWanted) {
        (void)Close();   // reported inside; the locked set-up opens it again
        return QuickOpen::NeedsSetup;
    }
    return QuickOpen::Opened;
}

bool Volume::MakeWhatIsMissing()
{
    // The open itself tells whether the table is there.
    const DbResult opened = OpenCursor(0);
    if (opened == kDbOk) {
        // The structure is tested before anything is written: a foreign
        // table gets neither indexes nor a counter file nor a blank record.
        if (!IsValidTable()) {
            (void)Close();   // reported inside; the test's answer decides
            return false;
        }
        // The cursor of the test is kept for the open that follows, and its
        // catalog, read a moment ago under the setup lock, answers the index
        // questions until an index is added or deleted.
        const std::uint32_t edits = m_indexEdits;
        if (!CreateIndexes(true)) {
            (void)Close();   // reported inside; the warning below is the answer
            WarningBox(kIndexFilesId, qUtf8Printable(m_path));
            return false;
        }
        if (m_indexEdits != edits)
            (void)Close();   // the indexes changed: the open reads them afresh
        if (HasUid() && IsUidFileMissing() && !RebuildUidFile()) {
            (void)Close();   // reported inside; the warning below is the answer
            WarningBox(kUnableToOpenId, qUtf8Printable(m_path));
            return false;
        }
    } else if (opened != kDbErrNoSuchTable) {
        WarningBox(kOpenErrorId, qUtf8Printable(m_path), qUtf8Printable(GetLastEngineError()));
        return false;
    } else if (!Create()) {
        WarningBox(kCreateFilesId, qUtf8Printable(m_path));
        return false;
    }
    return true;
}

DbResult Volume::OpenCursor(std::uint16_t indexId)
{
    LockWaitStatus::Register();
    std::unique_ptr<DbCursor> cursor;
    const DbResult r = GetDbHandle().OpenTable(m_path, indexId, DbOpenMode::ReadWrite, GetDbShareMode(), cursor);
    GnLastDbResult = r;
    if (r != kDbOk)
        return r;
    m_cursor = std::move(cursor);
    m_currentIndex = indexId;
    m_indexes = m_cursor->GetIndexesAsRead();
    const std::uint16_t count = m_cursor->GetFieldCount();
    if (count == 0)
        ReportError(kSite | __LINE__, "uNumFields");
    if (m_papoFields.size() != count) {
        m_papoFields.clear();
        m_uNumFields = count;
        LoadFieldDescs();
    }
    m_record.Attach(*this);
    return kDbOk;
}

DbResult Volume::OpenTable(std::uint16_t uKey)
{
    if (IsOpen())
        return kDbOk;
    return OpenTableOn(uKey);
}

DbResult Volume::SwitchToOpenKey(std::uint16_t uKey)
{
    (void)GetCursor();   // an internal error when closed
    return OpenTableOn(uKey);
}

DbResult Volume::OpenTableOn(std::uint16_t uKey)
{
    // An open cursor holds its table in place: a delete is refused meanwhile.
    if (!IsOpen() && !TableExists()) {
        WarningBox(kNoSuchFileId, qUtf8Printable(m_path));
        GnLastDbResult = kDbErrNoSuchTable;
        return kDbErrNoSuchTable;
    }
    std::uint16_t indexId = uKey;
    if (uKey != 0 && !HasIndexFor(uKey)) {
        if (uKey > 255 || AddFieldIndex(uKey, kIndexSecondary) != kDbOk)
            indexId = 0;
    }
    if (indexId != 0 && uKey <= 255)
        indexId = IndexIdForKey(uKey);
    if (IsOpen()) {
        // The cursor kept from the structure test stands on the primary index.
        if (indexId != m_currentIndex) {
            if (const DbResult r = Check(m_cursor->SwitchIndex(indexId, false), __LINE__); r != kDbOk) {
                (void)Close();   // reported inside; the switch's failure is the answer
                GnLastDbResult = r;
                return r;
            }
            m_currentIndex = indexId;
        }
    } else if (OpenCursor(indexId) != kDbOk) {
        WarningBox(kOpenErrorId, qUtf8Printable(m_path), qUtf8Printable(GetLastEngineError()));
        return GnLastDbResult;
    }
    std::int32_t count = 0;
    const DbResult counted = m_cursor->GetRecordCount(count);
    if (counted != kDbOk) {
        // Without a count nobody knows whether the table is empty: add nothing.
        Check(counted, __LINE__);
        (void)Close();   // reported inside; the count's failure is the answer
        GnLastDbResult = counted;
        return counted;
    }
    if (count <= 0 && m_setupCheckOnly) {
        // Emptied since the look: the blank record is the locked set-up's.
        m_setupWanted = true;
        (void)Close();   // reported inside; the locked set-up opens it again
        GnLastDbResult = kDbErrTableLocked;
        return kDbErrTableLocked;
    }
    if (count <= 0) {
        const DbResult added = AddEmptyRecord();
        if (added != kDbOk) {
            (void)Close();   // reported inside; the insert's failure is the answer
            GnLastDbResult = added;
            return added;
        }
    }
    // Still before the first record of the snapshot the open just read, in
    // that read: a BeforeFirst would renew nothing, so the first record is
    // the next one.
    if (m_cursor->StandsAsOpened()) {
        GnLastDbResult = kDbOk;
        return Check(m_cursor->Next(), __LINE__);
    }
    return First();
}

DbResult Volume::Close()
{
    if (!IsOpen())
        return kDbOk;
    m_record.FreeBuffer();
    const DbResult r = m_cursor->Close();
    m_cursor.reset();
    // Closed, the table's indexes may be deleted by anyone.
    m_indexes.reset();
    return Check(r, __LINE__);
}

DbResult Volume::CreateTable(const char* const* names, const char* const* codes, std::uint16_t count)
{
    if (count == 0)
        ReportError(kSite | __LINE__, "uFields");
    std::vector<DbFieldDesc> fields(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        if (!DbFieldDescFromCode(QString::fromLatin1(codes[i]), fields[i]))
            ReportError(kSite | __LINE__, "Assertion failure.");
        fields[i].number = static_cast<std::uint16_t>(i + 1);
        fields[i].name = TruncateChars(QString::fromUtf8(names[i]), kMaxEngineFieldName);
    }
    return CreateTableFromDescs(fields);
}

DbResult Volume::CreateTableFromDescs(const std::vector<DbFieldDesc>& fields)
{
    return Check(GetDbHandle().CreateTable(m_path, fields), __LINE__);
}

DbResult Volume::EmptyTable()
{
    const bool bWasOpen = IsOpen();
    (void)Close();   // reported inside; the cursor is gone either way
    const DbResult r = Check(GetDbHandle().EmptyTable(m_path), __LINE__);
    if (bWasOpen)
        return OpenTable(m_currentIndex);
    return r;
}

DbResult Volume::RenameTable(const QString& newName)
{
    const bool bWasOpen = IsOpen();
    (void)Close();   // reported inside; the cursor is gone either way
    const QString oldPath = m_path;
    const QString oldUid = GetUidFilePath();
    const QString oldBrw = GetBrowseStatePath();
    DbResult r = kDbOk;
    try {
        r = Check(GetDbHandle().RenameTable(oldPath, TablePathFor(newName)), __LINE__);
        if (r == kDbOk) {
            SetName(newName, m_uUidFid, m_uBlobFid);
            // The counter must follow the table: without it the next user
            // would rebuild it, but a stale one left at the new name would count
            // wrong. A browse state that stays behind is only a layout lost.
            if (QFileInfo(oldUid).isFile()) {
                QFile::remove(GetUidFilePath());
                if (!QFile::rename(oldUid, GetUidFilePath()))
                    r = Check(kDbErrIo, __LINE__);
            }
            if (QFileInfo(oldBrw).isFile())
                (void)QFile::rename(oldBrw, GetBrowseStatePath());
        }
    } catch (const AbandonOperation&) {
        r = GnLastDbResult;
    }
    if (bWasOpen) {
        const DbResult reopened = OpenTable(m_currentIndex);
        if (r == kDbOk)
            r = reopened;
    }
    return r;
}

DbResult Volume::DeleteTable()
{
    (void)Close();   // reported inside; the cursor is gone either way
    const DbResult r = Check(GetDbHandle().DeleteTable(m_path), __LINE__);
    // Only once the table is gone: a table another user keeps open lives on
    // with its counter.
    if (r != kDbOk)
        return r;
    for (const QString& companion : {GetUidFilePath(), GetBrowseStatePath()})
        if (QFileInfo(companion).isFile())
            QFile::remove(companion);
    return r;
}

// --- Fields ----------------------------------------------------------------------

std::uint16_t Volume::NumFields()
{
    if (m_uNumFields == 0) {
        if (IsOpen()) {
            m_uNumFields = m_cursor->GetFieldCount();
        } else {
            std::vector<DbFieldDesc> fields;
            if (Check(GetDbHandle().GetTableFields(m_path, fields), __LINE__) == kDbOk)
                m_uNumFields = static_cast<std::uint16_t>(fields.size());
        }
    }
    return m_uNumFields;
}

FieldDesc* Volume::GetField(std::uint16_t uField)
{
    if (uField == 0 || uField > NumFields())
        ReportError(kSite | __LINE__, "Field %u (%u) is not a valid field for table %s.", unsigned(uField),
                    unsigned(m_uNumFields), qUtf8Printable(m_path));
    if (m_papoFields.empty())
        LoadFieldDescs();
    if (m_papoFields.empty())
        ReportError(kSite | __LINE__, "papoFields");
    return &m_papoFields[uField - 1];
}

void Volume::LoadFieldDescs()
{
    std::vector<DbFieldDesc> closedFields;
    const std::vector<DbFieldDesc>* fields = nullptr;
    if (IsOpen()) {
        fields = &m_cursor->GetFields();
    } else {
        if (Check(GetDbHandle().GetTableFields(m_path, closedFields), __LINE__) != kDbOk)
            return;
        fields = &closedFields;
    }
    m_papoFields.clear();
    m_papoFields.reserve(fields->size());
    for (std::size_t i = 0; i < fields->size(); ++i)
        m_papoFields.emplace_back(*this, static_cast<std::uint16_t>(i + 1), (*fields)[i]);
    m_uNumFields = static_cast<std::uint16_t>(m_papoFields.size());
    FindSpecialFields();
}

void Volume::FindSpecialFields()
{
    for (const FieldDesc& field : m_papoFields) {
        if (m_uBlobFid == 0 && field.GetStorageKind() == kFieldMemo)
            m_uBlobFid = field.GetNumber();
        if (m_uUidFid == 0 && field.GetStorageKind() == kFieldLong
            && field.GetName().compare(QLatin1String("_Uid"), Qt::CaseInsensitive) == 0)
            m_uUidFid = field.GetNumber();
    }
}

void Volume::DeleteFields()
{
    if (m_papoFields.empty())
        return;
    m_papoFields.clear();
    m_uNumFields = 0;
    m_uBlobFid = 0;
    m_uUidFid = 0;
}

// --- Navigation --------------------------------------------------------------------

DbResult Volume::First()
{
    GnLastDbResult = GetCursor().BeforeFirst();
    if (GnLastDbResult != kDbOk)
        return GnLastDbResult;
    return Check(m_cursor->Next(), __LINE__);
}

DbResult Volume::Last()
{
    GnLastDbResult = GetCursor().AfterLast();
    if (GnLastDbResult != kDbOk)
        return GnLastDbResult;
    return Check(m_cursor->Prior(), __LINE__);
}

// Past an end the cursor steps back onto the end record, which keeps the
// snapshot the walk ran on.
DbResult Volume::Next()
{
    const DbResult r = GetCursor().Next();
    if (r == kDbErrEof)
        (void)m_cursor->Prior();   // the move's own result is the answer
    GnLastDbResult = r;
    return r;
}

DbResult Volume::Prior()
{
    const DbResult r = GetCursor().Prior();
    if (r == kDbErrBof)
        (void)m_cursor->Next();   // the move's own result is the answer
    GnLastDbResult = r;
    return r;
}

std::int32_t Volume::GetRecordCount()
{
    std::int32_t count = 0;
    if (Check(GetCursor().GetRecordCount(count), __LINE__) != kDbOk)
        return 0;
    return count;
}

std::int32_t Volume::GetSeqNo()
{
    std::int32_t seqNo = 1;
    if (Check(GetCursor().GetSeqNo(seqNo), __LINE__) != kDbOk)
        return 1;
    return seqNo;
}

DbResult Volume::GoToSeqNo(std::int32_t n)
{
    const std::int32_t old = GetSeqNo();
    const DbResult r = Check(GetCursor().GoToSeqNo(n), __LINE__);
    if (r != kDbOk) {
        Check(m_cursor->GoToSeqNo(old), __LINE__);
        // The move failed even when the way back worked.
        GnLastDbResult = r;
    }
    return r;
}

DbResult Volume::Flush()
{
    const DbResult r = GetCursor().Flush();
    // Another window or program reading the table keeps part of the log: the
    // records are committed all the same and a later flush copies them, so
    // this is answered, not shown as an error after a good save.
    if (r == kDbErrBusy) {
        GnLastDbResult = r;
        return r;
    }
    return Check(r, __LINE__);
}

DbResult Volume::Refresh() { return Check(GetCursor().Refresh(), __LINE__); }

void Volume::BeginRead()
{
    if (IsOpen())
        m_cursor->BeginRead();
}

void Volume::EndRead()
{
    if (IsOpen())
        m_cursor->EndRead();
}

DbResult Volume::BeginTransaction()
{
    const DbResult r = Check(GetCursor().BeginTransaction(), __LINE__);
    m_inTransaction = r == kDbOk;
    return r;
}

DbResult Volume::CommitTransaction()
{
    // The records of the transaction carry ids of blocks whose counter was
    // written but not yet put on disk: it must be there before they are.
    if (m_uidSyncPending) {
        m_uidSyncPending = false;
        if (!SyncCounterFile(GetUidFilePath())) {
            (void)RollbackTransaction();   // the sync's failure is the answer
            return Check(kDbErrIo, __LINE__);
        }
    }
    m_inTransaction = false;
    return Check(GetCursor().CommitTransaction(), __LINE__);
}

DbResult Volume::RollbackTransaction()
{
    m_inTransaction = false;
    m_uidSyncPending = false;
    return Check(GetCursor().RollbackTransaction(), __LINE__);
}

bool Volume::HasChanged()
{
    if (!IsOpen())
        return false;
    bool changed = false;
    if (Check(m_cursor->HasChanged(changed), __LINE__) != kDbOk)
        return false;
    return changed;
}

bool Volume::GetChangeStamp(DbChangeStamp& stamp)
{
    return IsOpen() && Check(m_cursor->GetChangeStamp(stamp), __LINE__) == kDbOk;
}

bool Volume::IsTableLevel5() { return IsOpen() && m_cursor->GetTableLevel() == 5; }

bool Volume::HasFilters() { return IsOpen() && m_cursor->GetFilterCount() > 0; }

// --- Records ------------------------------------------------------------------------

DbResult Volume::AddEmptyRecord()
{
    m_record.Init();
    return static_cast<DbResult>(m_record.InsertEmpty(false));
}

DbResult Volume::DeleteRecord()
{
    const bool bLinks = HasUid() && HasViewType();
    std::int32_t uid = 0;
    if (bLinks) {
        const DbResult r = m_record.Read();
        if (r != kDbOk)
            return r;
        uid = m_record.GetUid();
    }
    // The record goes first: a record that fails to delete keeps its links.
    const DbResult r = Check(GetCursor().Delete(), __LINE__);
    if (r != kDbOk)
        return r;
    if (bLinks && uid != 0)
        Seam<LinkRemover>::Get().DeleteLinks(m_path, GetViewType(), uid);
    // Only a table known to be empty gets its blank record.
    std::int32_t count = 0;
    const DbResult counted = Check(m_cursor->GetRecordCount(count), __LINE__);
    // The delete is done and is the answer; where the cursor then stands
    // (after the last record, or a blank record that failed) is reported inside.
    if (counted != kDbOk || count > 0 || !IsEmptyBeyondFilter()) {
        (void)Next();
    } else if (AddEmptyRecord() == kDbOk) {
        (void)First();
    }
    GnLastDbResult = r;
    return r;
}

// --- Locks ----------------------------------------------------------------------------

DbResult Volume::LockTable(DbLockType type) { return Check(GetCursor().LockTable(type), __LINE__); }

DbResult Volume::UnlockTable(DbLockType type) { return Check(GetCursor().UnlockTable(type), __LINE__); }

bool Volume::IsTableLocked(DbLockType type)
{
    int count = 0;
    return Check(GetCursor().GetTableLockCount(type, count), __LINE__) == kDbOk && count > 0;
}

DbResult Volume::LockRecord(DbLockType type) { return Check(GetCursor().Read(nullptr, type), __LINE__); }

DbResult Volume::UnlockRecord() { return Check(GetCursor().UnlockAllRecords(), __LINE__); }

bool Volume::IsRecordLocked()
{
    bool locked = false;
    return Check(GetCursor().IsRecordLocked(locked), __LINE__) == kDbOk && locked;
}

bool Volume::SameRecordAsCursor(Record& record)
{
    DbRecord current;
    const DbResult r = GetCursor().Read(&current);
    GnLastDbResult = r;
    if (HasUid() && record.GetUid() != 0) {
        if (r == kDbOk) {
            std::int32_t uid = 0;
            bool blank = true;
            if (current.GetInt(m_uUidFid, uid, blank) == kDbOk && !blank && uid == record.GetUid())
                return true;
        }
        return FindUid(record.GetUid()) == 0;
    }
    // Without an id the row the buffer came from tells the record.
    return r == kDbOk && record.GetBuffer().SourceRow() != 0
           && current.SourceRow() == record.GetBuffer().SourceRow();
}

void Volume::MakeUidIndexUnique(std::uint16_t uidField)
{
    std::vector<DbIndexDesc> indexes;
    if (GetIndexes(indexes) != kDbOk)
        return;
    for (const DbIndexDesc& index : indexes) {
        if (index.primary || index.unique || index.fields.size() != 1 || index.fields[0] != uidField)
            continue;
        if (m_setupCheckOnly) {
            m_setupWanted = true;   // a change for the locked set-up
            return;
        }
        // Quietly: refused while another user has the table open, so the
        // cursor kept from the structure test goes first.
        (void)Close();   // reported inside; the open that follows reopens it
        ForgetIndexes();
        if (GetDbHandle().DeleteIndex(m_path, index.id) != kDbOk)
            return;
        if (AddFieldIndex(uidField, kIndexUnique) != kDbOk)
            (void)AddFieldIndex(uidField, kIndexSecondary);
        return;
    }
}

DbResult Volume::AppendUnique(Record& record, std::int32_t atLeast)
{
    DbCursor& cursor = GetCursor();
    DbResult r = cursor.Append(record.GetBuffer());
    for (int attempt = 0; r == kDbErrKeyViol && HasUid() && attempt < 3; ++attempt) {
        const std::int32_t uid = record.GetLong(m_uUidFid);
        if (uid == 0 || FindUid(uid) != 0)
            break;   // another key was violated
        // The counter is behind the table: a fresh block above every id.
        if (!RaiseUidCounterTo(std::max(atLeast, uid)))
            return kDbErrIo;
        const std::int32_t fresh = NextUid();
        if (fresh == 0)
            return kDbErrIo;
        if (const DbResult set = record.SetLong(m_uUidFid, fresh); set != kDbOk)
            return set;
        r = cursor.Append(record.GetBuffer());
    }
    return r;
}

// --- The table-class pattern ------------------------------------------------------------

bool Volume::CreateFromSchema(const TableSchema& schema)
{
    std::vector<const char*> names;
    std::vector<const char*> codes;
    for (const SchemaField& field : schema.fields) {
        names.push_back(field.name);
        codes.push_back(field.code);
    }
    if (CreateTable(names.data(), codes.data(), static_cast<std::uint16_t>(names.size())) != kDbOk)
        return false;
    return CreateIndexes(false);
}

bool Volume::CreateSchemaIndexes(const TableSchema& schema, bool bOnlyMissing)
{
    if (!(bOnlyMissing && HasPrimaryIndexFile())) {
        if (AddIndex(schema.keyFields.data(), static_cast<int>(schema.keyFields.size()), kIndexPrimary) != kDbOk)
            return false;
    }
    if (schema.uidField == 0)
        return true;
    if (HasIndexFor(schema.uidField)) {
        MakeUidIndexUnique(schema.uidField);
        return true;
    }
    // Unique, so that no path can store two records with one id; a table
    // that already holds such twins (a quiet key violation) keeps an
    // ordinary index.
    const DbResult unique = AddFieldIndex(schema.uidField, kIndexUnique);
    return unique == kDbOk || AddFieldIndex(schema.uidField, kIndexSecondary) == kDbOk;
}

bool Volume::IsValidSchemaTable(const TableSchema& schema)
{
    const std::size_t check = schema.checkField;
    bool bValid = NumFields() == schema.fields.size() && check >= 1 && check <= schema.fields.size();
    if (bValid)
        bValid = GetField(static_cast<std::uint16_t>(check))->GetName() == QString::fromUtf8(schema.fields[check - 1].name);
    if (!bValid)
        WarningBox(kNotValidTableId, qUtf8Printable(m_path), schema.displayName);
    return bValid;
}

int Volume::GetSchemaDuplicateFields(const TableSchema& schema, std::uint16_t* list, int nMax)
{
    int n = 0;
    for (std::uint16_t field : schema.duplicateFields) {
        if (n >= nMax)
            break;
        list[n++] = field;
    }
    return n;
}
