#pragma once
// Thin RAII over SQLite for the engine: a connection with the engine's
// settings and collation, and prepared statements. Every SQL text the engine
// runs is built from its own constants and field numbers; values are bound.
#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class DbWaitDeadline;

class DbStatement {
public:
    DbStatement() = default;
    explicit DbStatement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~DbStatement() { sqlite3_finalize(m_stmt); }
    DbStatement(DbStatement&& other) noexcept : m_stmt(other.m_stmt), m_texts(std::move(other.m_texts))
    {
        other.m_stmt = nullptr;
    }
    DbStatement& operator=(DbStatement&& other) noexcept;
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    // Resets and clears the bindings, ready for the next use.
    void Reset();
    int Step() { return sqlite3_step(m_stmt); }

    void BindNull(int i) { sqlite3_bind_null(m_stmt, i); }
    void BindInt(int i, std::int64_t v) { sqlite3_bind_int64(m_stmt, i, v); }
    void BindDouble(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    // The text is encoded into this parameter's own buffer, which outlives
    // the binding (SQLITE_STATIC): no copy inside SQLite, no allocation once
    // the buffer has grown.
    void BindText(int i, const QString& v);
    // The steps of BindText for a caller that encodes inline
    // (DbUtf8Encode.h): the buffer of parameter i (from 1) with room for the
    // UTF-8 of a text of so many units, and the bind of bytes written there.
    char* TextRoom(int i, qsizetype units)
    {
        // The buffer only grows: binding the same fields again costs no
        // resize (nor, the growth being apart, a frame that saves registers).
        if (m_texts.size() <= static_cast<std::size_t>(i)
            || m_texts[static_cast<std::size_t>(i)].size() < static_cast<std::size_t>(units) * 3) [[unlikely]]
            GrowText(i, units);
        return m_texts[static_cast<std::size_t>(i)].data();
    }
    void BindStaticText(int i, const char* bytes, int count)
    {
        sqlite3_bind_text(m_stmt, i, bytes, count, SQLITE_STATIC);
    }
    void BindBlob(int i, const QByteArray& v);

    int ColumnType(int i) const { return sqlite3_column_type(m_stmt, i); }
    std::int64_t ColumnInt(int i) const { return sqlite3_column_int64(m_stmt, i); }
    double ColumnDouble(int i) const { return sqlite3_column_double(m_stmt, i); }
    QString ColumnText(int i) const;
    // The column's text into out, reusing out's storage when nobody shares it.
    void ColumnTextInto(int i, QString& out) const;
    // The column's value: one statement call; the value's own accessors
    // (sqlite3_value_type, _text, _bytes) then check nothing more. Valid
    // until the next step or reset; the connection is used by one thread,
    // so the value needs no mutex.
    sqlite3_value* ColumnValue(int i) const { return sqlite3_column_value(m_stmt, i); }
    QByteArray ColumnBlob(int i) const;

private:
    // Makes the buffer of parameter i hold the UTF-8 of a text of so many units.
    [[gnu::noinline]] void GrowText(int i, qsizetype units);

    sqlite3_stmt* m_stmt = nullptr;
    std::vector<std::string> m_texts;   // [parameter]: the UTF-8 of a bound text (only grows)
};

class DbConnection {
public:
    DbConnection() = default;
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;
    // Moving hands the open connection, its kept statements and its busy
    // wait over; the moved-from connection is closed.
    DbConnection(DbConnection&& other) noexcept;
    DbConnection& operator=(DbConnection&& other) noexcept;

    // Opens an existing file (create: also makes a new one), with the folding
    // collation and tfold() function; answers the SQLite code. While another connection holds what
    // a statement needs, the statement waits as wait allows (none: not at all)
    // and then answers SQLITE_BUSY; wait must outlive the connection.
    int Open(const QString& path, bool readOnly, bool create, DbWaitDeadline* wait);
    void Close();
    // The wait later statements pause on (none: they answer SQLITE_BUSY at once).
    void SetWait(DbWaitDeadline* wait);
    // Resets every statement of the connection that is still stepping, so
    // that none holds a read transaction open.
    void ResetStatements();
    sqlite3* get() const { return m_db; }
    bool IsOpen() const { return m_db != nullptr; }

    // Runs SQL without results; answers the SQLite code.
    int Exec(const char* sql);
    // Prepares into stmt; answers the SQLite code.
    int Prepare(const std::string& sql, DbStatement& stmt);
    // A statement kept for the connection's life, prepared on first use;
    // nullptr when the SQL does not prepare (the code is in LastCode).
    DbStatement* Cached(const std::string& sql);
    // Sets a statement aside for the connection's life, reset with its
    // bindings kept, and takes it back (none: an empty one), so that a
    // statement bound once is not prepared again.
    void Park(const std::string& sql, DbStatement stmt);
    DbStatement Unpark(const std::string& sql);
    int LastCode() const { return m_lastCode; }
    QString LastMessage() const;
    std::int64_t LastInsertRow() const { return sqlite3_last_insert_rowid(m_db); }

    // PRAGMA data_version as last read on this connection, kept with the
    // pager's own count of changes at that read (SQLITE_FCNTL_DATA_VERSION:
    // it moves at the first read transaction that sees another connection's
    // commit, and at every commit of this connection, which the pragma
    // leaves out). Inside a read transaction the caller holds open, a count
    // that has not moved since proves that the pragma would answer the same:
    // KnownDataVersion then gives it without a statement.
    void NoteDataVersion(std::int64_t version);
    bool KnownDataVersion(std::int64_t& version) const;

private:
    // The pager's count of changes; false when SQLite does not tell it.
    bool PagerVersion(unsigned& count) const;

    sqlite3* m_db = nullptr;
    int m_lastCode = SQLITE_OK;
    std::int64_t m_dataVersion = -1;   // the pragma's last answer (-1: none kept)
    unsigned m_pagerVersion = 0;       // the pager's count at that answer
    std::unordered_map<std::string, std::unique_ptr<DbStatement>> m_cache;
    std::unordered_map<std::string, DbStatement> m_parked;
};

// The UTF-8 text into out as QString::fromUtf8 decodes it, into out's own
// storage when nobody shares it (no allocation once it has grown); a
// shared out gets a new string and its sharers keep theirs. A string that
// must grow gets room for at least room units: a buffer read row after row
// is given its field's size, so that its storage grows once at most.
void DbUtf8Into(const unsigned char* text, int n, QString& out, int room = 0);

// The engine's case-folding comparison of two UTF-8 texts (the "tfold"
// collation): ASCII letters folded byte by byte, any other text compared as
// QString::toCaseFolded.
int DbFoldCompare(int n1, const void* p1, int n2, const void* p2);
// The folded form used by prefix searches.
QString DbFold(const QString& text);
