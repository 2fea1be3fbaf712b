#include "platform/dbengine/DbSqlite.h"

#include "platform/dbengine/DbUtf8Encode.h"
#include "platform/dbengine/DbWaitDeadline.h"
#include <QStringDecoder>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <string>

DbStatement& DbStatement::operator=(DbStatement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = other.m_stmt;
        m_texts = std::move(other.m_texts);
        other.m_stmt = nullptr;
    }
    return *this;
}

void DbStatement::Reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void DbStatement::GrowText(int i, qsizetype units)
{
    // Sized once for every parameter: a short text lives inside its string,
    // so the strings must never move while bound.
    if (m_texts.size() <= static_cast<std::size_t>(i))
        m_texts.resize(static_cast<std::size_t>(std::max(i, sqlite3_bind_parameter_count(m_stmt))) + 1);
    std::string& utf8 = m_texts[static_cast<std::size_t>(i)];
    if (utf8.size() < static_cast<std::size_t>(units) * 3)
        utf8.resize(static_cast<std::size_t>(units) * 3);
}

void DbStatement::BindText(int i, const QString& v)
{
    if (i < 1)
        return;
    char* const begin = TextRoom(i, v.size());
    BindStaticText(i, begin, static_cast<int>(DbEncodeUtf8(v, begin) - begin));
}

void DbStatement::BindBlob(int i, const QByteArray& v)
{
    if (v.isEmpty())
        sqlite3_bind_null(m_stmt, i);
    else
        sqlite3_bind_blob(m_stmt, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

QString DbStatement::ColumnText(int i) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i));
}

void DbStatement::ColumnTextInto(int i, QString& out) const
{
    const auto* text = sqlite3_column_text(m_stmt, i);
    DbUtf8Into(text, sqlite3_column_bytes(m_stmt, i), out);
}

QByteArray DbStatement::ColumnBlob(int i) const
{
    const void* data = sqlite3_column_blob(m_stmt, i);
    const int n = sqlite3_column_bytes(m_stmt, i);
    return data && n > 0 ? QByteArray(static_cast<const char*>(data), n) : QByteArray();
}

namespace {

// Widens the bytes to UTF-16 units while they are ASCII; false at the first
// chunk holding a byte beyond it (out is then partly written).
[[gnu::always_inline]] inline bool WidenAscii(const unsigned char* in, int n, char16_t* out)
{
    int k = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, then eight; a rest of fewer again as the last
    // eight, overlapping what is done. Never a byte outside the text.
    const __m128i zero = _mm_setzero_si128();
    for (; k + 16 <= n; k += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        if (_mm_movemask_epi8(b) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), _mm_unpackhi_epi8(b, zero));
    }
    const auto eight = [&](int at) {
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at));
        if (_mm_movemask_epi8(b) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(b, zero));
        return true;
    };
    if (n - k >= 8) {
        if (!eight(k))
            return false;
        k += 8;
    }
    if (k < n && n >= 8)
        return eight(n - 8);
#endif
    unsigned char high = 0;
    for (; k < n; ++k) {
        high |= in[k];
        out[k] = in[k];
    }
    return (high & 0x80) == 0;
}

}   // namespace

// The ways of DbUtf8Into that are not an ASCII text into a string of its
// own, apart, so that the common way keeps a small frame.
[[gnu::noinline]] static void Utf8IntoBlank(QString& out)
{
    if (out.isDetached())
        out.resize(0);   // the storage stays for the next text
    else
        out = QString();
}

[[gnu::noinline]] static void Utf8IntoOwn(const unsigned char* text, int n, QString& out);

// A string of its own for the text (the caller's shared one, or none yet):
// ASCII widened straight into it, anything else decoded over it.
[[gnu::noinline]] static void Utf8IntoNew(const unsigned char* text, int n, QString& out)
{
    QString fresh(n, Qt::Uninitialized);
    if (!WidenAscii(text, n, fresh.data_ptr().data()))
        Utf8IntoOwn(text, n, fresh);
    out.swap(fresh);
}

[[gnu::noinline]] static void Utf8IntoOwn(const unsigned char* text, int n, QString& out)
{
    // Stateless and dropping a leading byte-order mark, as fromUtf8 does;
    // the storage as large as the decoder asks for, whatever the bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    if (const qsizetype space = decoder.requiredSpace(n); out.size() < space)
        out.resize(space);
    const QChar* const end = decoder.appendToBuffer(out.data(), QByteArrayView(text, n));
    out.truncate(end - out.constData());
}

// A text longer than its string's storage: the storage grown to the room
// asked for (else as Qt grows it, with room to spare), then written as any
// other.
[[gnu::noinline]] static void Utf8IntoGrown(const unsigned char* text, int n, QString& out, int room)
{
    if (room > n)
        out.reserve(room);
    out.resize(n);
    if (!WidenAscii(text, n, out.data_ptr().data()))
        Utf8IntoOwn(text, n, out);
}

