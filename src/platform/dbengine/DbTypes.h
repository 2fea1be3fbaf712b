#pragma once
// The values that pass through the table engine's interface: results, field
// and index descriptors, lock and search kinds, the last-error information.
// Only the database access layer (src/db) uses them.
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

// Every engine operation answers a 16-bit result, 0 for success. The values
// the database layer acts on are fixed; each result has its own text
// (DbEngine::GetResultText).
using DbResult = std::uint16_t;

inline constexpr DbResult kDbOk = 0;
// Navigation and search answers (never shown to the user by the layer).
inline constexpr DbResult kDbErrBof = 0x2201;               // moved before the first record
inline constexpr DbResult kDbErrEof = 0x2202;               // moved after the last record
inline constexpr DbResult kDbErrKeyOrRecDeleted = 0x2204;   // the record was deleted by another cursor
inline constexpr DbResult kDbErrNoCurrRec = 0x2205;         // the cursor is not on a record
inline constexpr DbResult kDbErrRecNotFound = 0x2206;       // no record with that key or number
// The engine could not start (the SQLite library is missing or too old).
inline constexpr DbResult kDbErrEngineNotFound = 0x2108;
inline constexpr DbResult kDbErrIo = 0x2101;                // read or write of a file failed
inline constexpr DbResult kDbErrDiskFull = 0x2102;
inline constexpr DbResult kDbErrPermission = 0x2103;        // no right to open, write, rename or delete
inline constexpr DbResult kDbErrNoSuchTable = 0x2104;       // the table file does not exist
inline constexpr DbResult kDbErrFileExists = 0x2105;        // the target of a rename exists
inline constexpr DbResult kDbErrNoMemory = 0x2501;
// A primary key that another record already has.
inline constexpr DbResult kDbErrKeyViol = 0x2601;
inline constexpr DbResult kDbErrInvalidParam = 0x2702;      // bad argument (empty path, count 0 ...)
inline constexpr DbResult kDbErrClosed = 0x2703;            // the cursor is closed
inline constexpr DbResult kDbErrInvalidField = 0x2704;      // field number out of range
inline constexpr DbResult kDbErrFieldType = 0x2705;         // value of the wrong type for the field
inline constexpr DbResult kDbErrOutOfRange = 0x2706;        // value too large for the field
inline constexpr DbResult kDbErrNoSuchIndex = 0x2707;
inline constexpr DbResult kDbErrIndexExists = 0x2709;
inline constexpr DbResult kDbErrInvalidDesc = 0x270A;       // bad field or index descriptor
inline constexpr DbResult kDbErrBlobNotOpen = 0x270B;
inline constexpr DbResult kDbErrBlobReadOnly = 0x270C;
inline constexpr DbResult kDbErrBlobNotLoaded = 0x270D;     // the record's row is gone, its BLOB cannot be read
inline constexpr DbResult kDbErrTransaction = 0x270E;       // begin inside a transaction, commit outside one
inline constexpr DbResult kDbErrInvalidDir = 0x270F;        // the working directory does not exist
inline constexpr DbResult kDbErrReadOnly = 0x2710;          // a write on a cursor opened read-only
// The table is open by another cursor or process: delete, rename, empty,
// re-create, delete an index or an exclusive open are refused.
inline constexpr DbResult kDbErrTableInUse = 0x272F;
inline constexpr DbResult kDbErrRecLocked = 0x2801;         // another cursor holds the record's lock
inline constexpr DbResult kDbErrTableLocked = 0x2803;       // another cursor holds a conflicting table lock
inline constexpr DbResult kDbErrBusy = 0x2804;              // SQLite stayed busy past the wait
inline constexpr DbResult kDbErrNotLocked = 0x2806;         // unlock of a lock not held
inline constexpr DbResult kDbErrInternal = 0x2B01;          // unexpected SQLite answer
// The file is not a table of this engine, is truncated or damaged, or its
// catalog contradicts its records.
inline constexpr DbResult kDbErrCorrupt = 0x2F02;

// What a cursor's rows were at a moment (DbCursor::GetChangeStamp). Two
// equal stamps of a cursor mean that nothing it sees changed in between: no
// record written by it, another cursor or another process, and the same index
// and filter (so the same row numbers). Different stamps mean that something
// may have changed.
struct DbChangeStamp {
    std::uint64_t open = 0;      // which open of a table
    std::int64_t others = -1;    // the commits of other connections (SQLite's data_version)
    std::int64_t own = -1;       // the rows this cursor's connection changed
    std::uint64_t order = 0;     // how often the index or the filter was set

    bool operator==(const DbChangeStamp&) const = default;
};

