#pragma once
// A cursor: one open table, one current index, one position. Made by
// DbEngine::OpenTable; closing it (Close or the destructor) releases its
// locks and its share of the table.
//
// Order. A cursor runs on one index: the primary index orders by its key
// fields; a secondary index by its key fields, then the primary key; a table
// without a primary index (index 0 requested) is in insertion order. Text
// compares by character code in the primary index and without case (Unicode
// case folding) in a case-insensitive secondary index; blank sorts first and a
// blank key field equals a blank key field.
//
// Positions. Before the first record, after the last, on a record, or on the
// crack where a record stood (after Delete, or where a record another cursor
// deleted stood). Moves never read the record; Read does.
//
// Seeing others' changes. A cursor works on a snapshot of its table's order,
// taken at open and renewed by Refresh, by the explicit repositionings
// (BeforeFirst, AfterLast, SetToKey, GoToTextKey, SwitchIndex) and before
// every write; Next, Prior, GoToSeqNo, GetSeqNo and GetRecordCount work on the
// snapshot, so that row numbers stay stable between refreshes. Read reads the
// row as it is now: a record deleted by another cursor answers
// kDbErrKeyOrRecDeleted. One exception: while the calls go Next, Read, Next,
// Read ... from before the first record (a full scan), or GoToSeqNo(1), Read,
// GoToSeqNo(2), Read ... (a first screen filled row by row; the two ways may
// take turns), the records are read as the table stood when the scan began,
// in one consistent read; any other call ends that. With the write-ahead
// log a scan that starts right after the open began at the open (its
// snapshot and first rows are one read); GetRecordCount does not end it.
// Likewise the Read right after a key search (SetToKey then
// Next, or GoToTextKey) reads the record as the search found it, unless the
// search was for the position alone. A snapshot
// reads only its first rows (taken off any record: at open, BeforeFirst,
// AfterLast) or the rows up to the cursor's record or crack and a few past
// it, and its count; the rest is read when a move needs it, and when the
// table changed in between, that read renews the snapshot as Refresh does.
// HasChanged tells cheaply whether a refresh would see anything new. With the
// write-ahead log BeforeFirst renews the snapshot in the read that the scan
// of the first record begins, so that the next screen goes on in it.
//
// Writes. Each write is its own transaction unless BeginTransaction opened
// one. Every write is refused with kDbErrTableLocked while another cursor
// holds a table write lock, and Modify and Delete with kDbErrRecLocked while
// another cursor holds the target record's lock. A process killed in the
// middle of a write or a transaction leaves the table as it was before it.
//
// Waits. A call that meets another user's lock it may wait for (a table lock
// it asks for, a record lock it reads with, SQLite's write lock of another
// writer) retries, and all its waits together last at most
// DbEngineOptions::lockTimeout (one deadline per call, DbWaitDeadline); then
// it answers the lock result (kDbErrTableLocked, kDbErrRecLocked, kDbErrBusy).
// The first wait of a call is told through DbLockWait, and its end when the
// call answers.
//
// Record numbers (rowids) are 1 and up, below DbLockFile::kMaxRecordRow; a
// table holding any other is damaged (kDbErrCorrupt).
//
// Every failure is also recorded as the engine's last error
// (DbEngine::GetLastErrorInfo), the quiet navigation results included.
#include "platform/dbengine/DbFieldSet.h"
#include "platform/dbengine/DbRecord.h"
#include "platform/dbengine/DbRowQuery.h"
#include "platform/dbengine/DbTypes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class DbEngine;

class DbCursor {
public:
    ~DbCursor();
    DbCursor(const DbCursor&) = delete;
    DbCursor& operator=(const DbCursor&) = delete;

    // Releases the cursor's table and record locks and its share, rolls back
    // an open transaction, closes the table. Later calls answer kDbErrClosed
    // (Close itself answers kDbOk again).
    [[nodiscard]] DbResult Close();
    bool IsOpen() const;
    // True while the cursor stands before the first record on the snapshot
    // of its open (or of its last BeforeFirst), whose read is still running:
    // only the count has been asked since, so a Next then reads the first
    // record as that read found it, and a BeforeFirst first would renew
    // nothing a moment later.
    bool StandsAsOpened() const;

