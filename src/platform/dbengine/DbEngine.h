#pragma once
// The table engine: keyed tables with indexes, BLOBs and locks, one SQLite
// database file per table NAME.DB. This header, with DbCursor.h, DbRecord.h
// and DbTypes.h, is the whole interface; only the database access layer
// (src/db) and the session (DbSession.h) call it.
//
// Files of a table NAME.DB: the SQLite file itself holds the records and a
// catalog (fields, indexes, table level, format version); SQLite's own
// companions NAME.DB-wal, NAME.DB-shm and NAME.DB-journal come and go with
// it; NAME.LCK beside it carries the engine's locks (open-file-description
// locks on byte ranges), so it is never locked or opened by anything else.
// Never open NAME.DB with open(2) while the process has the table open: closing
// such a descriptor drops SQLite's locks.
//
// Paths: absolute, or relative to the working directory.
//
// One thread. Several cursors, in this and other processes, may have a table
// open at once; each cursor has its own SQLite connection. A closed cursor's
// connection waits idle for the next open of its table (DbConnectionPool.h),
// holding no lock; Stop closes those.
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbRecord.h"
#include "platform/dbengine/DbTypes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class DbEngine {
public:
    explicit DbEngine(const DbEngineOptions& options = DbEngineOptions());
    // Cursors must be closed or destroyed before their engine.
    ~DbEngine();
    DbEngine(const DbEngine&) = delete;
    DbEngine& operator=(const DbEngine&) = delete;

    // Starts the engine: SQLite initialised, the folding collation ready.
    // kDbErrEngineNotFound when SQLite cannot start or is older than 3.35.
    // Every other operation answers kDbErrInternal before a successful Start.
    [[nodiscard]] DbResult Start();
    // Ends it; open cursors answer kDbErrClosed afterwards and the idle
    // connections close. kDbOk when nothing failed.
    [[nodiscard]] DbResult Stop();
    bool IsStarted() const;
    const DbEngineOptions& GetOptions() const;

    // The directory relative paths are taken from. kDbErrInvalidDir when it
    // is not an existing directory.
    [[nodiscard]] DbResult SetWorkingDirectory(const QString& directory);
    QString GetWorkingDirectory() const;

    // --- Tables by path -----------------------------------------------------
    // Opens a cursor on the table, on the index with that id (0 primary, or
    // insertion order without one), before the first record. Answers
    // kDbErrNoSuchTable when the file does not exist, kDbErrCorrupt when it is
    // not a table of this engine, is truncated or damaged, or its catalog
    // contradicts its records, kDbErrNoSuchIndex for an unknown index id,
    // kDbErrTableInUse when someone holds it exclusively (or, for an exclusive
    // open, when anyone else has it open), kDbErrPermission when a read-write
    // open meets a file it may not write. cursor is set only on success.
    [[nodiscard]] DbResult OpenTable(const QString& path, std::uint16_t indexId, DbOpenMode mode,
                       DbShareMode share, std::unique_ptr<DbCursor>& cursor);

    // Creates an empty table with these fields (numbers 1..n in order; names
    // at most 31 characters, not empty, unique without regard to case), no
    // indexes. Built under a temporary name and renamed into place, over an
    // existing table of that name (kDbErrTableInUse when that one is open).
    // kDbErrInvalidDesc for a bad descriptor.
    [[nodiscard]] DbResult CreateTable(const QString& path, const std::vector<DbFieldDesc>& fields);
    // The descriptors of a table that need not be open.
    [[nodiscard]] DbResult GetTableFields(const QString& path, std::vector<DbFieldDesc>& fields);
    [[nodiscard]] DbResult GetTableIndexes(const QString& path, std::vector<DbIndexDesc>& indexes);

    // Adds an index and builds it. The id is assigned (DbIndexDesc) and given
    // back in newId. A primary index (unique, case-sensitive; at most one,
    // kDbErrIndexExists for a second) refuses with kDbErrKeyViol when two
    // records already share a key. A single-field secondary index whose id
    // (the field number) exists answers kDbErrIndexExists. Allowed while
    // other cursors have the table open. kDbErrInvalidDesc for no or more
    // than 16 key fields, a field number out of range, a BLOB key field or
    // descending order.
    [[nodiscard]] DbResult AddIndex(const QString& path, const DbIndexDesc& index, std::uint16_t* newId = nullptr);
    // Deletes an index (0 the primary one); kDbErrTableInUse while any cursor
    // has the table open, kDbErrNoSuchIndex when there is none.
    [[nodiscard]] DbResult DeleteIndex(const QString& path, std::uint16_t indexId);
    // Builds every index of the table again from its records (a damaged
    // index, or one an older collation ordered). kDbErrTableInUse while any
    // cursor has the table open; kDbErrKeyViol when records share a primary key.
    [[nodiscard]] DbResult RebuildIndexes(const QString& path);

    // Rename, delete and empty are refused with kDbErrTableInUse while any
    // cursor (of this or another process) has the table open. Rename and
    // delete carry SQLite's companion files and NAME.LCK; rename refuses an
    // existing target (kDbErrFileExists); a new name without a directory
    // stays in the old name's directory. Empty deletes every record and keeps
    // fields and indexes.
    [[nodiscard]] DbResult RenameTable(const QString& oldPath, const QString& newPath);
    [[nodiscard]] DbResult DeleteTable(const QString& path);
    [[nodiscard]] DbResult EmptyTable(const QString& path);

    // --- Errors ----------------------------------------------------------------
    // The latest failure of any operation of this engine or its cursors.
    const DbErrorInfo& GetLastErrorInfo() const;
    void ClearLastError();
    // The engine's own text for a result ("" for kDbOk, "Unknown error." for a
    // number it never answers); at most 127 characters.
    static QString GetResultText(DbResult result);

    // The engine's inside (DbEngineState.h); opaque to callers.
    struct State;

private:
    friend class DbCursor;
    friend class DbSetupLock;
    std::unique_ptr<State> m_state;
};