// Field types by the numbers the layer has always used; the subtype tells
// BLOBs and money apart.
enum DbFieldType : std::uint16_t {
    kDbFldText = 1,      // A<n>: text of at most n characters (n 1-255)
    kDbFldDate = 2,      // D: a day number (util/Date.h GetDayNumber)
    kDbFldBlob = 3,      // M, F, B, G, O: bytes kept as given
    kDbFldLogical = 4,   // L: a 16-bit value (0 no, anything else yes)
    kDbFldShort = 5,     // S: 16-bit signed
    kDbFldLong = 6,      // I: 32-bit signed
    kDbFldNumber = 7,    // N and $: 64-bit floating point
    kDbFldTime = 10,     // T: milliseconds since midnight, 0 to 86 399 999
};

enum DbFieldSubtype : std::uint16_t {
    kDbSubNone = 0,
    kDbSubMoney = 21,
    kDbSubMemo = 22,
    kDbSubBinary = 23,
    kDbSubFmtMemo = 24,
    kDbSubOle = 25,
    kDbSubGraphic = 26,
};

// One field of a table. Field numbers count from 1 in table order.
struct DbFieldDesc {
    std::uint16_t number = 0;
    QString name;                  // at most 31 characters, any text (never used in SQL)
    std::uint16_t type = 0;        // DbFieldType
    std::uint16_t subtype = 0;     // DbFieldSubtype: money for N/$, the BLOB kind for type 3
    std::uint16_t size = 0;        // A<n>: n characters; BLOBs: the n of the code; others 0
};

// The descriptor of a type code A<n>, N, $, D, T, S, I, L, M<n>, F<n>, B<n>,
// G<n>, O<n> (first letter without regard to case); false for any other code
// or an A without a size of 1-255. The number and the name are the caller's.
bool DbFieldDescFromCode(const QString& code, DbFieldDesc& desc);

// Whether fields of the type hold whole numbers (S, L, I, D, T). Inline: a
// record's reads ask for every field.
constexpr bool DbIsIntType(std::uint16_t type)
{
    return type == kDbFldShort || type == kDbFldLogical || type == kDbFldLong || type == kDbFldDate
        || type == kDbFldTime;
}
// Whether the value fits a whole-number field of the type: 16 bits signed for
// S and L, 32 for I and D, 0 to 86 399 999 for T.
constexpr bool DbIntFits(std::uint16_t type, std::int64_t value)
{
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    if ((type == kDbFldShort || type == kDbFldLogical) && (value < INT16_MIN || value > INT16_MAX))
        return false;
    return type != kDbFldTime || (value >= 0 && value <= 86399999);
}

inline constexpr int kDbMaxKeyFields = 16;
// Index ids: the primary index is 0; a single-field secondary index has its
// field number (1-255) as id; a composite secondary index has an id of 256 or
// more, given by the engine when it is added and never reused in that table.
inline constexpr std::uint16_t kDbPrimaryIndexId = 0;
inline constexpr std::uint16_t kDbFirstCompositeIndexId = 256;

struct DbIndexDesc {
    QString name;                          // at most 127 characters, any text
    std::uint16_t id = 0;                  // as above; ignored by AddIndex, which assigns it
    bool primary = false;                  // at most one per table; always unique
    bool unique = false;                   // a secondary index may be unique too
    bool descending = false;               // not supported: AddIndex refuses it
    bool caseInsensitive = false;          // text key fields fold case (secondary only)
    bool maintained = true;                // every index is kept up to date; stored as given
    std::vector<std::uint16_t> fields;     // key field numbers, 1 to kDbMaxKeyFields of them
};

// The table level that IsTableLevel5 asks for: every table of this engine.
inline constexpr int kDbCurrentTableLevel = 5;

enum class DbOpenMode { ReadWrite, ReadOnly };
// Shared: other cursors and processes may open the table too. Exclusive:
// refused while anyone else has it open, and keeps everyone else out.
enum class DbShareMode { Shared, Exclusive };

// Lock types by the values the layer passes (1 write, 2 read).
enum class DbLockType : std::uint16_t { None = 0, Write = 1, Read = 2 };

// Key search conditions.
enum class DbSearchCond {
    Equal,          // the first record whose first n key fields equal the key's
    GreaterEqual,   // the first record at or after the key
};

// What a key search brings along besides the position.
enum class DbKeyRead {
    Record,         // the found record, for the Read that follows
    PositionOnly,   // nothing: a Read reads the record as it is then
};

enum class DbBlobMode { ReadWrite = 0, ReadOnly = 1 };

// The engine's information on its latest failure: what the session shows.
struct DbErrorInfo {
    DbResult code = kDbOk;
    QString text;                          // the result's text, at most 127 characters
    std::array<QString, 4> context;        // e.g. the table path, the field, SQLite's own message
};

// How the engine keeps its files. The defaults suit a local disk.
struct DbEngineOptions {
    // Write-ahead log: readers never wait for writers. It needs shared memory
    // between the processes and so does not work on a network file system;
    // there the rollback journal (false) must be used by every user.
    bool useWal = true;
    // The whole wait of one operation for other users' locks: the table and
    // record locks it retries (others' writes hold them for the moment of the
    // write) and SQLite's write lock of another writer, together. Then the
    // operation answers the lock result.
    std::chrono::milliseconds lockTimeout{1000};
};