    // --- Properties -----------------------------------------------------
    // The table's canonical path (absolute, as opened).
    QString GetPath() const;
    std::uint16_t GetFieldCount() const;
    // The field descriptors, in field order (shared with every record bound
    // by InitRecord).
    const std::vector<DbFieldDesc>& GetFields() const;
    // kDbCurrentTableLevel for every table of this engine.
    int GetTableLevel() const;
    // Always 0: a filter (SetFilter) restricts the snapshot, and row numbers
    // count within it.
    int GetFilterCount() const;
    // The table's indexes, primary first, then by id.
    [[nodiscard]] DbResult GetIndexes(std::vector<DbIndexDesc>& indexes) const;
    // The same as this cursor last read them (at the open, or on switching to
    // an index it did not know), without reading the file again.
    const std::vector<DbIndexDesc>& GetIndexesAsRead() const;
    // The index the cursor runs on; id 0 on a table without a primary index
    // gives a descriptor with primary false and no fields (insertion order).
    std::uint16_t GetCurrentIndexId() const;
    [[nodiscard]] DbResult GetCurrentIndex(DbIndexDesc& index) const;
    // Position (from 1) of the current index in GetIndexes.
    [[nodiscard]] DbResult GetIndexSeqNo(std::uint16_t& seqNo) const;

    // --- Records ----------------------------------------------------------
    // Binds the record to this table's fields and makes it blank.
    void InitRecord(DbRecord& record) const;

    // --- Navigation -------------------------------------------------------
    // Renews the snapshot, then stands before the first / after the last record.
    [[nodiscard]] DbResult BeforeFirst();
    [[nodiscard]] DbResult AfterLast();
    // To the next / prior record in index order. Past the end the cursor
    // stands after the last record and answers kDbErrEof; before the
    // beginning, before the first and kDbErrBof. From a crack, Next goes to
    // the record after it and Prior to the one before.
    [[nodiscard]] DbResult Next();
    [[nodiscard]] DbResult Prior();
    // Reads the current record into record (which InitRecord binds when it is
    // not bound to this table); record may be null to test only. lock Write or
    // Read also takes the record's lock for this cursor (kDbErrRecLocked when
    // another cursor holds it; then nothing is read). Answers kDbErrBof or
    // kDbErrEof at the ends, kDbErrNoCurrRec at a crack, kDbErrKeyOrRecDeleted
    // when the record was deleted by another cursor. BLOBs are not fetched.
    [[nodiscard]] DbResult Read(DbRecord* record, DbLockType lock = DbLockType::None);
    // Reads the fields of the set alone into the record, as Read does (the
    // same answers, no lock); the record's other fields are left unread:
    // blank and marked so (DbRecord::IsRead). Each set is one statement of
    // its own columns, kept; inside a scan (see the exception above) the
    // scan's row serves, as it serves Read.
    [[nodiscard]] DbResult ReadFields(DbRecord& record, const DbFieldSet& fields);
    // Reads the fields a ReadFields left unread, from the record's own row as
    // it is now (the cursor may have moved since), and makes the record
    // whole; a whole record answers kDbOk at once. kDbErrKeyOrRecDeleted when
    // the row is gone (the fields stay unread), kDbErrInvalidParam for a
    // record not read from this table. Does not move the cursor or end a
    // scan.
    [[nodiscard]] DbResult ReadRest(DbRecord& record);
    // One integer field of the current record alone (a grid asking for a
    // row's unique id without reading the whole record). The same answers as
    // Read at the ends, at a crack and for a deleted record.
    [[nodiscard]] DbResult ReadInt(std::uint16_t field, std::int32_t& value, bool& blank);

    // Number of records in the snapshot; O(1) once the snapshot is taken.
    [[nodiscard]] DbResult GetRecordCount(std::int32_t& count);
    // 1-based position of the current record in index order; kDbErrNoCurrRec
    // when not on a record (also at a crack). O(1) once the snapshot is built.
    [[nodiscard]] DbResult GetSeqNo(std::int32_t& seqNo);
    // To the record at that position (1 to count); outside that kDbErrBof (n
    // below 1) or kDbErrEof and the position does not change. O(1).
    [[nodiscard]] DbResult GoToSeqNo(std::int32_t seqNo);

    // --- Key searches (on the current index) --------------------------------
    // Stands on the crack before the first record whose first keyFields key
    // fields (1 to the index's count) compare as asked with the same fields
    // of key (a record bound to this table; only the key fields are read), so
    // that Next reaches it. Equal without a match answers kDbErrRecNotFound
    // and leaves the position; GreaterEqual past every record stands after
    // the last (Next then answers kDbErrEof). Text compares as the index does.
    // On a table without a primary index, index 0 has no key:
    // kDbErrNoSuchIndex. A search for the position alone selects no column
    // of the row (the index answers it unless a filter needs the row), and
    // the Read after it is an ordinary one.
    [[nodiscard]] DbResult SetToKey(DbSearchCond cond, std::uint16_t keyFields, const DbRecord& key,
                                    DbKeyRead read = DbKeyRead::Record);
    // Stands on the first record whose first key field begins with text (as
    // the index compares: without case in a case-insensitive index); the
    // first key field must be a text field (else kDbErrFieldType). No such
    // record: kDbErrRecNotFound, position unchanged. An empty text finds the
    // first record.
    [[nodiscard]] DbResult GoToTextKey(const QString& text);
    // Makes another index current (id as in DbIndexDesc). With keepRecord the
    // cursor stays on the same record (at its place in the new order), else
    // it stands before the first record. kDbErrNoSuchIndex for an unknown id.
    [[nodiscard]] DbResult SwitchIndex(std::uint16_t indexId, bool keepRecord = true);

