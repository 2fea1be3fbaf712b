#include "app/SharedTables.h"

#include "browser/base/BrowserSettings.h"
#include "browser/find/FilterVol.h"
#include "browser/layout/LayoutVol.h"
#include "db/DuplicateQuestion.h"
#include "db/SharedTableDemand.h"
#include "db/Volume.h"
#include "app/DataDirLock.h"
#include "folders/DuplicateDialogQuestion.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderStrings.h"
#include "folders/RefreshTimer.h"
#include "app/SharedLinks.h"
#include "folders/TableUserListStore.h"
#include "folders/UserListVol.h"
#include "framework/base/WaitCursor.h"
#include "framework/base/WinApp.h"
#include "platform/dbengine/DbSession.h"
#include "util/AbandonOperation.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <memory>

namespace {

bool OpenWaitingSharedTable(SharedTable table);

// A use of a shared table before the tables left for later were opened
// opens that table; the others still wait. A use whose table does not open
// cannot go on: the table has told the user why, and the use is abandoned
// (at the start-up, the start, as when the start opened them itself).
class WaitingTables final : public SharedTableDemand {
public:
    void NeedSharedTable(SharedTable table) override
    {
        if (!OpenWaitingSharedTable(table))
            throw AbandonOperation();
    }
};

constexpr std::size_t kSharedTableCount = 3;

struct SharedState {
    std::unique_ptr<RefreshTimer> timer;
    WaitingTables waiting;
    // Some table still waits: those marked in tableWaits, and LINKS.
    bool bTablesWaiting = false;
    std::array<bool, kSharedTableCount> tableWaits{};
    bool bTablesFailed = false;
    SharedTableDemand* previousDemand = nullptr;
    DataDirLock directoryLock;
    TableUserListStore userLists;
    DuplicateDialogQuestion duplicates;
    bool bSeamsRegistered = false;
    UserListStore* previousUserLists = nullptr;
    DuplicateQuestion* previousDuplicates = nullptr;
};

SharedState& State()
{
    static SharedState state;
    return state;
}

QString AppName()
{
    const WinApp* app = WinApp::TheApp();
    return app ? app->GetAppName() : LoadResString(57344);
}

// The second character of a switch line ("-x" or "/x"), lower case; 0 for none.
QChar SwitchOf(const QString& cmdLine)
{
    if (cmdLine.size() < 2 || (cmdLine[0] != u'-' && cmdLine[0] != u'/'))
        return QChar();
    return cmdLine[1].toLower();
}

QString CommandLine()
{
    const WinApp* app = WinApp::TheApp();
    return app ? app->GetCmdLine() : QString();
}

bool MatchesExtension(const QString& fileName, const QString& extension)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString ext = fileName.mid(dot + 1);
    if (ext.size() != extension.size())
        return false;
    for (qsizetype i = 0; i < ext.size(); ++i)
        if (extension[i] != u'?' && ext[i].toUpper() != extension[i].toUpper())
            return false;
    return true;
}

// The table files of the directory (their names end in .DB, any case).
QStringList TableFiles(const QString& directory)
{
    QStringList paths;
    const QDir dir(directory);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name))
        if (MatchesExtension(info.fileName(), QStringLiteral("DB")) && !info.fileName().startsWith(u'.'))
            paths << info.absoluteFilePath();
    return paths;
}

void ReportMaintenance(const MaintenanceResult& result)
{
    if (!result.failed.isEmpty())
        WarningBox(kMaintenanceFailedId, static_cast<int>(result.failed.size()),
                   qUtf8Printable(result.failed.join(QStringLiteral(", "))));
    else
        WarningBox(kIndexStateDeletedId, qUtf8Printable(AppName()));
}

