#pragma once
// A Volume is one table of the engine with its open cursor: the table's path,
// the index the cursor runs on, the descriptors of its fields, its unique-id
// and first memo fields, the current block of unique ids and one embedded
// Record holding the current record. Every table class derives from it and
// supplies its schema, default name, structure test and indexes through the
// virtual operations (the table-class pattern: see the protected helpers).
//
// Invariants: an open table is never empty (the open and the deletion of the
// last record each add one blank record); the structure of an existing table
// is tested on every open before anything is written to it.
//
// Results: engine results (0 success) stored in GnLastDbResult and, unless
// quiet, reported; searches answer -1 when the user broke them off.
// Misuse (closed table, field out of range, missing unique-id or memo field)
// is an internal error.
#include "db/FieldKind.h"
#include "db/PXObj.h"
#include "db/Record.h"
#include "db/TableSchema.h"
#include "platform/dbengine/DbRowQuery.h"
#include "platform/dbengine/DbTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Date;
class DbCursor;
class FieldDesc;
class Time;

// Search operators of SeekTextMatch.
enum SearchOp : int { EQ = 0, LT = 1, LE = 2, GT = 3, GE = 4 };

// Index kinds of AddIndex: the layer passes 0 and 2.
// kIndexUnique: a secondary index that refuses a second record with its key
// (the unique-id field's).
enum IndexKind : int { kIndexPrimary = 0, kIndexSecondary = 2, kIndexUnique = 3 };

class Volume : public PXObj {
public:
    // The unique-id block reserved at a time from NAME.UID.
    static constexpr std::int32_t kUidBlockSize = 25;

    // No table, closed.
    Volume();
    // A table name or path, its unique-id field and first memo field (0: found
    // when the fields load).
    explicit Volume(const QString& name, std::uint16_t uidField = 0, std::uint16_t blobField = 0);
    ~Volume() override;
    Volume(const Volume&) = delete;
    Volume& operator=(const Volume&) = delete;

    // --- Virtual operations of the table classes ----------------------------
    // The text that names the table to the user: the file name.
    virtual QString GetTitle();
    // The record type (0 to 7) for links; 0x7FFF: no links, no duplicate test.
    virtual std::uint16_t GetViewType();
    // Before an insert: 0 drop the record, 1 insert it, 2 refuse it.
    virtual int CheckDuplicate(Record& record);
    // The unique ids of the records that duplicate the record: the same key
    // (without a trailing unique id) and the same duplicate fields
    // (GetDuplicateFields), the record itself passed over; in index order, at
    // most maxCount of them (0: every one). Read on a second cursor, so this
    // one keeps its place; none when that cursor cannot be opened. A key the
    // record cannot give finds nothing.
    std::optional<std::vector<std::int32_t>> FindDuplicates(Record& record, std::size_t maxCount = 0);
    // Writes up to nMax field numbers that the duplicate test compares besides
    // the key into the cleared list; non-zero when it wrote any.
    virtual int GetDuplicateFields(std::uint16_t* list, int nMax);
    // Deletes the current record, then its links.
    [[nodiscard]] virtual DbResult DeleteRecord();
    // Deletes the table and its NAME.UID and NAME.BRW companions.
    [[nodiscard]] virtual DbResult DeleteTable();
    // Appends a copy of a record of a table with the same fields, with a new
    // unique id; the copy becomes the current record. The engine result, or
    // -1 / 0x2601 from the duplicate test.
    virtual int CopyRecord(Record& record);
    // Inserts one blank record (a new unique id, no duplicate test).
    [[nodiscard]] virtual DbResult AddEmptyRecord();
    // Creates what is missing, tests the structure and opens the table on the
    // key: 0 the primary index, 1-255 the index led by that field (made when
    // missing), above 255 an index id. False after a message.
    virtual bool Open(std::uint16_t uKey = 0);
    // After an open (true: set the fields' formatters and captions) or after
    // the table's settings changed (false).
    virtual void SetupFields(bool bOpened);
    // The text an import writes into this table's field from the source record.
    virtual QString GetImportText(Record& source, std::uint16_t uField);
    // Whether an import passes this field through GetImportText even when
    // source and destination are of one kind (a table class converting its
    // own field answers true); other fields of one kind are copied exactly.
    virtual bool ImportsFieldAsText(std::uint16_t uField);
    // The structure test of an opened table; shows its own message.
    virtual bool IsValidTable();
    // The default table name, e.g. "LAYOUT".
    virtual QString GetDefaultName();
    // Creates the table from the class's schema, then its indexes.
    virtual bool Create();
    // Creates the indexes, or with bOnlyMissing only those missing.
    virtual bool CreateIndexes(bool bOnlyMissing);

