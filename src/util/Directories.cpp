#include "util/Directories.h"

#include "util/AppIdentity.h"
#include "util/IntlSettings.h"
#include "util/MessageBox.h"
#include "util/Path.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <utility>

namespace {

constexpr unsigned kDiskSpaceMessageId = 11265;
constexpr unsigned kDataDirInsteadId = 16941;   // "The data directory %s cannot be used: %s. ... %s is used instead."
constexpr unsigned kNoDataDirId = 16942;        // "... No other directory can be used, and the program ends. ..."
enum DirTrouble : unsigned {
    kDirMissing = 16943, kDirNotDirectory = 16944, kDirNotWritable = 16945, kDirNotCreated = 16946,
};
const QString kDirectoriesSection = QStringLiteral("Directories");
const QString kDataKey = QStringLiteral("Data");

// The per-run answers; empty until first asked.
struct DirectoryCache {
    std::optional<QString> programDir;
    std::optional<QString> dataDir;
    std::optional<QString> sharedAppsDir;
    QHash<QString, QString> settings;   // by key in lower case
};

DirectoryCache& Cache()
{
    static DirectoryCache cache;
    return cache;
}

// What HeldDirectorySettings keeps back while it lives.
struct HeldWrites {
    int holders = 0;
    std::vector<std::pair<QString, QString>> directories;   // [Directories], in the order written
    QString winIniSection;
    std::vector<std::pair<QString, QString>> winIniKeys;
};

HeldWrites& Held()
{
    static HeldWrites held;
    return held;
}

// A [Directories] key as the directories wrote it: a waiting value first.
QString ReadDirectoryKey(const QString& key)
{
    for (const auto& [name, value] : Held().directories)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return GetIniString(kDirectoriesSection, key);
}

void WriteDirectoryKey(const QString& key, const QString& value)
{
    HeldWrites& held = Held();
    if (held.holders == 0) {
        WriteIniString(kDirectoriesSection, key, value);
        return;
    }
    for (auto& [name, waiting] : held.directories)
        if (name.compare(key, Qt::CaseInsensitive) == 0) {
            waiting = value;
            return;
        }
    held.directories.emplace_back(key, value);
}

// An XDG base directory: the variable when it holds an absolute path, else the default under HOME.
QString XdgDir(const char* variable, const QString& fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return DirWithBackslash(QDir::cleanPath(value));
    return DirWithBackslash(QDir::homePath() + u'/' + fallbackUnderHome);
}

QString DataHome() { return XdgDir("XDG_DATA_HOME", QStringLiteral(".local/share")); }

bool IsDirectory(const QString& dir) { return Path(dir).GetKind() == 2; }

// The directory, created when missing (the last level with the mode, its
// parents as usual); nullopt when it cannot be made.
std::optional<QString> MadeDirectory(const QString& dir, mode_t mode = 0777)
{
    if (IsDirectory(dir))
        return dir;
    const QString clean = QDir::cleanPath(dir);
    const QString parent = QFileInfo(clean).path();
    if ((IsDirectory(parent) || QDir().mkpath(parent))
        && (::mkdir(QFile::encodeName(clean).constData(), mode) == 0 || IsDirectory(dir)))
        return dir;
    return std::nullopt;
}

// The Private directory holds the reminders and their recipients: made the
// user's alone, as the configuration directory is. One that exists keeps its mode.
mode_t ModeOfDirectory(const QString& key)
{
    return key.compare(QLatin1String("Private"), Qt::CaseInsensitive) == 0 ? 0700 : 0777;
}

// Why the directory cannot hold the tables; nullopt when it can.
std::optional<DirTrouble> DataDirTrouble(const QString& dir, bool bCreate)
{
    const QFileInfo info(QDir::cleanPath(dir));   // "file/" would not say what it is
    if (info.exists() && !info.isDir())
        return kDirNotDirectory;
    if (!info.exists() && (!bCreate || !MadeDirectory(dir)))
        return bCreate ? kDirNotCreated : kDirMissing;
    if (::access(QFile::encodeName(dir).constData(), W_OK | X_OK) != 0)
        return kDirNotWritable;
    return std::nullopt;
}

// The data directory: the setting, else the XDG default (created), else the
// program directory; each only when it can be written. A fall-back is never
// silent: the user is told which directory is used instead and why. The XDG
// default is stored like any default (but never over a setting that names an
// existing directory); the program directory, a last resort for this run, is
// not, so that the next start tries the default again.
// Empty when none can be used (the start-up then ends).
QString ResolveDataDir(const QString& defaultDir, const QString& programDir)
{
    QString value = ReadDirectoryKey(kDataKey);
    bool bWriteBack = false;
    if (!value.isEmpty() && !value.endsWith(u'/')) {
        value += u'/';
        bWriteBack = true;
    }
    std::optional<QString> refused;   // the first directory that failed
    DirTrouble trouble = kDirMissing;
    auto refuse = [&](const QString& dir, DirTrouble why) {
        if (!refused) {
            refused = dir;
            trouble = why;
        }
    };
    auto useInstead = [&](const QString& dir) {
        if (refused)
            WarningBox(kDataDirInsteadId, qUtf8Printable(*refused), qUtf8Printable(LoadResString(trouble)),
                       qUtf8Printable(dir));
    };

    if (!value.isEmpty()) {
        const std::optional<DirTrouble> why = DataDirTrouble(value, false);
        if (!why) {
            if (bWriteBack)
                WriteDirectoryKey(kDataKey, value);
            return value;
        }
        refuse(value, *why);
    }
    if (const std::optional<DirTrouble> why = DataDirTrouble(defaultDir, true); !why) {
        // A setting naming a directory that exists is the user's choice and is
        // kept; one that names nothing gives way to the default.
        if (!refused || trouble != kDirNotWritable)
            WriteDirectoryKey(kDataKey, defaultDir);
        useInstead(defaultDir);
        return defaultDir;
    } else {
        refuse(defaultDir, *why);
    }
    if (!DataDirTrouble(programDir, false)) {
        useInstead(programDir);
        return programDir;
    }
    WarningBox(kNoDataDirId, qUtf8Printable(*refused), qUtf8Printable(LoadResString(trouble)),
               qUtf8Printable(GetProfileName()));
    return QString();
}

// The common rule: the setting with a '/' appended; when it names no
// directory, the default (created), else the last resort; written back when changed.
QString ResolveDirSetting(const QString& key, const QString& defaultDir, const QString& lastResort)
{
    QString value = ReadDirectoryKey(key);
    bool bWriteBack = false;
    if (!value.isEmpty() && !value.endsWith(u'/')) {
        value += u'/';
        bWriteBack = true;
    }
    if (value.isEmpty() || !IsDirectory(value)) {
        value = MadeDirectory(defaultDir, ModeOfDirectory(key)).value_or(lastResort);
        bWriteBack = true;
    }
    if (bWriteBack)
        WriteDirectoryKey(key, value);
    return value;
}

struct DirKindEntry {
    int kind;
    QString (*directory)();
};

constexpr std::array<DirKindEntry, 9> kDirKinds{{
    {kDirProgram, GetProgramDir}, {kDirData, GetDataDir},       {kDirCurrent, GetCurrentDir},
    {kDirImport, GetImportDir},   {kDirReports, GetReportsDir}, {kDirDocs, GetDocsDir},
    {kDirMacros, GetMacrosDir},   {kDirSharedApps, GetSharedAppsDir}, {kDirPrivate, GetPrivateDir},
}};

} // namespace

