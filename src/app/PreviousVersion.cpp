/*
 * Brings the tables of an old data directory over in three stages: the fixed tables, then each
 * folder's table, then the calendar's folder row. ConvertFolderTable chooses the way for a folder:
 * a table in the old directory is imported under its bare name, one elsewhere goes through
 * ConvertInPlace. Both ways, and the fixed tables, end in ImportInto. A false from any stage stops
 * the run, and tables converted before it stay converted.
 */
#include "app/PreviousVersion.h"

#include "db/Record.h"
#include "db/Volume.h"
#include "folders/FolderPoolVol.h"
#include "framework/base/WinApp.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactVol.h"
#include "modules/documents/FileMgtVol.h"
#include "modules/phonelog/PhoneLogVol.h"
#include "modules/phonelog/SpeedDialVol.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosVol.h"
#include "platform/dbengine/DbSession.h"
#include "util/Clock.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr unsigned kNotInOldDirId = 5160;
// The number under which Program registers the calendar's view module.
constexpr std::int16_t kCalendarViewType = 3;

QString WithExtension(const QString& path)
{
    return path.endsWith(GetTableExtension(), Qt::CaseInsensitive) ? path : path + GetTableExtension();
}

// Imports the old table into the destination, opened (and made) here.
bool ImportInto(Volume& destination, const QString& oldPath, bool bSameName)
{
    // The source is opened first, so an old table that does not open leaves the destination
    // untouched.
    Volume source(oldPath);
    if (!source.Open())
        return false;
    if (!destination.Open()) {
        (void)source.Close();
        return false;
    }
    const bool bDone = destination.Import(source, true, bSameName);
    (void)source.Close();
    (void)destination.Close();
    // Only the import decides the answer; a failed close does not change it.
    return bDone;
}

using MakeVolume = std::function<std::unique_ptr<Volume>(const QString& name)>;

bool ConvertFixedTables(const QString& oldDir)
{
    const struct {
        const char* name;
        MakeVolume make;
    } tables[] = {
        {"SPEEDIAL", [](const QString& n) { return std::make_unique<SpeedDialVol>(n); }},
        {"AGENDA", [](const QString& n) { return std::make_unique<AgendaVol>(n); }},
        {"PHONELOG", [](const QString& n) { return std::make_unique<PhoneLogVol>(n); }},
        {"FILEMGT", [](const QString& n) { return std::make_unique<FileMgtVol>(n); }},
        {"ALERTS", [](const QString& n) { return std::make_unique<AlertsVol>(n); }},
    };
    for (const auto& table : tables) {
        const QString name = QString::fromLatin1(table.name);
        const QString oldPath = QDir(oldDir).filePath(name + GetTableExtension());
        // An old directory need not hold every fixed table; a missing one is passed over and does
        // not fail the conversion.
        if (!QFileInfo::exists(oldPath))
            continue;
        const std::unique_ptr<Volume> current = table.make(name);
        if (!ImportInto(*current, oldPath, true))
            return false;
    }
    return true;
}

// The folders whose tables are converted: phone books and to-do lists
// (calendars went with AGENDA), each with its table class and the number of
// fields a table of today's format has.
struct FolderKind {
    std::int16_t viewType;
    MakeVolume make;
    std::size_t currentFields;
};

const FolderKind* FindFolderKind(std::int16_t viewType)
{
    // Static, because the caller keeps a pointer to the entry after the return.
    static const FolderKind kinds[] = {
        {static_cast<std::int16_t>(ContactVol::kViewType), [](const QString& n) { return std::make_unique<ContactVol>(n); },
         std::size(kContactSchemaFields)},
        {static_cast<std::int16_t>(TodosVol::kViewType), [](const QString& n) { return std::make_unique<TodosVol>(n); }, TODOS_FIELD_COUNT},
    };
    for (const FolderKind& kind : kinds)
        if (kind.viewType == viewType)
            return &kind;
    return nullptr;
}

// Whether the table already holds every field of today's table of its kind.
bool HasCurrentFields(const FolderKind& kind, const QString& oldPath)
{
    std::vector<DbFieldDesc> fields;
    // More fields than today's count also pass. A table whose fields cannot be read answers false,
    // so it goes on to the question and the conversion.
    return GetDbHandle().GetTableFields(oldPath, fields) == kDbOk && fields.size() >= kind.currentFields;
}