void DbUtf8Into(const unsigned char* text, int n, QString& out, int room)
{
    if (!text || n <= 0)
        return Utf8IntoBlank(out);
    if (!out.isDetached())
        return Utf8IntoNew(text, n, out);
    // A UTF-8 text never has more UTF-16 units than bytes. ASCII is widened
    // straight into the storage; a text with any byte beyond it is decoded
    // over the same storage. Within the storage after the text's start the
    // count is set in place, as resize sets it (with the terminator after
    // it): resize is a call into Qt, and most texts of a column differ in
    // length from the one before them. Detached above, so the storage is the
    // string's own: written without data()'s second look at the count.
    QArrayDataPointer<char16_t>& d = out.data_ptr();
    if (d.size != n) {
        if (n > out.capacity() - d.freeSpaceAtBegin())
            return Utf8IntoGrown(text, n, out, room);
        d.size = n;
        d.data()[n] = u'\0';
    }
    if (!WidenAscii(text, n, d.data()))
        Utf8IntoOwn(text, n, out);
}

DbConnection::~DbConnection()
{
    Close();
}

DbConnection::DbConnection(DbConnection&& other) noexcept
    : m_db(other.m_db), m_lastCode(other.m_lastCode), m_dataVersion(other.m_dataVersion),
      m_pagerVersion(other.m_pagerVersion), m_cache(std::move(other.m_cache)), m_parked(std::move(other.m_parked))
{
    other.m_db = nullptr;
    other.m_dataVersion = -1;
    other.m_cache.clear();
    other.m_parked.clear();
}

DbConnection& DbConnection::operator=(DbConnection&& other) noexcept
{
    if (this != &other) {
        Close();
        m_db = other.m_db;
        m_lastCode = other.m_lastCode;
        m_dataVersion = other.m_dataVersion;
        m_pagerVersion = other.m_pagerVersion;
        m_cache = std::move(other.m_cache);
        m_parked = std::move(other.m_parked);
        other.m_db = nullptr;
        other.m_dataVersion = -1;
        other.m_cache.clear();
        other.m_parked.clear();
    }
    return *this;
}

