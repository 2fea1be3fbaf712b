#pragma once
// What SQLite itself can do with the contact table: plain C against the
// sqlite3 API, with the engine's PRAGMAs, texts encoded to UTF-8 before the
// clock starts and bound SQLITE_STATIC, on the tables the engine made (so the
// rows, indexes and durability are the same). The engine's benchmarks are
// measured against these limits.
#include "ContactSchema.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The bench records as UTF-8, made once: the key texts of every record and
// the pool's texts.
struct LimitRows {
    std::vector<std::string> keys;                  // field 1 of record i
    std::vector<std::vector<std::string>> text;     // [pool row][field - 1]
    explicit LimitRows(int records) : keys(records), text(kPoolRows)
    {
        for (int i = 0; i < records; ++i)
            keys[i] = BenchText(1, i, 35).toStdString();
        const BenchPool& pool = ThePool();
        for (int r = 0; r < kPoolRows; ++r)
            for (int f = 1; f <= 80; ++f)
                text[r].push_back(pool.text[r][f - 1].toStdString());
    }
};

// Made once for the largest table of the benchmarks, whichever asks first.
inline constexpr int kLimitMaxRecords = 1000000;

inline const LimitRows& TheLimitRows(int records)
{
    static const LimitRows rows(kLimitMaxRecords);
    if (records > kLimitMaxRecords)
        std::abort();
    return rows;
}

// A connection with the engine's settings for a table on a local disk.
inline sqlite3* LimitOpen(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA cache_size = -8192", nullptr, nullptr, nullptr);
    return db;
}

inline sqlite3_stmt* LimitPrepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        std::abort();
    return stmt;
}

inline bool LimitIsBlob(int field)
{
    const char code = kContactFields[field - 1].code[0];
    return code == 'M' || code == 'O';
}

// rowid and every field as the engine reads them (a BLOB's length only).
inline std::string LimitColumns()
{
    std::string cols = "rowid";
    for (int f = 1; f <= 80; ++f) {
        cols += LimitIsBlob(f) ? ", length(f" : ", f";
        cols += std::to_string(f);
        if (LimitIsBlob(f))
            cols += ")";
    }
    return cols;
}

inline constexpr const char* kLimitKeyOrder = " ORDER BY f1, f2, f3, rowid";

// Appends records first..first+count-1 in one transaction; record i gets the
// unique id i + 1 + uidOffset.
[[gnu::noinline]] inline void LimitInsert(sqlite3* db, const LimitRows& rows, int first, int count, int uidOffset = 0)
{
    // OR FAIL as the engine writes: a plain INSERT into a table with the
    // count's trigger keeps a statement journal the engine does not.
    std::string sql = "INSERT OR FAIL INTO records VALUES(?";
    for (int f = 2; f <= 80; ++f)
        sql += ", ?";
    sql += ")";
    sqlite3_stmt* insert = LimitPrepare(db, sql);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = first; i < first + count; ++i) {
        const int p = i % kPoolRows;
        for (int f = 1; f <= 80; ++f) {
            const char code = kContactFields[f - 1].code[0];
            switch (code) {
            case 'A': {
                const std::string& text = f == 1 ? rows.keys[i] : rows.text[p][f - 1];
                if (text.empty())
                    sqlite3_bind_null(insert, f);
                else
                    sqlite3_bind_text(insert, f, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                break;
            }
            case '$': sqlite3_bind_double(insert, f, BenchInt(f, p, code) / 100.0); break;
            case 'M':
            case 'O': sqlite3_bind_null(insert, f); break;
            default: sqlite3_bind_int(insert, f, f == 3 ? i + 1 + uidOffset : BenchInt(f, p, code)); break;
            }
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            std::abort();
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
}

// Where a limit reader puts a row's texts: one buffer per field, reused
// from row to row, so that reading allocates nothing once they have grown.
struct LimitRowBuffer {
    std::vector<std::string> text;   // [field - 1]
    LimitRowBuffer() : text(80)
    {
        for (std::string& t : text)
            t.reserve(64);
    }
};

// The field kinds of the contact table, worked out once: the reader's switch
// reads a byte per column instead of parsing the type code.
inline const std::vector<char>& LimitKinds()
{
    static const std::vector<char> kinds = [] {
        std::vector<char> k;
        for (const BenchField& f : kContactFields)
            k.push_back(f.code[0]);
        return k;
    }();
    return kinds;
}

// Reads every field of a row of LimitColumns (from column 1) the cheapest way
// SQLite offers: the column's value once (one statement call), then the
// value's own accessors; a text's bytes copied into the buffer's storage for
// its field, a number read as the value it is.
inline std::int64_t LimitConsumeRow(sqlite3_stmt* stmt, LimitRowBuffer& buffer)
{
    std::int64_t sum = 0;
    const char* const kinds = LimitKinds().data();
    std::string* const texts = buffer.text.data();
    for (int c = 1; c <= 80; ++c) {
        sqlite3_value* const v = sqlite3_column_value(stmt, c);
        switch (kinds[c - 1]) {
        case 'A': {
            const unsigned char* const t = sqlite3_value_text(v);
            std::string& out = texts[c - 1];
            if (t) {
                const int n = sqlite3_value_bytes(v);
                out.assign(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n));
                sum += n;
            } else {
                out.clear();
            }
            break;
        }
        case '$': sum += static_cast<std::int64_t>(sqlite3_value_double(v)); break;
        default: sum += sqlite3_value_int(v); break;
        }
    }
    return sum;
}