    // --- Row queries (DbRowQuery.h) -----------------------------------------
    // Restricts the cursor to the records the query matches (an empty query:
    // every record again). Counts, row numbers, moves, scans and key searches
    // then see only those records, in index order, and stay O(1) as without
    // a filter; the snapshot is renewed at once and the cursor keeps its
    // record while it matches. A record written that no longer matches leaves
    // the cursor on its crack. Errors of DbBuildWhere; the filter is then
    // unchanged.
    [[nodiscard]] DbResult SetFilter(const DbRowQuery& query);
    bool HasFilter() const;
    // Whether the table holds no record at all, whatever the filter shows.
    [[nodiscard]] DbResult IsTableEmpty(bool& empty);
    // The row numbers (as GetSeqNo counts them, ascending) of the records
    // that match the query (and the filter), after row afterSeqNo, at most
    // maxRows of them (0: every one). One query in index order, stopped once
    // it has its rows. Does not move the cursor.
    [[nodiscard]] DbResult SelectRows(const DbRowQuery& query, std::int32_t afterSeqNo, std::int32_t maxRows,
                                      std::vector<std::int32_t>& seqNos);
    // The same over every match (afterSeqNo 0, no limit), with the values of
    // a few integer fields of each read in the same pass: values holds
    // fields.size() entries a match, in the order of seqNos, none for a blank
    // value; so a caller walking the matches needs no read of its own.
    // kDbErrFieldType for a field that is not an integer.
    [[nodiscard]] DbResult SelectRows(const DbRowQuery& query, const std::vector<std::uint16_t>& fields,
                                      std::vector<std::int32_t>& seqNos,
                                      std::vector<std::optional<std::int32_t>>& values);
    // The records that match the query (and the filter), in index order,
    // each read as it is now (BLOBs not fetched), in one statement: a range
    // of the current index costs the rows it reads. Records already in the
    // list are reused (their storage kept). Does not move the cursor.
    [[nodiscard]] DbResult SelectRecords(const DbRowQuery& query, std::vector<DbRecord>& records);
    // The same, each record holding the fields of the set alone, in one
    // statement of those columns: the others are left unread, as ReadFields
    // leaves them (ReadRest reads them from the record's row).
    [[nodiscard]] DbResult SelectRecords(const DbRowQuery& query, std::vector<DbRecord>& records,
                                         const DbFieldSet& fields);
    // One integer field of the rows firstSeqNo to firstSeqNo + count - 1 of
    // the snapshot (row numbers as GetSeqNo counts them), in row order, each
    // read as its record is now, as ReadInt would on that row; none for a
    // blank value or a record another cursor deleted. Many rows are one pass
    // over the table (over an index that holds the field, when there is
    // one), few are a lookup each. Outside 1 to the count kDbErrBof or
    // kDbErrEof, nothing read; kDbErrFieldType for a field that is not an
    // integer. Does not move the cursor.
    [[nodiscard]] DbResult ReadIntRange(std::uint16_t field, std::int32_t firstSeqNo, std::int32_t count,
                                        std::vector<std::optional<std::int32_t>>& values);

    // --- Writes ----------------------------------------------------------
    // Append and Modify refuse a record read in part (ReadFields) with
    // kDbErrInvalidParam: its unread fields hold no values of the row.
    // Appends the record (bound to this table) as a new record; the cursor
    // stands on it. kDbErrKeyViol when the primary key is taken; nothing is
    // written then. BLOBs of the record are written with it (a BLOB not yet
    // fetched from another row of this table is copied from that row).
    [[nodiscard]] DbResult Append(DbRecord& record);
    // Writes the record over the current record; a lock this cursor holds on
    // it stays held. When the key moves, the cursor stays on the same record
    // at its new place. Only BLOBs changed in the buffer are written.
    // kDbErrNoCurrRec off a record, kDbErrKeyOrRecDeleted when another cursor
    // deleted it, kDbErrKeyViol for a taken primary key.
    [[nodiscard]] DbResult Modify(DbRecord& record);
    // Deletes the current record and its lock; the cursor stands on the
    // crack where it stood.
    [[nodiscard]] DbResult Delete();
    // Deletes the records whose integer field holds one of the values, as
    // many Deletes in one write: one lookup a value (over an index led by the
    // field when there is one), each record under Delete's lock rules. Stops
    // at the first failure (kDbErrRecLocked for a record another cursor
    // holds); the records deleted before it stay deleted. deleted: the values
    // of which records were deleted, in the order given (a value of no record
    // is passed over). The cursor then stands before the first record.
    [[nodiscard]] DbResult DeleteByValues(std::uint16_t field, const std::vector<std::int32_t>& values,
                                          std::vector<std::int32_t>& deleted);

