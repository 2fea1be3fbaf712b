#pragma once
// The shared start-up and shut-down: what every record module shares lives
// between StartUpSharedTables and ShutDownSharedTables. In order, each step
// that fails ending the start-up and leaving the earlier ones for the
// shut-down: the maintenance switches (-a, -b, -c end the program), the
// database session, the grid's set-up, the data directory's shared lock, the
// LAYOUT, USERLIST, FILTER and LINKS tables (now or later: see
// SharedTablesOpening), the refresh timer, and the import switch (-i, which
// also ends the program).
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

// When the start-up opens the LAYOUT, USERLIST, FILTER and LINKS tables.
enum class SharedTablesOpening {
    Now,
    // A start that must make any of them (a first start) leaves them all for
    // OpenWaitingSharedTables; the first use of one of them before it
    // (db/SharedTableDemand.h) opens that one alone: making them costs more
    // than a main window's first frame. What follows the links (a deleted
    // record's links go with it) starts at once.
    WhenMadeLater,
    // Every start leaves them so, also one that finds them all (their opens
    // cost a later start's first frame a tenth more); not the import, which
    // fills them.
    Later,
};

// The application's command line decides the switches.
bool StartUpSharedTables(bool bOpenDatabase, SharedTablesOpening opening = SharedTablesOpening::Now);
// The same with a given command line.
bool StartUpSharedTablesWith(bool bOpenDatabase, const QString& cmdLine,
                             SharedTablesOpening opening = SharedTablesOpening::Now);
// Whether the start-up left the shared tables for later and some of them
// still wait (a use before opens its own table alone).
bool SharedTablesWaiting();
// Opens the shared tables the start-up left for later and no use opened
// since; false when one did not open (after the table's message), here or
// at a use before. True when nothing waits.
bool OpenWaitingSharedTables();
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