namespace {

int FoldCollation(void*, int n1, const void* p1, int n2, const void* p2)
{
    return DbFoldCompare(n1, p1, n2, p2);
}

// tfold(x): the text case-folded as DbFold folds it (ASCII byte by byte), so
// that searches compare as the case-insensitive indexes do. A memo's
// terminating zero is left off; NULL stays NULL.
void FoldFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    int n = sqlite3_value_bytes(argv[0]);
    while (n > 0 && text[n - 1] == '\0')
        --n;
    bool bAscii = true;
    for (int i = 0; i < n && bAscii; ++i)
        bAscii = static_cast<unsigned char>(text[i]) < 0x80;
    if (bAscii) {
        thread_local std::string folded;
        folded.assign(text, static_cast<std::size_t>(n));
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        sqlite3_result_text(context, folded.data(), n, SQLITE_TRANSIENT);
        return;
    }
    const QByteArray utf8 = QString::fromUtf8(text, n).toCaseFolded().toUtf8();
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// twide(x): 1 when the text has a byte beyond ASCII, else 0 (NULL too). A
// folded search asks it of every row its LIKE did not match, so it reads the
// bytes in place, eight at a time.
void WideFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto* text = static_cast<const unsigned char*>(sqlite3_value_blob(argv[0]));
    const std::size_t n = text ? static_cast<std::size_t>(sqlite3_value_bytes(argv[0])) : 0;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        if (word & kHighBits) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    for (; i < n; ++i) {
        if (text[i] >= 0x80) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

// SQLite's busy handler: waits on the call's one deadline with the byte locks.
int BusyPause(void* wait, int attempt)
{
    return static_cast<DbWaitDeadline*>(wait)->Pause(attempt) ? 1 : 0;
}

}   // namespace

int DbConnection::Open(const QString& path, bool readOnly, bool create, DbWaitDeadline* wait)
{
    Close();
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    const QByteArray utf8 = path.toUtf8();
    m_lastCode = sqlite3_open_v2(utf8.constData(), &m_db, flags, nullptr);
    if (m_lastCode != SQLITE_OK) {
        if (!m_db)
            m_lastCode = SQLITE_NOMEM;
        return m_lastCode;
    }
    sqlite3_extended_result_codes(m_db, 0);
    if (wait)
        sqlite3_busy_handler(m_db, BusyPause, wait);
    // A file from elsewhere may carry triggers or views: none of its schema
    // may call functions with side effects, and the schema cannot be written
    // through ordinary statements.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    m_lastCode = sqlite3_create_collation(m_db, "tfold", SQLITE_UTF8, nullptr, FoldCollation);
    if (m_lastCode != SQLITE_OK)
        return m_lastCode;
    m_lastCode = sqlite3_create_function(m_db, "tfold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                         nullptr, FoldFunction, nullptr, nullptr);
    if (m_lastCode != SQLITE_OK)
        return m_lastCode;
    m_lastCode = sqlite3_create_function(m_db, "twide", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                         nullptr, WideFunction, nullptr, nullptr);
    return m_lastCode;
}

void DbConnection::Close()
{
    m_cache.clear();
    m_parked.clear();
    m_dataVersion = -1;
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool DbConnection::PagerVersion(unsigned& count) const
{
    // No schema name: the main database.
    return m_db && sqlite3_file_control(m_db, nullptr, SQLITE_FCNTL_DATA_VERSION, &count) == SQLITE_OK;
}

void DbConnection::NoteDataVersion(std::int64_t version)
{
    // Read after the pragma's statement, before any other read transaction
    // could move the count: both are of the same read.
    unsigned count = 0;
    if (version < 0 || !PagerVersion(count)) {
        m_dataVersion = -1;
        return;
    }
    m_dataVersion = version;
    m_pagerVersion = count;
}

bool DbConnection::KnownDataVersion(std::int64_t& version) const
{
    // The pragma answers the pager's count plus this connection's own
    // commits taken off; each such commit moves the pager's count as well.
    unsigned count = 0;
    if (m_dataVersion < 0 || !PagerVersion(count) || count != m_pagerVersion)
        return false;
    version = m_dataVersion;
    return true;
}

void DbConnection::SetWait(DbWaitDeadline* wait)
{
    if (m_db)
        sqlite3_busy_handler(m_db, wait ? BusyPause : nullptr, wait);
}

void DbConnection::ResetStatements()
{
    if (!m_db)
        return;
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(m_db, nullptr); stmt; stmt = sqlite3_next_stmt(m_db, stmt))
        if (sqlite3_stmt_busy(stmt))
            sqlite3_reset(stmt);
}

int DbConnection::Exec(const char* sql)
{
    m_lastCode = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    return m_lastCode;
}

int DbConnection::Prepare(const std::string& sql, DbStatement& stmt)
{
    sqlite3_stmt* raw = nullptr;
    m_lastCode = sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                    &raw, nullptr);
    stmt = DbStatement(raw);
    return m_lastCode;
}

DbStatement* DbConnection::Cached(const std::string& sql)
{
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) {
        it->second->Reset();
        return it->second.get();
    }
    auto stmt = std::make_unique<DbStatement>();
    if (Prepare(sql, *stmt) != SQLITE_OK)
        return nullptr;
    DbStatement* result = stmt.get();
    m_cache.emplace(sql, std::move(stmt));
    return result;
}

void DbConnection::Park(const std::string& sql, DbStatement stmt)
{
    if (!stmt || !m_db)
        return;
    sqlite3_reset(stmt.get());
    m_parked.insert_or_assign(sql, std::move(stmt));
}

DbStatement DbConnection::Unpark(const std::string& sql)
{
    auto it = m_parked.find(sql);
    if (it == m_parked.end())
        return DbStatement();
    DbStatement stmt = std::move(it->second);
    m_parked.erase(it);
    return stmt;
}

QString DbConnection::LastMessage() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromLatin1(sqlite3_errstr(m_lastCode));
}

// The order of the two UTF-8 texts once each is case-folded whole.
static int CompareFoldedTexts(const unsigned char* a, int n1, const unsigned char* b, int n2)
{
    const QString fa = QString::fromUtf8(reinterpret_cast<const char*>(a), n1).toCaseFolded();
    const QString fb = QString::fromUtf8(reinterpret_cast<const char*>(b), n2).toCaseFolded();
    const int c = fa.compare(fb, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int DbFoldCompare(int n1, const void* p1, int n2, const void* p2)
{
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    const int n = std::min(n1, n2);
    for (int i = 0; i < n; ++i) {
        unsigned char ca = a[i];
        unsigned char cb = b[i];
        if (ca >= 0x80 || cb >= 0x80) {
            // Beyond ASCII: fold the whole texts. For ASCII the fast path
            // above gives the same order, so the two ways never disagree.
            return CompareFoldedTexts(a, n1, b, n2);
        }
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca + 32);
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb + 32);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (n1 != n2) {
        // One text is a prefix of the other in ASCII; the rest may hold
        // letters that fold to nothing shorter, so compare the folded forms.
        const unsigned char* longer = n1 > n2 ? a : b;
        const int longerSize = std::max(n1, n2);
        for (int i = n; i < longerSize; ++i) {
            if (longer[i] >= 0x80)
                return CompareFoldedTexts(a, n1, b, n2);
        }
        return n1 < n2 ? -1 : 1;
    }
    return 0;
}

QString DbFold(const QString& text)
{
    return text.toCaseFolded();
}