    // --- Names ------------------------------------------------------------
    // A bare name becomes <data directory>/<NAME>.DB in capitals (found without
    // regard to case when it exists so); a name with a directory keeps its case.
    // Any extension other than .DB is replaced.
    void SetName(const QString& name, std::uint16_t uidField = 0, std::uint16_t blobField = 0);
    bool OpenAs(const QString& name, std::uint16_t uidField, std::uint16_t blobField, std::uint16_t uKey = 0);
    QString GetName() const { return m_path; }
    QString GetFileName() const;
    bool TableExists() const;
    // NAME.UID beside the table (worked out when the name is set).
    const QString& GetUidFilePath() const { return m_uidPath; }
    // NAME.BRW in the State directory.
    QString GetBrowseStatePath() const;

    bool IsOpen() const { return m_cursor != nullptr; }
    DbCursor& GetCursor() const;
    std::uint16_t UidField() const;
    std::uint16_t BlobField() const;
    bool HasUid() const { return m_uUidFid != 0; }
    bool HasBlob() const { return m_uBlobFid != 0; }
    bool HasViewType() { return GetViewType() != kNoViewType; }
    std::uint16_t OleField();
    Record& GetRecord() { return m_record; }

    // --- Opening, closing, creating -------------------------------------------
    [[nodiscard]] DbResult OpenTable(std::uint16_t uKey);
    // An open table goes over to the key as Open takes it (the index made
    // when missing) and stands on its first record, without the set-up and
    // the structure test Open did already.
    [[nodiscard]] DbResult SwitchToOpenKey(std::uint16_t uKey);
    [[nodiscard]] DbResult Close();
    // Creates the table from parallel lists of names and type codes.
    [[nodiscard]] DbResult CreateTable(const char* const* names, const char* const* codes, std::uint16_t count);
    [[nodiscard]] DbResult CreateTableFromDescs(const std::vector<DbFieldDesc>& fields);
    [[nodiscard]] DbResult EmptyTable();
    [[nodiscard]] DbResult RenameTable(const QString& newName);

    std::uint16_t NumFields();
    FieldDesc* GetField(std::uint16_t uField);
    void DeleteFields();

    // --- Navigation (the record is read separately by Record::Read) --------------
    [[nodiscard]] DbResult First();
    [[nodiscard]] DbResult Last();
    [[nodiscard]] DbResult Next();
    [[nodiscard]] DbResult Prior();
    std::int32_t GetRecordCount();
    std::int32_t GetSeqNo();
    [[nodiscard]] DbResult GoToSeqNo(std::int32_t n);
    // kDbErrBusy, not shown: another reader kept part of the log (the
    // records are committed; a later flush copies them).
    [[nodiscard]] DbResult Flush();
    [[nodiscard]] DbResult Refresh();
    // Reads that follow each other in one read transaction
    // (DbCursor::BeginRead): the first write or EndRead ends it. Nothing
    // when closed.
    void BeginRead();
    void EndRead();
    // Many writes as one: committed at once, or all forgotten on rollback.
    [[nodiscard]] DbResult BeginTransaction();
    [[nodiscard]] DbResult CommitTransaction();
    [[nodiscard]] DbResult RollbackTransaction();
    // Whether another cursor or process changed the table since it was last
    // read: true once per change.
    bool HasChanged();
    // The stamp of the table as this volume sees it (DbChangeStamp): equal to
    // an earlier one while nothing was written and the index and filter are
    // the same. Consumes nothing HasChanged reports. False when closed.
    bool GetChangeStamp(DbChangeStamp& stamp);
    bool IsTableLevel5();
    bool HasFilters();

