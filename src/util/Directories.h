#pragma once
// The program's directories. The data directory and six working directories
// are settings of the private INI file's [Directories] section, each with a
// default, so that a fresh installation works without any setting and a moved
// or deleted directory never stops the program:
//   Data     the setting, else $XDG_DATA_HOME/tessary/ (default ~/.local/share/tessary/),
//            else the program directory, each only when it can be written; a
//            fall-back is told to the user, and with none left the data
//            directory is empty and the start-up ends;
//   Reports, Private, Docs, State, Macros, Import
//            the setting, else the subfolder of the data directory named after
//            the key (<data>/Reports/ ...), else the data directory itself.
// A default directory is created when missing; a setting that names no
// directory falls back to the default, and a changed or defaulted value is
// written back. Each directory is worked out once per run and ends in '/'.
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// $XDG_CONFIG_HOME/tessary/ (default ~/.config/tessary/): win.ini and the
// private INI file when none lies beside the program.
QString GetConfigDir();
// The directory of the program's executable.
QString GetProgramDir();

// Empty when no directory can hold the tables (the user has been told).
QString GetDataDir();
QString GetReportsDir();
QString GetPrivateDir();
QString GetDocsDir();
QString GetStateDir();
QString GetMacrosDir();
QString GetImportDir();
// The rule behind the six working directories, for the key of one of them.
QString GetDirSetting(const QString& key);

// The current working directory, read again at each call.
QString GetCurrentDir();
// The maker's shared directory for its companion programs' data:
// $XDG_DATA_HOME/VMAPPS/ (never created).
QString GetSharedAppsDir();

// Directory kinds of MakeDirPath.
enum DirKind : int {
    kDirProgram = 0, kDirData = 1, kDirCurrent = 2, kDirImport = 3, kDirReports = 4,
    kDirDocs = 5, kDirMacros = 6, kDirSharedApps = 7, kDirPrivate = 8,
};
// The file text with its directory replaced by the directory of the kind; any
// other kind leaves the text unchanged.
QString MakeDirPath(int kind, const QString& fileText);

// win.ini [<application title>] PreviousVersionDataDir, with a trailing '/' when set.
QString GetPreviousVersionDataDir();
QString GetPreviousVersionKey();

// The private INI file: <PROGRAM>.INI in the current directory, else in the
// program directory, else in the configuration directory.
QString FindPrivateIniFile();

// The start-up step of the utilities: the international settings, then
// win.ini [<application title>] DataDir, ExeDir and the further keys given,
// in one change of the file.
void InitUtilities(const std::vector<std::pair<QString, QString>>& moreKeys = {});

// While one lives, the settings the directories write back ([Directories]
// of the private INI file: a default stored, a '/' appended) and
// InitUtilities' win.ini keys wait, and go to their files when it is
// released (or ends): each file's keys in one change, one write and one
// sync. The program holds them until just after its main window's first
// frame, so that a first start syncs no settings file before it. What waits
// is worked out again by a start that does not find it; the directories
// read their own waiting keys as written.
class HeldDirectorySettings {
public:
    HeldDirectorySettings();
    ~HeldDirectorySettings();
    HeldDirectorySettings(const HeldDirectorySettings&) = delete;
    HeldDirectorySettings& operator=(const HeldDirectorySettings&) = delete;
    // Writes what waits; later writes go at once. False when a file could
    // not be written (the user has been told, as for any setting).
    bool Release();

private:
    bool m_bHeld = true;
};

// Free space of the data directory's file system in KB; 0 when it cannot be told.
std::uint64_t GetDataDriveFreeKB();
// True when at least kbNeeded are free, else warning 11265 and false.
bool CheckDataDiskSpace(std::uint64_t kbNeeded);

// Forgets every directory worked out so far, so that the next call reads the
// settings and the environment again (tests).
void ForgetDirectories();