// The maintenance switches: false when the line asks for none.
bool RunMaintenanceSwitch(QChar which)
{
    if (which != u'a' && which != u'b' && which != u'c')
        return false;
    DataDirLock lock;
    // A directory without a lock file nobody can hold: the pass goes on and
    // reports the files it cannot change.
    if (lock.LockExclusive(GetDataDir()) == DataDirLock::Result::Busy) {
        WarningBox(kDirectoryInUseId, qUtf8Printable(QDir::toNativeSeparators(GetDataDir())),
                   qUtf8Printable(AppName()));
        return true;
    }
    MaintenanceResult result;
    if (which == u'c' || which == u'a') {
        // The tables are opened through the engine: its session is needed
        // for the pass alone.
        if (!OpenDatabase()) {
            CloseDatabase();
            return true;
        }
        result.Add(RebuildIndexFiles());
        CloseDatabase();
    }
    if (which == u'a' || which == u'b')
        result.Add(DeleteStateFiles());
    ReportMaintenance(result);
    return true;
}

// The source table of the import, when the old directory holds one.
std::optional<QString> OldTable(const QString& oldDir, const QString& name)
{
    const QDir dir(oldDir);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name + GetTableExtension(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return std::nullopt;
}

// Imports the source into the destination (opened here when it is not).
bool ImportTable(Volume& destination, const QString& sourcePath)
{
    Volume source(sourcePath);
    if (!source.Open())
        return false;
    const bool bWasOpen = destination.IsOpen();
    if (!bWasOpen && !destination.Open())
        return false;
    const bool bDone = destination.Import(source, true, true);
    (void)source.Close();   // reported inside; the import's answer stands
    if (!bWasOpen)
        (void)destination.Close();   // reported inside; the import's answer stands
    return bDone;
}

void ImportPreviousVersion()
{
    const QString appName = AppName();
    const QString key = QStringLiteral("PreviousVersionDataDir");
    QString oldDir = GetWinIniString(appName, key).trimmed();
    if (oldDir.isEmpty()) {
        ErrorBox("The path specified for \"%s\" under the section \"%s\" in WIN.INI is empty.", qUtf8Printable(key),
                 qUtf8Printable(appName));
        return;
    }
    if (!oldDir.endsWith(u'/'))
        oldDir += u'/';
    if (!QFileInfo(oldDir).isDir()) {
        ErrorBox("The path specified for \"%s\" under the section \"%s\" in WIN.INI is not a valid directory.",
                 qUtf8Printable(key), qUtf8Printable(appName));
        return;
    }
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION, appName, LoadResString(kConvertQuestionId)) != IDYES)
        return;

    WaitCursor wait;
    auto links = Seam<SharedLinks>::Get().MakeLinksVolume();
    FolderPoolVol pool;
    struct Step {
        QString name;
        Volume* destination;
    };
    const Step steps[] = {{GetLayoutTableName(), &GetLayoutVol()},
                          {GetUserListTableName(), &GetUserListVol()},
                          {QStringLiteral("LINKS"), links.get()},
                          {GetFolderPoolTableName(), &pool}};
    // Every source is tested (without writing to it) before any table here is
    // emptied: a file that is not one of our tables stops the import.
    std::vector<std::pair<const Step*, QString>> sources;
    for (const Step& step : steps) {
        if (!step.destination)
            continue;
        const std::optional<QString> path = OldTable(oldDir, step.name);
        if (!path)
            continue;
        std::vector<DbFieldDesc> fields;
        if (GetDbHandle().GetTableFields(*path, fields) != kDbOk) {
            WarningBox(kNotOurTableId, qUtf8Printable(QDir::toNativeSeparators(*path)), qUtf8Printable(appName));
            return;
        }
        sources.emplace_back(&step, *path);
    }
    for (const auto& [step, path] : sources)
        if (!ImportTable(*step->destination, path))
            return;
    WinApp* app = WinApp::TheApp();
    if (app && app->ConvertPreviousVersion(oldDir))
        WarningBox(kConvertedId, qUtf8Printable(appName));
}

// The tables that live for the whole run, in the order the start opens
// them, each at the index of its SharedTable. Taken from their seams, not
// their getters, which would ask for a waiting table's open.
struct Shared {
    Volume& volume;
    std::uint16_t uidField;
    std::uint16_t blobField;
};