QString GetConfigDir()
{
    return XdgDir("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("tessary/");
}

QString GetProgramDir()
{
    auto& dir = Cache().programDir;
    if (!dir)
        dir = DirWithBackslash(QFileInfo(AppIdentity::ModulePath()).absolutePath());
    return *dir;
}

QString GetDataDir()
{
    auto& dir = Cache().dataDir;
    if (!dir)
        dir = ResolveDataDir(DataHome() + QStringLiteral("tessary/"), GetProgramDir());
    return *dir;
}

QString GetDirSetting(const QString& key)
{
    const QString id = key.toLower();
    auto& settings = Cache().settings;
    const auto found = settings.constFind(id);
    if (found != settings.constEnd())
        return *found;
    // Without a data directory the start-up ends; nothing is made relative to nowhere.
    if (GetDataDir().isEmpty())
        return QString();
    const QString dir = ResolveDirSetting(key, GetDataDir() + key + u'/', GetDataDir());
    settings.insert(id, dir);
    return dir;
}

QString GetReportsDir() { return GetDirSetting(QStringLiteral("Reports")); }
QString GetPrivateDir() { return GetDirSetting(QStringLiteral("Private")); }
QString GetDocsDir() { return GetDirSetting(QStringLiteral("Docs")); }
QString GetStateDir() { return GetDirSetting(QStringLiteral("State")); }
QString GetMacrosDir() { return GetDirSetting(QStringLiteral("Macros")); }
QString GetImportDir() { return GetDirSetting(QStringLiteral("Import")); }

QString GetCurrentDir() { return DirWithBackslash(QDir::currentPath()); }

QString GetSharedAppsDir()
{
    auto& dir = Cache().sharedAppsDir;
    if (!dir)
        dir = DataHome() + QStringLiteral("VMAPPS/");
    return *dir;
}

QString MakeDirPath(int kind, const QString& fileText)
{
    for (const DirKindEntry& entry : kDirKinds) {
        if (entry.kind == kind) {
            Path path(fileText);
            path.SetDriveDir(entry.directory());
            return path.GetPath();
        }
    }
    return fileText;
}

QString GetPreviousVersionKey() { return QStringLiteral("PreviousVersionDataDir"); }

QString GetPreviousVersionDataDir()
{
    QString dir = GetWinIniString(AppIdentity::StoredName(), GetPreviousVersionKey());
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString FindPrivateIniFile()
{
    const QString name = AppIdentity::ExeFileName().toUpper() + QStringLiteral(".INI");
    for (const QString& dir : {GetCurrentDir(), GetProgramDir()}) {
        const Path candidate(dir + name);
        if (candidate.Exists() && candidate.GetKind() != 2)
            return candidate.GetQualifiedName();
    }
    return GetConfigDir() + name;
}

void InitUtilities(const std::vector<std::pair<QString, QString>>& moreKeys)
{
    LoadIntlSettings();
    std::vector<std::pair<QString, QString>> keys = {{QStringLiteral("DataDir"), GetDataDir()},
                                                     {QStringLiteral("ExeDir"), GetProgramDir()}};
    keys.insert(keys.end(), moreKeys.begin(), moreKeys.end());
    HeldWrites& held = Held();
    if (held.holders == 0) {
        WriteWinIniStrings(AppIdentity::StoredName(), keys);
        return;
    }
    held.winIniSection = AppIdentity::StoredName();
    held.winIniKeys = std::move(keys);
}

HeldDirectorySettings::HeldDirectorySettings() { ++Held().holders; }

HeldDirectorySettings::~HeldDirectorySettings() { (void)Release(); }

bool HeldDirectorySettings::Release()
{
    if (!m_bHeld)
        return true;
    m_bHeld = false;
    HeldWrites& held = Held();
    if (--held.holders > 0)
        return true;
    const std::vector<std::pair<QString, QString>> directories = std::exchange(held.directories, {});
    const std::vector<std::pair<QString, QString>> winIniKeys = std::exchange(held.winIniKeys, {});
    bool bDone = true;
    if (!directories.empty())
        bDone = WriteIniStrings(kDirectoriesSection, directories);
    if (!winIniKeys.empty())
        bDone = WriteWinIniStrings(std::exchange(held.winIniSection, {}), winIniKeys) && bDone;
    return bDone;
}

std::uint64_t GetDataDriveFreeKB()
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(GetDataDir()).constData(), &info) != 0)
        return 0;
    return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize) / 1024u;
}

bool CheckDataDiskSpace(std::uint64_t kbNeeded)
{
    const std::uint64_t freeKB = GetDataDriveFreeKB();
    if (freeKB >= kbNeeded)
        return true;
    // Linux has no drive letters: the message names the mount point instead.
    const QStorageInfo storage(GetDataDir());
    const QString place = storage.isValid() ? storage.rootPath() : GetDataDir();
    WarningBox(kDiskSpaceMessageId, static_cast<unsigned long long>(freeKB), qUtf8Printable(place),
               static_cast<long>(kbNeeded));
    return false;
}

void ForgetDirectories() { Cache() = DirectoryCache{}; }
