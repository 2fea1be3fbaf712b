/*
 * Keeps the LISTMAN table of folders, finds or makes the record a window opens, and ties each
 * record to its table file. GetFolderFile leads the way: FindOrAddFolder settles on a record,
 * MakeFolderFileName invents a file name if it has none, and ResolveFolderFile turns the stored
 * name into a path or refuses it. Keys noted while a list is filled let FindFolder seek by the
 * primary key. DeleteFolder ends in DeleteRecord, which removes the table file before the record.
 */
#include "folders/FolderPoolVol.h"

#include "folders/FolderPoolRec.h"
#include "folders/FolderStrings.h"
#include "folders/FolderVol.h"
#include "framework/base/WaitCursor.h"
#include "platform/dbengine/DbSession.h"
#include "util/Clock.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/Profile.h"
#include "util/ResString.h"
#include "util/ErrorReport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// The 29 "UF Label" fields have to stay together and in order, because FolderPoolRec reaches them
// by adding the label number to kFirstUserLabel.
constexpr SchemaField kFields[] = {
    {"_View Type", "S"}, {"_Parent Uid", "I"}, {"Name", "A35"}, {"_Uid", "I"}, {"File Name", "A128"},
    {"Is Open", "L"}, {"Last Key", "S"}, {"Last Layout", "I"}, {"Default Layout", "I"},
    {"Folder Width", "S"}, {"Folder Height", "S"}, {"List Font Name", "A31"}, {"List Point Size", "S"},
    {"List Bold", "S"}, {"List Italic", "S"}, {"List Color", "I"}, {"Header Font Name", "A31"},
    {"Header Point Size", "S"}, {"Header Bold", "S"}, {"Header Italic", "S"}, {"Header Color", "I"},
    {"Use Default Labels", "S"},
    {"UF Label 1", "A25"}, {"UF Label 2", "A25"}, {"UF Label 3", "A25"}, {"UF Label 4", "A25"},
    {"UF Label 5", "A25"}, {"UF Label 6", "A25"}, {"UF Label 7", "A25"}, {"UF Label 8", "A25"},
    {"UF Label 9", "A25"}, {"UF Label 10", "A25"}, {"UF Label 11", "A25"}, {"UF Label 12", "A25"},
    {"UF Label 13", "A25"}, {"UF Label 14", "A25"}, {"UF Label 15", "A25"}, {"UF Label 16", "A25"},
    {"UF Label 17", "A25"}, {"UF Label 18", "A25"}, {"UF Label 19", "A25"}, {"UF Label 20", "A25"},
    {"UF Label 21", "A25"}, {"UF Label 22", "A25"}, {"UF Label 23", "A25"}, {"UF Label 24", "A25"},
    {"UF Label 25", "A25"}, {"UF Label 26", "A25"}, {"UF Label 27", "A25"}, {"UF Label 28", "A25"},
    {"UF Label 29", "A25"}, {"_User Name", "A128"},
};
static_assert(std::size(kFields) == 52);
// With the view type first, the folders of one kind lie side by side and in name order under each
// parent. The uid at the end tells apart folders of the same name.
constexpr std::uint16_t kKeyFields[] = {FolderPoolVol::kViewType, FolderPoolVol::kParentUid,
                                        FolderPoolVol::kName, FolderPoolVol::kUid};
constexpr TableSchema kSchema{kFields, kKeyFields, FolderPoolVol::kUid, {}, FolderPoolVol::kUid, "FolderPool"};

struct FolderKind {
    std::int16_t viewType;
    const char* docName;
};
// The document names of the folder kinds' templates.
constexpr FolderKind kFolderKinds[] = {{0, "contact"}, {1, "todos"}, {3, "agenda"}, {4, "activity"}};

constexpr unsigned kFolderNotInDatabaseId = 10460;

// Where the tables lie: the session's directory, else the data directory.
QString TablesDir()
{
    const QString dir = GetDatabaseDir();
    return dir.isEmpty() ? GetDataDir() : dir;
}

