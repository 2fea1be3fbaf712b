#pragma once
// The shared start-up and shut-down: what every record module shares lives
// between StartUpSharedTables and ShutDownSharedTables. In order, each step
// that fails ending the start-up and leaving the earlier ones for the
// shut-down: the maintenance switches (-a, -b, -c end the program), the
// database session, the grid's set-up, the data directory's shared lock, the
// LAYOUT and USERLIST tables, the refresh timer, and the import switch (-i,
// which also ends the program).
//
// The maintenance switches take the data directory exclusively first and
// refuse to run while another process of the program uses it.
#include <QString>
#include <QStringList>

class RefreshTimer;

// What a maintenance pass did: files processed, and those it could not.
struct MaintenanceResult {
    int done = 0;
    QStringList failed;
    void Add(const MaintenanceResult& other)
    {
        done += other.done;
        failed += other.failed;
    }
};

// The application's command line decides the switches.
bool StartUpSharedTables(bool bOpenDatabase);
// The same with a given command line.
bool StartUpSharedTablesWith(bool bOpenDatabase, const QString& cmdLine);
bool ShutDownSharedTables(bool bCloseDatabase);
// The running timer's period from the current refresh setting.
void UpdateRefreshTimer();
// The timer while it runs; nullptr otherwise.
RefreshTimer* GetRefreshTimer();

// Deletes every plain file (no hidden, system or directory entries) whose name
// ends with "." and the extension (without regard to case; "?" matches any
// one character) in the directory (the data directory when none is given).
MaintenanceResult DeleteMatchingFiles(const QString& extension, const QString& directory = QString());
// The .BRW files of the State directory.
MaintenanceResult DeleteStateFiles();
// Every table of the data directory opened through the engine (which tests
// it) and its .UID counter computed again from the highest unique id stored.
MaintenanceResult RebuildIndexFiles();