    // Reads that follow each other (a search, its record, a BLOB) in one
    // read transaction, with the write-ahead log and outside a transaction:
    // until EndRead they see the table as the first of them found it. The
    // first write, BeginTransaction, Close and EndRead end it; without the
    // log both do nothing (a held read would stop every writer).
    void BeginRead();
    void EndRead();

    // A transaction around many writes (one commit at the end). Refused inside
    // one (kDbErrTransaction). Rollback forgets every write since Begin; the
    // cursor then renews its snapshot (a record it stood on that is gone
    // leaves it on a crack).
    [[nodiscard]] DbResult BeginTransaction();
    [[nodiscard]] DbResult CommitTransaction();
    [[nodiscard]] DbResult RollbackTransaction();

    // Makes written records durable (commits the journal to disk). Nothing is
    // lost without it when the process dies; it is for the machine's failure.
    // kDbErrBusy when another user's open read kept part of the log from the
    // table (the records are then not yet all on disk; try again later).
    [[nodiscard]] DbResult Flush();
    // Renews the snapshot when the table changed since it was taken; the
    // cursor keeps its record (by identity), or stands on the crack of a
    // record another cursor deleted.
    [[nodiscard]] DbResult Refresh();
    // Whether another cursor or process changed the table since this cursor
    // was opened or last answered true here: true once per change. The
    // cursor's own moves, refreshes and writes never consume it, so a change
    // stays reported until the caller asks here. Cheap: no reading of records.
    [[nodiscard]] DbResult HasChanged(bool& changed);
    // The stamp of what the cursor sees now (DbTypes.h): compared with an
    // earlier one, it tells whether what was read then still holds, without
    // consuming anything HasChanged reports. Cheap: no reading of records.
    [[nodiscard]] DbResult GetChangeStamp(DbChangeStamp& stamp);

    // --- Locks --------------------------------------------------------------
    // Table locks belong to this cursor and stack: each LockTable of a type
    // needs its own release, and UnlockTable releases one of that type.
    //   Write: nobody else may write or take any table lock.
    //   Read: nobody else may take a write lock; others still write.
    // A conflicting lock of another cursor (of this or another process) is
    // retried within the call's wait (see Waits above), then kDbErrTableLocked.
    [[nodiscard]] DbResult LockTable(DbLockType type);
    // kDbErrNotLocked when none of that type is held.
    [[nodiscard]] DbResult UnlockTable(DbLockType type);
    // How many locks of the type this cursor holds.
    [[nodiscard]] DbResult GetTableLockCount(DbLockType type, int& count) const;
    // Whether this cursor holds the current record's lock (false off a record).
    [[nodiscard]] DbResult IsRecordLocked(bool& locked) const;
    // Releases every record lock of this cursor.
    [[nodiscard]] DbResult UnlockAllRecords();

    // --- BLOBs (staged in the record buffer) ------------------------------
    // Opens a BLOB field of the record (read from this cursor, or filled by
    // the caller) for reading or for reading and writing; fetches its bytes
    // from the record's row on the first open. kDbErrFieldType for a field
    // that is not a BLOB; kDbErrBlobNotLoaded when the row is gone.
    [[nodiscard]] DbResult BlobOpen(DbRecord& record, std::uint16_t field, DbBlobMode mode);
    // Size in bytes of an open BLOB (32-bit).
    [[nodiscard]] DbResult BlobGetSize(const DbRecord& record, std::uint16_t field, std::uint32_t& size) const;
    // Copies up to length bytes from the offset into dest; got is set to the
    // bytes copied (fewer at the end, 0 past it).
    [[nodiscard]] DbResult BlobGet(const DbRecord& record, std::uint16_t field, std::uint32_t offset,
                     std::uint32_t length, void* dest, std::uint32_t& got) const;
    // Writes length bytes at the offset (the BLOB grows as needed, a gap is
    // filled with zeros); needs a read-write open (kDbErrBlobReadOnly).
    [[nodiscard]] DbResult BlobPut(DbRecord& record, std::uint16_t field, std::uint32_t offset,
                     std::uint32_t length, const void* source);
    // Cuts the BLOB to length bytes (no effect when shorter); read-write open.
    [[nodiscard]] DbResult BlobTruncate(DbRecord& record, std::uint16_t field, std::uint32_t length);
    // Closes the BLOB; what was put stays staged in the record until Append
    // or Modify writes it.
    [[nodiscard]] DbResult BlobFree(DbRecord& record, std::uint16_t field);

    // The engine's inside (DbEngineState.h); opaque to callers.
    struct State;

private:
    friend class DbEngine;
    explicit DbCursor(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};