    // --- Indexes ----------------------------------------------------------
    bool IsPrimaryKey() const { return m_currentIndex == 0; }
    std::uint16_t GetCurrentIndex() const { return m_currentIndex; }
    std::uint16_t GetIndexSeqNo();
    [[nodiscard]] DbResult GetIndexDesc(DbIndexDesc& desc);
    std::uint16_t GetKeyFieldCount();
    std::uint16_t GetFirstKeyField();
    std::uint16_t GetSortField() { return GetFirstKeyField(); }
    bool IsKeyField(std::uint16_t uField);
    QString GetIndexName();
    // Field names joined by " + " (hidden fields and raw names with bAlpha
    // asked; then *bAlpha tells whether the first field is a text field).
    QString BuildKeyName(const std::uint16_t* fields, int n, bool* bAlpha = nullptr);
    // Whether the table has a primary index (the engine keeps no NAME.PX).
    bool HasPrimaryIndexFile();
    std::uint16_t IndexIdForKey(std::uint16_t uKey);
    bool HasIndexFor(std::uint16_t uKey) { return IndexIdForKey(uKey) != 0; }
    std::uint16_t FindIndex(const std::uint16_t* fields, int n);
    [[nodiscard]] DbResult AddIndex(const std::uint16_t* fields, int n, int eKind);
    [[nodiscard]] DbResult AddFieldIndex(std::uint16_t uField, int eKind) { return AddIndex(&uField, 1, eKind); }
    [[nodiscard]] DbResult DeleteIndex(std::uint16_t id);
    bool DeleteSecondaryIndex(std::uint16_t id);
    [[nodiscard]] DbResult SwitchToIndex(std::uint16_t uKey);
    // The table's indexes, primary first, read from the table file so that
    // indexes another user added are seen.
    [[nodiscard]] DbResult GetIndexes(std::vector<DbIndexDesc>& indexes);

    // --- Searches: 0 found (positioned on it, not read), 0x2206 not found by
    // an index or no usable index, 0x2202 not found by a scan (position kept),
    // -1 broken off by the user.
    // SeekKey for the position alone (DbKeyRead::PositionOnly) selects no
    // column of the record; the next Read reads it as it is then.
    int SeekKey(Record& key, std::uint16_t nFields, DbSearchCond cond = DbSearchCond::Equal,
                DbKeyRead read = DbKeyRead::Record);
    int SeekField(std::uint16_t uField, Record& key);
    int SeekString(std::uint16_t uField, const QString& text);
    int SeekShort(std::uint16_t uField, std::int16_t value, bool bFromNext);
    int SeekLong(std::uint16_t uField, std::int32_t value, bool bFromNext);
    int SeekDouble(std::uint16_t uField, double value, bool bFromNext);
    int SeekDate(std::uint16_t uField, const Date& date, bool bFromNext);
    int SeekTime(std::uint16_t uField, const Time& time, bool bFromNext);
    int SeekText(std::uint16_t uField, const QString& text, bool bFromNext);
    int FindUid(std::int32_t uid);
    int SeekTextMatch(std::uint16_t uField, const QString& text, bool bFromNext, bool bCase,
                      bool bSubstring, int eOp);