std::array<Shared, kSharedTableCount> SharedVolumes()
{
    static_assert(static_cast<std::size_t>(SharedTable::Layouts) == 0
                  && static_cast<std::size_t>(SharedTable::UserLists) == 1
                  && static_cast<std::size_t>(SharedTable::Filters) == 2);
    return {{{Seam<LayoutVol>::Get(), LayoutVol::kUid, 0},
             {Seam<UserListVol>::Get(), UserListVol::kUid, 0},
             {Seam<FilterVol>::Get(), FilterVol::kUid, FilterVol::kExpressions}}};
}

bool OpenShared(const Shared& table)
{
    return table.volume.OpenAs(table.volume.GetDefaultName(), table.uidField, table.blobField);
}

// Whether the data directory lacks any of the shared tables.
bool AnySharedTableMissing()
{
    for (const Shared& table : SharedVolumes()) {
        // Named as the open names it: the data directory of the run may
        // have changed since the volume was made.
        table.volume.SetName(table.volume.GetDefaultName(), table.uidField, table.blobField);
        if (!table.volume.TableExists())
            return true;
    }
    const std::unique_ptr<Volume> links = Seam<SharedLinks>::Get().MakeLinksVolume();
    return links && !links->TableExists();
}

// Steps 4 and 5: the shared tables, named at the open.
bool OpenSharedTables()
{
    for (const Shared& table : SharedVolumes())
        if (!OpenShared(table))
            return false;
    // LINKS: the links layer's volumes, through its registration.
    return Seam<SharedLinks>::Get().OpenSharedLinks();
}

void StopWaiting(SharedState& state)
{
    if (!state.bTablesWaiting)
        return;
    state.bTablesWaiting = false;
    state.tableWaits.fill(false);
    Seam<SharedTableDemand>::Set(state.previousDemand);
    state.previousDemand = nullptr;
}

// Opens the one table when it waits; false when it does not open (after
// its message), here or at an earlier use: then nothing waits any more.
bool OpenWaitingSharedTable(SharedTable table)
{
    SharedState& state = State();
    if (!state.bTablesWaiting)
        return !state.bTablesFailed;
    const auto at = static_cast<std::size_t>(table);
    if (!state.tableWaits[at])
        return true;
    // No longer waiting before the open, whose own uses of the table must
    // not open it again.
    state.tableWaits[at] = false;
    if (OpenShared(SharedVolumes()[at]))
        return true;
    StopWaiting(state);
    state.bTablesFailed = true;
    return false;
}

}  // namespace

bool SharedTablesWaiting() { return State().bTablesWaiting; }

bool OpenWaitingSharedTables()
{
    SharedState& state = State();
    if (!state.bTablesWaiting)
        return !state.bTablesFailed;
    // No longer waiting before the opens, whose own uses of the tables must
    // not open them again; those a use opened already stay as they are.
    const std::array<bool, kSharedTableCount> waits = state.tableWaits;
    StopWaiting(state);
    const std::array<Shared, kSharedTableCount> tables = SharedVolumes();
    bool bOpened = true;
    for (std::size_t at = 0; at < kSharedTableCount && bOpened; ++at)
        bOpened = !waits[at] || OpenShared(tables[at]);
    // LINKS: the links layer's volumes, through its registration.
    state.bTablesFailed = !bOpened || !Seam<SharedLinks>::Get().OpenSharedLinks();
    return !state.bTablesFailed;
}

MaintenanceResult DeleteMatchingFiles(const QString& extension, const QString& directory)
{
    MaintenanceResult result;
    const QDir dir(directory.isEmpty() ? GetDataDir() : directory);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        if (info.fileName().startsWith(u'.') || !MatchesExtension(info.fileName(), extension))
            continue;
        if (QFile::remove(info.absoluteFilePath()))
            ++result.done;
        else
            result.failed << info.fileName();
    }
    return result;
}

MaintenanceResult DeleteStateFiles() { return DeleteMatchingFiles(QStringLiteral("BRW"), GetStateDir()); }