// Whether a file of that name (without regard to case) is in the directory.
bool DirHoldsName(const QDir& dir, const QString& name)
{
    // The names are compared here rather than asked of the file system, so that "co1a2b.db" blocks
    // "CO1A2B.DB" even where the two could be separate files.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Finds names that a folder has been given while its table does not exist yet, which a look at the
// directory would miss. The walk moves the pool off its current record, so callers have to seek
// theirs again.
bool PoolHoldsName(FolderPoolVol& pool, const QString& name)
{
    if (!pool.IsOpen())
        return false;
    FolderPoolRec rec(pool);
    for (DbResult r = pool.First(); r == kDbOk; r = pool.Next()) {
        if (rec.Read() != kDbOk)
            continue;
        const QString stored = QFileInfo(rec.GetString(FolderPoolVol::kFileName)).fileName();
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

QString GetFolderPoolTableName() { return QStringLiteral("LISTMAN"); }

FolderPoolVol::FolderPoolVol(const QString& name)
{
    SetName(name.isEmpty() ? GetFolderPoolTableName() : name, kUid, 0);
}

QString FolderPoolVol::GetDefaultName() { return GetFolderPoolTableName(); }

bool FolderPoolVol::Create() { return CreateFromSchema(kSchema); }

bool FolderPoolVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kSchema, bOnlyMissing); }

bool FolderPoolVol::IsValidTable() { return IsValidSchemaTable(kSchema); }

// Remembers a folder's full primary key under its uid. A blank parent is kept as nullopt, apart
// from a parent of 0, because FindFolder has to rebuild the key just as it is stored. Records
// without a uid or view type are not noted.
void FolderPoolVol::NoteFolderKey(const Record& folder)
{
    const std::int32_t uid = folder.GetUid();
    if (uid == 0 || folder.IsBlank(kViewType))
        return;
    FolderKey& key = m_noted[uid];
    key.viewType = folder.GetShort(kViewType);
    key.parentUid = folder.IsBlank(kParentUid) ? std::nullopt : std::optional(folder.GetLong(kParentUid));
    key.name = folder.GetString(kName);
}

// Answers 0 when the pool stands on the folder. The noted key is used only while the pool is in
// primary key order; in other cases, and when the key no longer fits, the search goes by uid.
int FolderPoolVol::FindFolder(std::int32_t uid)
{
    const auto noted = m_noted.find(uid);
    if (noted != m_noted.end() && IsOpen() && IsPrimaryKey()) {
        const FolderKey& key = noted->second;
        FolderPoolRec probe(*this);
        probe.Clear();
        const bool bKeyed = probe.SetShort(kViewType, key.viewType) == kDbOk
                            && (key.parentUid ? probe.SetLong(kParentUid, *key.parentUid)
                                              : probe.SetBlank(kParentUid)) == kDbOk
                            && probe.SetString(kName, key.name) == kDbOk && probe.SetUid(uid) == kDbOk;
        // All four key fields have to match. A folder noted as "Home" and since renamed "Office"
        // is not found by its old key, so the note is dropped and FindUid answers.
        if (bKeyed && SeekKey(probe, 4) == 0)
            return 0;
        m_noted.erase(noted);   // stale: the uid's index answers from now on
    }
    return FindUid(uid);
}

// Works on the record the pool stands on. Its table goes first: if that fails, the record stays
// and still names the file. With "DeleteFolderFiles" at 0 or no file name stored, only the record
// is removed.
DbResult FolderPoolVol::DeleteRecord()
{
    FolderPoolRec rec(*this);
    if (rec.Read() != kDbOk)
        return GnLastDbResult;
    const QString stored = rec.GetString(kFileName);
    if (GetIniInt(QStringLiteral("Preferences"), QStringLiteral("DeleteFolderFiles"), 1) != 0 && !stored.isEmpty()) {
        const std::optional<QString> path = ResolveFolderFile(stored);
        if (!path) {
            // Never delete a file the pool does not own; the record stays.
            WarningBox(kInvalidFolderFileId, qUtf8Printable(stored));
            return kDbErrPermission;
        }
        WaitCursor wait;
        FolderVol folder(*path);
        // A folder that was never opened may have a file name but no table yet; then there is
        // nothing to delete but the record.
        if (folder.TableExists()) {
            const DbResult r = folder.DeleteTable();
            if (r != kDbOk)
                return r;
        }
    }
    return Volume::DeleteRecord();
}

std::int32_t FindOrAddFolder(std::int32_t uid, std::int16_t viewType, FolderPoolVol& pool)
{
    FolderPoolRec rec(pool);
    return FindOrAddFolder(uid, viewType, pool, rec);
}

// Tries three things in turn: the asked uid if it is of this view type, the first folder of the
// type, and a new folder with the default name. Answers the uid with rec holding that record, or 0
// on failure.
std::int32_t FindOrAddFolder(std::int32_t uid, std::int16_t viewType, FolderPoolVol& pool, FolderPoolRec& rec)
{
    // The type is checked because the uid may belong to a folder of another kind, which this
    // window could not show.
    if (uid != 0 && pool.FindFolder(uid) == 0 && rec.Read() == kDbOk
        && rec.GetShort(FolderPoolVol::kViewType) == viewType)
        return rec.GetUid();
    // A record just written is read back, so that rec holds what is stored;
    // the write leaves the pool on it, and it is sought only when not.
    const auto stored = [&]() -> std::int32_t {
        const std::int32_t written = rec.GetUid();
        if ((rec.Read() != kDbOk || rec.GetUid() != written) && (pool.FindFolder(written) != 0 || rec.Read() != kDbOk))
            return 0;
        return written;
    };
    // The seek can stop at a record of another type when this type has none, so the type is read
    // back before the record is used.
    if (pool.SeekShort(FolderPoolVol::kViewType, viewType, false) == 0 && rec.Read() == kDbOk
        && rec.GetShort(FolderPoolVol::kViewType) == viewType) {
        if (rec.GetString(FolderPoolVol::kName).isEmpty()) {
            // An unnamed folder is hidden from the lists: none is answered.
            if (rec.SetString(FolderPoolVol::kName, LoadResString(kUnknownFolderId)) != kDbOk
                || rec.Modify() != kDbOk)
                return 0;
            return stored();
        }
        return rec.GetUid();
    }
    // rec may still hold the record of another folder, so it is cleared before the new one is
    // built.
    rec.Clear();
    if (rec.SetString(FolderPoolVol::kName, LoadResString(kUnknownFolderId)) != kDbOk
        || rec.SetShort(FolderPoolVol::kViewType, viewType) != kDbOk || rec.Insert(false) != 0)
        return 0;
    return stored();
}

// Answers the stored file name, or an empty string on failure. foundUid is set in either case, 0
// for no folder; path is set only on success.
QString GetFolderFile(FolderPoolVol& pool, std::int32_t uid, std::int16_t viewType, std::int32_t* foundUid,
                      QString* path, FolderPoolRec* folder)
{
    // The folder's record as FindOrAddFolder read it: the pool's reads are
    // most of a folder window's open beside its table's.
    std::optional<FolderPoolRec> own;
    // Uses the caller's record if there is one, so that the caller has it filled afterwards;
    // otherwise a local one is made.
    FolderPoolRec& rec = folder ? *folder : own.emplace(pool);
    const std::int32_t found = FindOrAddFolder(uid, viewType, pool, rec);
    if (foundUid)
        *foundUid = found;
    if (found == 0)
        return QString();
    QString stored = rec.GetString(FolderPoolVol::kFileName);
    if (stored.isEmpty()) {
        stored = MakeFolderFileName(viewType, &pool);
        // MakeFolderFileName may have walked the whole pool in search of a free name. Without this
        // seek, Modify could write the file name into another folder's record.
        if (pool.FindUid(found) != 0 || rec.Read() != kDbOk)
            return QString();
        if (rec.SetString(FolderPoolVol::kFileName, stored) != kDbOk
            || rec.SetShort(FolderPoolVol::kUseDefaultLabels, 1) != kDbOk || rec.Modify() != kDbOk)
            return QString();
        if (path) {
            const std::optional<QString> resolved = ResolveFolderFile(stored);
            if (!resolved)
                return QString();
            *path = *resolved;
        }
        return stored;
    }
    const std::optional<QString> resolved = ResolveFolderFile(stored);
    if (!resolved) {
        WarningBox(kInvalidFolderFileId, qUtf8Printable(stored));
        return QString();
    }
    if (path)
        *path = *resolved;
    return stored;
}

// Opens a pool of its own. The answer is empty when the pool does not open, the uid is unknown or
// the folder has no file yet.
QString GetFolderFileName(std::int32_t uid)
{
    FolderPoolVol pool;
    if (!pool.Open())
        return QString();
    FolderPoolRec rec(pool);
    QString name;
    if (pool.FindUid(uid) == 0 && rec.Read() == kDbOk)
        name = rec.GetString(FolderPoolVol::kFileName);
    (void)pool.Close();   // reported inside; the name is read already
    return name;
}

QString GetFolderDocName(std::int16_t viewType)
{
    for (const FolderKind& kind : kFolderKinds)
        if (kind.viewType == viewType)
            return QString::fromLatin1(kind.docName);
    return QString();
}

// Builds a name from two letters of the document name and four hex digits. For view type 0 and a
// clock value of 0x1A2B that is "CO1A2B.DB", and if it is taken, "CO1A2C.DB" comes next. A view
// type without a document name, such as 2, is an internal error.
QString MakeFolderFileName(std::int16_t viewType, FolderPoolVol* pool)
{
    const QString docName = GetFolderDocName(viewType);
    if (docName.isEmpty())
        ReportError(MakeErrorCode(kLibFolders, 1, __LINE__), "poTemplate");
    const QString prefix = docName.left(2).toUpper();
    const QDir dir(TablesDir());
    const auto start = static_cast<std::uint16_t>(ClockNow().toSecsSinceEpoch() & 0xFFFF);
    // Counted on from the clock's value: the first name nobody uses.
    for (std::uint32_t n = 0; n <= 0xFFFF; ++n) {
        // The cast wraps from 0xFFFF to 0, so the loop tries each of the 65536 values once,
        // wherever the clock starts it.
        const auto value = static_cast<std::uint16_t>(start + n);
        const QString name = QStringLiteral("%1%2.DB").arg(prefix).arg(value, 4, 16, QLatin1Char('0')).toUpper();
        if (DirHoldsName(dir, name) || (pool && PoolHoldsName(*pool, name)))
            continue;
        return name;
    }
    ReportError(MakeErrorCode(kLibFolders, 1, __LINE__), "No free folder file name.");
}

// Accepts a table file name only if it lies directly in the tables' directory, and answers its
// full path; nullopt means refused. The file itself need not exist. Names are put through this
// before a table is opened, renamed or deleted by them.
std::optional<QString> ResolveFolderFile(const QString& stored)
{
    if (stored.isEmpty())
        return std::nullopt;
    const QDir dataDir(TablesDir());
    QString fileName;
    if (stored.contains(u'/') || stored.contains(u'\\')) {
        const QFileInfo info(stored);
        // Relative paths such as "sub/X.DB" are refused, and so is a backslash anywhere.
        if (!info.isAbsolute() || stored.contains(u'\\'))
            return std::nullopt;
        // A bare name lies in the data directory already; a path must lead there.
        const QString canonicalDir = QFileInfo(dataDir.absolutePath()).canonicalFilePath();
        const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
        // canonicalFilePath is empty for a directory that does not exist. Comparing with cleanPath
        // refuses roundabout spellings: "/data//A.DB" would be cleaned to "/data/A.DB" and so does
        // not match.
        if (dir.isEmpty() || dir != canonicalDir || QDir::cleanPath(stored) != stored)
            return std::nullopt;
        fileName = info.fileName();
    } else {
        fileName = stored;
    }
    // A leading dot, a foreign extension or a name with nothing before the extension is refused;
    // "X.DB" with its 4 characters is the shortest that passes.
    if (fileName == QLatin1String(".") || fileName == QLatin1String("..") || fileName.startsWith(u'.')
        || !fileName.endsWith(GetTableExtension(), Qt::CaseInsensitive) || fileName.size() <= 3)
        return std::nullopt;
    const QString path = dataDir.filePath(fileName);
    // A link could lead out of the directory although its name lies within it.
    if (QFileInfo(path).isSymLink())
        return std::nullopt;
    return path;
}

// The checks come before the deletion, so a refusal by the path or the document leaves the record
// and its file in place. document may be null; then nobody is asked.
bool DeleteFolder(std::int32_t uid, FolderDeleteCheck* document, bool bDeleteFiles)
{
    FolderPoolVol pool;
    if (!pool.Open())
        return false;
    FolderPoolRec rec(pool);
    if (pool.FindUid(uid) != 0 || rec.Read() != kDbOk) {
        WarningBox(kFolderNotInDatabaseId, static_cast<long>(uid));
        return false;
    }
    const QString stored = rec.GetString(FolderPoolVol::kFileName);
    if (bDeleteFiles && !stored.isEmpty()) {
        const std::optional<QString> path = ResolveFolderFile(stored);
        if (!path) {
            WarningBox(kInvalidFolderFileId, qUtf8Printable(stored));
            return false;
        }
        WaitCursor wait;
        // This volume serves only the document's check. It goes out of scope with the block,
        // before DeleteRecord makes its own for the same path.
        FolderVol folder(*path);
        if (document && !document->CanDeleteFolder(folder))
            return false;
    }
    // The pool still stands on the record that FindUid found, and that is the one DeleteRecord
    // removes.
    return pool.DeleteRecord() == kDbOk;
}