    // --- Queries answered by the engine in one SQL query -----------------------
    // The engine value of a text for the field, parsed by the field's kind as
    // SeekText parses it; false when the text names no value of the field.
    bool QueryValueOf(std::uint16_t uField, const QString& text, DbQueryValue& value);
    // Find's search: the first record from the first (or after the current
    // one, bFromNext) whose field matches: a string or memo field without
    // regard to case, containing the text (bSubstring) or beginning with it;
    // any other field equal to the text's value. 0 found (positioned on it,
    // not read), 0x2206 not found (position kept).
    int FindMatch(std::uint16_t uField, const QString& text, bool bFromNext, bool bSubstring);
    // The records the query matches, in the current index's order, read in
    // one statement: a range of the index costs the rows it reads. Does not
    // move the table's position.
    [[nodiscard]] DbResult SelectRecords(const DbRowQuery& query, std::vector<DbRecord>& records);
    // The same search over the whole table in one query: the row numbers (as
    // GetSeqNo counts them) of every matching record, in order. Does not move
    // the table.
    [[nodiscard]] DbResult FindAllMatches(std::uint16_t uField, const QString& text, bool bSubstring,
                                          std::vector<std::int32_t>& seqNos);
    // The same, with the values of a few integer fields (dates, times, ids) of
    // each match read by the same query: values holds fields.size() entries
    // a match, in the order of seqNos (none for a blank value).
    [[nodiscard]] DbResult FindAllMatches(std::uint16_t uField, const QString& text, bool bSubstring,
                                          const std::vector<std::uint16_t>& fields, std::vector<std::int32_t>& seqNos,
                                          std::vector<std::optional<std::int32_t>>& values);
    // Deletes the records with these unique ids as one write (a lookup an id,
    // no reading of the records), then their links as one batch; an id of no
    // record is passed over. Stops at the first record that cannot go (another
    // user's lock, reported as DeleteRecord reports it); those before it stay
    // deleted. The table classes' own bookkeeping of DeleteRecord is not run.
    // deleted: the ids that went. An emptied table gets its blank record; the
    // table then stands on its first record.
    [[nodiscard]] DbResult DeleteRecordsByUid(const std::vector<std::int32_t>& uids,
                                              std::vector<std::int32_t>* deleted = nullptr);
    // Restricts the table's rows to those the query matches (empty: all);
    // counts and row numbers then count the matching rows only.
    [[nodiscard]] DbResult SetRowFilter(const DbRowQuery& query);
    bool HasRowFilter() const;
    // Whether no record lies outside the filter's rows (true without a
    // filter): a filter showing none does not make the table empty.
    bool IsEmptyBeyondFilter();

    // --- Locks ------------------------------------------------------------
    [[nodiscard]] DbResult LockTable(DbLockType type);
    [[nodiscard]] DbResult UnlockTable(DbLockType type);
    bool IsTableLocked(DbLockType type);
    [[nodiscard]] DbResult LockRecord(DbLockType type);
    // The current record's lock, asked without a report: kDbErrRecLocked
    // when another user holds it (after the engine's wait).
    [[nodiscard]] DbResult TryLockRecord();
    // Releases every record lock of the table's cursor.
    [[nodiscard]] DbResult UnlockRecord();
    bool IsRecordLocked();

    // --- Unique ids -----------------------------------------------------------
    // Reserves the next block of ids from NAME.UID; false (nothing handed
    // out) when the counter file could not be updated.
    bool ReserveUidBlock();
    // The next unique id; 0 when no block could be reserved.
    std::int32_t NextUid();
    // The current record's unique id read alone, without the rest of the
    // record (the record buffer is left as it is); 0 when it cannot be read.
    std::int32_t ReadCurrentUid();

    // --- Import -----------------------------------------------------------
    // Copies every record of the source (a table of like fields) into this
    // table, keeping their unique ids; with bReplace this table's records are
    // replaced, else the copies are added (a copy whose id is taken gets a new
    // one). All in one transaction under a table write lock: a failure leaves
    // the table as it was. bSameName: the source must have this file name.
    bool Import(Volume& source, bool bReplace, bool bSameName);

    static constexpr std::uint16_t kNoViewType = 0x7FFF;

protected:
    // The table-class pattern, for the overrides of Create, CreateIndexes,
    // IsValidTable and GetDuplicateFields.
    bool CreateFromSchema(const TableSchema& schema);
    bool CreateSchemaIndexes(const TableSchema& schema, bool bOnlyMissing);
    bool IsValidSchemaTable(const TableSchema& schema);
    int GetSchemaDuplicateFields(const TableSchema& schema, std::uint16_t* list, int nMax);

private:
    // The query term of Find's search; false when the text names no value of the field.
    bool FindTerm(std::uint16_t uField, const QString& text, bool bSubstring, DbQueryTerm& term);
    friend class Record;
    friend class Blob;
    friend class KeyIter;