MaintenanceResult RebuildIndexFiles()
{
    MaintenanceResult result;
    for (const QString& path : TableFiles(GetDataDir())) {
        std::vector<DbFieldDesc> fields;
        if (GetDbHandle().GetTableFields(path, fields) != kDbOk) {
            result.failed << QFileInfo(path).fileName();
            continue;
        }
        Volume table(path);
        // The counter is computed again from the table on the next open.
        const QString uidPath = table.GetUidFilePath();
        if (QFileInfo(uidPath).isFile() && !QFile::remove(uidPath)) {
            result.failed << QFileInfo(uidPath).fileName();
            continue;
        }
        if (GetDbHandle().RebuildIndexes(path) != kDbOk || !table.Open()) {
            result.failed << QFileInfo(path).fileName();
            continue;
        }
        (void)table.Close();   // reported inside; the counter is rebuilt already
        ++result.done;
    }
    return result;
}

RefreshTimer* GetRefreshTimer() { return State().timer.get(); }

void UpdateRefreshTimer()
{
    if (RefreshTimer* timer = GetRefreshTimer())
        timer->SetInterval(GetRefreshInterval());
}

bool StartUpSharedTables(bool bOpenDatabase, SharedTablesOpening opening)
{
    return StartUpSharedTablesWith(bOpenDatabase, CommandLine(), opening);
}

bool StartUpSharedTablesWith(bool bOpenDatabase, const QString& cmdLine, SharedTablesOpening opening)
{
    SharedState& state = State();
    const QChar which = SwitchOf(cmdLine);
    // 1. Maintenance switches end the program.
    if (RunMaintenanceSwitch(which))
        return false;
    // 2. The database session.
    if (bOpenDatabase && !OpenDatabase())
        return false;
    // 3. The grid needs no library of its own: nothing can fail here.
    // The directory is in use until the shut-down.
    if (state.directoryLock.LockShared(GetDataDir()) == DataDirLock::Result::Busy) {
        WarningBox(kDirectoryInUseId, qUtf8Printable(QDir::toNativeSeparators(GetDataDir())),
                   qUtf8Printable(AppName()));
        return false;
    }
    // 4. and 5. The tables that live for the whole run: now, or (as asked,
    // and not for the import, which fills them) later.
    state.bTablesFailed = false;
    const bool bLater = opening == SharedTablesOpening::Later
                        || (opening == SharedTablesOpening::WhenMadeLater && AnySharedTableMissing());
    if (bLater && which != u'i') {
        Seam<SharedLinks>::Get().FollowLinks();
        state.previousDemand = Seam<SharedTableDemand>::Set(&state.waiting);
        state.bTablesWaiting = true;
        state.tableWaits.fill(true);
    } else if (!OpenSharedTables()) {
        return false;
    }
    // The framework's user lists and the duplicate test's question are ours now.
    state.previousUserLists = Seam<UserListStore>::Set(&state.userLists);
    state.previousDuplicates = Seam<DuplicateQuestion>::Set(&state.duplicates);
    state.bSeamsRegistered = true;
    // 6. The refresh timer.
    state.timer = std::make_unique<RefreshTimer>();
    if (!state.timer->Start(GetRefreshInterval(), nullptr, 0, true)) {
        state.timer.reset();
        return false;
    }
    // 7. The import switch ends the program too.
    if (which != u'i')
        return true;
    ImportPreviousVersion();
    return false;
}

bool ShutDownSharedTables(bool bCloseDatabase)
{
    SharedState& state = State();
    // Tables still waiting are not made now.
    StopWaiting(state);
    state.bTablesFailed = false;
    state.timer.reset();
    if (state.bSeamsRegistered) {
        Seam<UserListStore>::Set(state.previousUserLists);
        Seam<DuplicateQuestion>::Set(state.previousDuplicates);
        state.bSeamsRegistered = false;
    }
    // Shutting down goes on past a table that does not close; each failure is reported inside.
    if (GetLayoutVol().IsOpen())
        (void)GetLayoutVol().Close();
    if (GetUserListVol().IsOpen())
        (void)GetUserListVol().Close();
    if (GetFilterVol().IsOpen())
        (void)GetFilterVol().Close();
    Seam<SharedLinks>::Get().CloseSharedLinks();
    state.directoryLock.Unlock();
    if (bCloseDatabase)
        CloseDatabase();
    return true;
}