// The table converted where it lies: imported into a new table beside it,
// which takes its name once the import succeeded.
bool ConvertInPlace(const FolderKind& kind, const QString& oldPath)
{
    const QFileInfo old(oldPath);
    // The low 16 bits of the clock's seconds as four hex digits: 2623 gives ~_0A3F_~. The new
    // table then adds N to it and the set-aside original O.
    const QString stamp = QStringLiteral("~_%1_~").arg(static_cast<unsigned>(ClockNow().toSecsSinceEpoch() & 0xFFFF), 4, 16,
                                                       QLatin1Char('0')).toUpper();
    const QString fresh = old.dir().filePath(stamp + QStringLiteral("N") + GetTableExtension());
    const QString kept = old.dir().filePath(stamp + QStringLiteral("O") + GetTableExtension());
    {
        // The block ends the new table's volume object before any file is renamed.
        const std::unique_ptr<Volume> table = kind.make(fresh);
        if (!ImportInto(*table, oldPath, false)) {
            (void)GetDbHandle().DeleteTable(fresh);
            return false;
        }
    }
    // The original is only set aside here, which frees its name. It is deleted after the new table
    // has taken that name, so until then it can be put back.
    if (GetDbHandle().RenameTable(oldPath, kept) != kDbOk) {
        (void)GetDbHandle().DeleteTable(fresh);
        return false;
    }
    if (GetDbHandle().RenameTable(fresh, oldPath) != kDbOk) {
        (void)GetDbHandle().RenameTable(kept, oldPath);   // the original back in its place
        (void)GetDbHandle().DeleteTable(fresh);
        return false;
    }
    (void)GetDbHandle().DeleteTable(kept);
    // The converted table's unique-id counter goes with it; nothing of the
    // two working names stays behind.
    const QString freshUid = old.dir().filePath(stamp + QStringLiteral("N.UID"));
    // The base name runs up to the last dot, so A.B.DB has its counter in A.B.UID.
    const QString oldUid = old.dir().filePath(old.completeBaseName() + QStringLiteral(".UID"));
    // QFile::rename does not replace an existing file, so the old counter has to go first. Without
    // a new counter file the old one is left in place.
    if (QFileInfo::exists(freshUid)) {
        (void)QFile::remove(oldUid);
        (void)QFile::rename(freshUid, oldUid);
    }
    // Must come after the renames: the pattern matches whatever still bears the stamp, which would
    // include the new table before it got its final name.
    for (const QString& name : old.dir().entryList({stamp + QLatin1Char('*')}, QDir::Files))
        (void)QFile::remove(old.dir().filePath(name));
    return true;
}

bool ConvertFolderTable(const QString& oldDir, const QString& tableFile, std::int16_t viewType)
{
    // True means that the caller may go on, not that something was converted: a blank name, a view
    // type without a FolderKind and a missing file all answer it.
    if (tableFile.trimmed().isEmpty())
        return true;
    const FolderKind* kind = FindFolderKind(viewType);
    if (!kind)
        return true;
    // A name with a slash is used as the path it is; a bare name is looked up in the old
    // directory.
    const bool bHasDir = tableFile.contains(QLatin1Char('/'));
    const QString oldPath = bHasDir ? WithExtension(tableFile) : QDir(oldDir).filePath(WithExtension(tableFile));
    if (!QFileInfo::exists(oldPath))
        return true;
    const bool bElsewhere = bHasDir && QFileInfo(oldPath).absolutePath().compare(
                                           QDir(oldDir).absolutePath(), Qt::CaseInsensitive) != 0;
    if (!bElsewhere) {
        // The directory and extension are dropped, so CLIENTS.DB in the old directory is imported
        // into the table made as CLIENTS.
        const std::unique_ptr<Volume> current = kind->make(QFileInfo(oldPath).completeBaseName());
        return ImportInto(*current, oldPath, false);
    }
    if (HasCurrentFields(*kind, oldPath))
        return true;
    WinApp* app = WinApp::TheApp();
    const QString title = app ? app->GetAppName() : QString();
    // Any answer but Yes returns false, which ends the whole conversion and not just this
    // folder's.
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION, title,
                       FormatResString(kNotInOldDirId, qUtf8Printable(QDir::toNativeSeparators(oldPath)))) != IDYES)
        return false;
    return ConvertInPlace(*kind, oldPath);
}

bool HasMainCalendar(FolderPoolVol& pool)
{
    Record& record = pool.GetRecord();
    for (DbResult r = pool.First(); r == kDbOk; r = pool.Next()) {
        // Rows that cannot be read are skipped. Both tests must hold: a calendar folder on another
        // file does not count, nor does another view type on AGENDA.
        if (record.Read() == kDbOk && record.GetShort(FolderPoolVol::kViewType) == kCalendarViewType
            && record.GetString(FolderPoolVol::kFileName).compare(QStringLiteral("AGENDA"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

bool ConvertPreviousVersion(const QString& oldDataDir)
{
    // Runs before the folder pool is opened, so a failure here leaves the pool without a new row.
    if (!ConvertFixedTables(oldDataDir))
        return false;
    FolderPoolVol pool;
    if (!pool.Open())
        return false;
    struct Folder {
        QString file;
        std::int16_t viewType;
    };
    // The rows are copied out first, so the conversions below do not depend on the pool's cursor
    // or its record.
    std::vector<Folder> folders;
    Record& record = pool.GetRecord();
    for (DbResult r = pool.First(); r == kDbOk; r = pool.Next())
        if (record.Read() == kDbOk)
            folders.push_back({record.GetString(FolderPoolVol::kFileName), record.GetShort(FolderPoolVol::kViewType)});
    for (const Folder& folder : folders) {
        if (!ConvertFolderTable(oldDataDir, folder.file, folder.viewType)) {
            (void)pool.Close();
            return false;
        }
    }
    bool bDone = true;
    if (!HasMainCalendar(pool)) {
        // The scans used the pool's record too, so it is initialised before the new row's fields
        // are set.
        record.Init();
        // The chain stops at the first failure, so the row is inserted only when all three fields
        // were set.
        bDone = record.SetShort(FolderPoolVol::kViewType, kCalendarViewType) == kDbOk
                && record.SetString(FolderPoolVol::kName, QStringLiteral("Main")) == kDbOk
                && record.SetString(FolderPoolVol::kFileName, QStringLiteral("AGENDA")) == kDbOk
                && record.Insert(false) == kDbOk;
    }
    (void)pool.Close();
    return bDone;
}
