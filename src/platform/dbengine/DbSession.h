#pragma once
// The program's one database session over the table engine: the engine is
// started and the data directory set once at start-up and both are closed at
// shut-down; one last-result word through which every engine call of the
// database layer passes; the report of engine errors; the [Database] settings
// and the layer's trace.
#include "platform/dbengine/DbEngine.h"
#include "util/ErrorCode.h"

#include <QString>

#include <cstdint>

// The result of the latest engine call made by the database layer, 0 for
// success. Every engine call of the layer stores its result here right after
// the call; callers outside the layer read it after an operation failed.
extern DbResult GnLastDbResult;

// Starts the engine and sets the data directory (util/Directories.h
// GetDataDir) as its working directory; true when every step succeeded, each
// failure reported (ReportEngineError). A failure after the start leaves the
// session open, so that CloseDatabase ends it. Reads [Database] JournalMode:
// "WAL" (default) or "DELETE" for a data directory on a network file system.
bool OpenDatabase();
// Ends the engine; true at once when no session is open, else true when the
// engine ended without error (a failure is reported).
bool CloseDatabase();
bool IsDatabaseOpen();

// The open session's engine; an internal error "GhDb" when none is open.
DbEngine& GetDbHandle();
// The share mode of the session's tables: always shared.
DbShareMode GetDbShareMode();
// The data directory copied at OpenDatabase (ends in '/'); empty before.
QString GetDatabaseDir();

// Whether the result is one the layer acts on without showing it: 0, 0x2201,
// 0x2202, 0x2204, 0x2205, 0x2206, 0x2601, 0x2701, 0x272B, 0x2808.
bool IsQuietDbResult(DbResult result);
// Shows GnLastDbResult with its text and the location of the calling site
// (code: the site's constant code of library 0x30) in an error box unless it
// is quiet; answers it. Raises nothing: the caller decides.
DbResult ReportEngineError(ErrorCode code);
// Stores an engine call's result in GnLastDbResult and reports a failure
// (ReportEngineError at the site); answers the result. Inline: the layer
// passes every field put of every record through it.
inline DbResult StoreDbResult(DbResult result, ErrorCode site)
{
    GnLastDbResult = result;
    if (result != kDbOk) [[unlikely]]
        ReportEngineError(site);
    return result;
}
// The text shown for a result: the engine's information on its last error
// when that is the result (with its context lines), else the result's text;
// each through FormatEngineError.
QString GetEngineErrorText(DbResult result);
QString GetLastEngineError();
// The text, then " (%X)" with the result in upper-case hexadecimal, then a
// line with the result's hint when it has one.
QString FormatEngineError(const QString& text, DbResult result);

// [Database] CheckDuplicates and SkipDuplicates (integers, default 0), read
// and written at each call.
int GetCheckDuplicates();
void SetCheckDuplicates(int value);
int GetSkipDuplicates();
void SetSkipDuplicates(int value);

// The layer's trace: written to standard error when [Database] Debug (read
// once per run) is greater than 0. DbTraceF formats printf-style into at most
// 511 characters and ends the line.
void DbTrace(const QString& text);
void DbTraceF(const char* format, ...);

// For tests: starts the session on the given engine options and directory
// instead of the settings and GetDataDir; forgets the cached Debug setting.
bool OpenDatabaseWith(const DbEngineOptions& options, const QString& directory);
void ResetDbTraceSetting();