    [[nodiscard]] DbResult OpenCursor(std::uint16_t indexId);
    // Under the setup lock: creates the table, or tests an existing one and
    // adds its missing indexes and counter file. False after a message.
    bool MakeWhatIsMissing();
    // Without the setup lock: opens a table that lacks nothing (structure,
    // indexes, the index of the key, counter file, a record), else leaves
    // it closed for the locked set-up (NeedsSetup, also after any failure of
    // the open itself); Failed after a message (a table that is not valid).
    enum class QuickOpen { Opened, NeedsSetup, Failed };
    QuickOpen OpenIfComplete(std::uint16_t uKey);
    // OpenTable's work, also on the cursor kept open from the structure test.
    [[nodiscard]] DbResult OpenTableOn(std::uint16_t uKey);
    void LoadFieldDescs();
    void FindSpecialFields();
    bool RebuildUidFile();
    // NAME.UID exists but is shorter than its 4 bytes.
    bool IsUidFileDamaged() const;
    // NAME.UID is not there or is damaged (one look at the file).
    bool IsUidFileMissing() const;
    // Appends the record; when its unique id is taken (a counter behind after
    // a crash, ids an import kept, a foreign file), takes a fresh id above
    // every id in the table and above atLeast, and tries again.
    [[nodiscard]] DbResult AppendUnique(Record& record, std::int32_t atLeast = 0);
    // Makes the unique-id field's index unique when it is not (only while
    // nobody has the table open, and only when no two records share an id).
    void MakeUidIndexUnique(std::uint16_t uidField);
    bool ReserveUidBlockFrom(std::int32_t counter);
    // Works out m_uidPath and m_uidFileName for m_path.
    void SetUidPath();
    template <typename Match> int ScanFor(bool bFromNext, Match match);
    // The id of the first index in the list that the match accepts, or none.
    template <typename Match> std::optional<std::uint16_t> LookUpIndex(Match match);
    // Forgets the index list: this volume added or deleted an index.
    void ForgetIndexes();
    bool SameRecordAsCursor(Record& record);
    // Copies the records; highestUid: the highest unique id written.
    bool CopyRecordsFrom(Volume& source, std::uint16_t n, bool bReplace, std::int32_t& highestUid);
    // Raises NAME.UID above the table's committed ids and above atLeast.
    bool RaiseUidCounterTo(std::int32_t atLeast);
    std::int32_t HighestUid();

    std::int32_t m_nextUid = 0;
    std::int32_t m_uidBlockEnd = 0;
    bool m_inTransaction = false;     // between BeginTransaction and its end
    bool m_uidSyncPending = false;    // a block was reserved in it and not yet put on disk
    std::unique_ptr<DbCursor> m_cursor;
    Record m_record;
    std::uint16_t m_uBlobFid = 0;
    std::uint16_t m_uUidFid = 0;
    QString m_path;
    // NAME.UID for m_path, and as the file system's name: the counter is
    // asked for every block of ids.
    QString m_uidPath;
    QByteArray m_uidFileName;
    std::uint16_t m_currentIndex = 0;
    // The index list as last read while the cursor is open. While any cursor
    // has the table open the engine deletes no index, so an index found in it
    // still exists; only one another user added since can be missing, and a
    // lookup that misses reads the file again. Dropped on close and when this
    // volume adds or deletes an index.
    std::optional<std::vector<DbIndexDesc>> m_indexes;
    // While Open sets the table up under the setup lock: the list is the
    // whole truth, misses included (see MakeWhatIsMissing).
    bool m_indexesComplete = false;
    // While OpenIfComplete looks without the setup lock: whatever would make
    // an index or a record refuses and sets m_setupWanted instead.
    bool m_setupCheckOnly = false;
    bool m_setupWanted = false;
    // Indexes this volume added or deleted, to tell whether the set-up changed any.
    std::uint32_t m_indexEdits = 0;
    // In one block, made once per open: the fields keep their places until reloaded.
    std::vector<FieldDesc> m_papoFields;
    std::uint16_t m_uNumFields = 0;
};

// ".DB"
QString GetTableExtension();
// Whether an import may write a field of the source kind into one of the
// destination kind.
bool IsImportCompatible(std::uint16_t sourceKind, std::uint16_t destKind);
// 0 when the key occurs in the text; the second upper-cases the text first
// (the caller passes the key upper-cased).
int CompareContains(const QString& text, const QString& key);
int CompareContainsNoCase(const QString& text, const QString& key);
