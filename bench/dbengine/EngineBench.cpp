// The table engine beside the same work done with raw SQLite prepared
// statements, on the contact table's 80 fields and 100,000 records:
// appends in one transaction, a scan in key order reading every field,
// random row numbers, key searches, and opening a table to show its first page.
// The BM_Sqlite* programs are written the way the engine is (Qt texts, copied
// binds); the BM_Limit* ones are what SQLite itself can do (LimitSqlite.h),
// the baselines the engine is held against.
#include "ContactRecordSum.h"
#include "ContactSchema.h"
#include "LimitSqlite.h"
#include "platform/dbengine/DbEngine.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A benchmark whose own step fails measures nothing: it stops.
void Must(DbResult result)
{
    if (result != kDbOk)
        std::abort();
}

// One pass of a reading benchmark, never inlined, so that a profiler can
// count passes alone (callgrind --toggle-collect='*OnePass*').
template <class Pass>
[[gnu::noinline]] std::int64_t OnePass(const Pass& pass)
{
    return pass();
}

constexpr int kRecords = 100000;
constexpr int kLookups = 10000;

QString KeyName(int i) { return BenchText(1, i, 35); }

std::vector<DbFieldDesc> ContactDescs()
{
    std::vector<DbFieldDesc> fields;
    for (const BenchField& f : kContactFields) {
        DbFieldDesc d;
        d.number = static_cast<std::uint16_t>(fields.size() + 1);
        d.name = QString::fromLatin1(f.name);
        DbFieldDescFromCode(QString::fromLatin1(f.code), d);
        fields.push_back(d);
    }
    return fields;
}

DbEngine& Engine()
{
    static DbEngine engine;
    static bool started = (static_cast<void>(engine.Start()), true);
    (void)started;
    return engine;
}

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

void CreateContactTable(const QString& path)
{
    DbEngine& e = Engine();
    (void)e.DeleteTable(path);
    (void)e.CreateTable(path, ContactDescs());
    DbIndexDesc primary;
    primary.primary = true;
    primary.fields = {1, 2, 3};
    (void)e.AddIndex(path, primary);
    DbIndexDesc uid;
    uid.fields = {kContactUidField};
    (void)e.AddIndex(path, uid);
}

// The key texts of every record, made once, as the limit's are: the appends
// measure storing, not formatting.
const std::vector<QString>& KeyNames()
{
    static const std::vector<QString> names = [] {
        std::vector<QString> n(kRecords);
        for (int i = 0; i < kRecords; ++i)
            n[static_cast<std::size_t>(i)] = KeyName(i);
        return n;
    }();
    return names;
}

void FillRecord(DbRecord& r, int i)
{
    const BenchPool& pool = ThePool();
    const QString& key = KeyNames()[static_cast<std::size_t>(i)];
    const int p = i % kPoolRows;
    for (int f = 1; f <= 80; ++f) {
        const char code = kContactFields[f - 1].code[0];
        switch (code) {
        case 'A': Must(r.PutString(static_cast<std::uint16_t>(f), f == 1 ? key : pool.text[p][f - 1])); break;
        case '$': Must(r.PutDouble(static_cast<std::uint16_t>(f), pool.ints[p][f - 1] / 100.0)); break;
        case 'M':
        case 'O': break;
        default: Must(r.PutInt(static_cast<std::uint16_t>(f), f == 3 ? i + 1 : pool.ints[p][f - 1])); break;
        }
    }
}

// Never inlined, as LimitInsert: a profiler counts the appends alone
// (callgrind --toggle-collect='*AppendAll*' or '*LimitInsert*').
[[gnu::noinline]] void AppendAll(DbCursor& cursor)
{
    DbRecord r;
    cursor.InitRecord(r);
    (void)cursor.BeginTransaction();
    for (int i = 0; i < kRecords; ++i) {
        FillRecord(r, i);
        if (cursor.Append(r) != kDbOk)
            std::abort();
    }
    (void)cursor.CommitTransaction();
}

// The 100,000-record table the reading benchmarks share.
const QString& BaseTable()
{
    static const QString path = [] {
        const QString p = QDir(Dir().path()).filePath(QStringLiteral("CONTACT.DB"));
        CreateContactTable(p);
        std::unique_ptr<DbCursor> cursor;
        (void)Engine().OpenTable(p, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor);
        AppendAll(*cursor);
        return p;
    }();
    return path;
}

sqlite3* OpenRaw(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    return db;
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        std::abort();
    return stmt;
}

std::string AllColumns()
{
    std::string cols;
    for (int f = 1; f <= 80; ++f)
        cols += (f > 1 ? ", f" : "f") + std::to_string(f);
    return cols;
}

// The same for a raw statement's row.
std::int64_t ConsumeRow(sqlite3_stmt* stmt)
{
    std::int64_t sum = 0;
    for (int c = 0; c < 80; ++c) {
        switch (kContactFields[c].code[0]) {
        case 'A': {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                break;
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            sum += QString::fromUtf8(t, sqlite3_column_bytes(stmt, c)).size();
            break;
        }
        case '$': sum += static_cast<std::int64_t>(sqlite3_column_double(stmt, c)); break;
        case 'M':
        case 'O': sum += sqlite3_column_bytes(stmt, c) == 0; break;
        default: sum += sqlite3_column_int(stmt, c); break;
        }
    }
    return sum;
}

void BM_EngineAppend(benchmark::State& state)
{
    const QString path = QDir(Dir().path()).filePath(QStringLiteral("APPEND.DB"));
    // Made before the first timed pass: the keys and the pool of the other
    // values (the pool was made inside the first pass's timing before).
    (void)KeyNames();
    (void)ThePool();
    for (auto _ : state) {
        state.PauseTiming();
        CreateContactTable(path);
        std::unique_ptr<DbCursor> cursor;
        (void)Engine().OpenTable(path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor);
        state.ResumeTiming();
        AppendAll(*cursor);
        state.PauseTiming();
        cursor.reset();
        (void)Engine().DeleteTable(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_SqliteInsert(benchmark::State& state)
{
    const QString path = QDir(Dir().path()).filePath(QStringLiteral("RAW.DB"));
    const BenchPool& pool = ThePool();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        sqlite3* db = OpenRaw(path);
        const std::string create = "CREATE TABLE records(" + AllColumns() + ");"
                                   "CREATE UNIQUE INDEX idx_0 ON records(f1, f2, f3);"
                                   "CREATE INDEX idx_3 ON records(f3, f1, f2);";
        sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        std::string sql = "INSERT INTO records VALUES(?";
        for (int f = 2; f <= 80; ++f)
            sql += ", ?";
        sql += ")";
        sqlite3_stmt* insert = Prepare(db, sql);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRecords; ++i) {
            const int p = i % kPoolRows;
            for (int f = 1; f <= 80; ++f) {
                switch (kContactFields[f - 1].code[0]) {
                case 'A': {
                    const QString& text = f == 1 ? KeyNames()[static_cast<std::size_t>(i)] : pool.text[p][f - 1];
                    if (text.isEmpty()) {
                        sqlite3_bind_null(insert, f);
                    } else {
                        const QByteArray utf8 = text.toUtf8();
                        sqlite3_bind_text(insert, f, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
                    }
                    break;
                }
                case '$': sqlite3_bind_double(insert, f, pool.ints[p][f - 1] / 100.0); break;
                case 'M':
                case 'O': sqlite3_bind_null(insert, f); break;
                default: sqlite3_bind_int(insert, f, f == 3 ? i + 1 : pool.ints[p][f - 1]); break;
                }
            }
            if (sqlite3_step(insert) != SQLITE_DONE)
                std::abort();
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_finalize(insert);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_EngineScan(benchmark::State& state)
{
    std::unique_ptr<DbCursor> cursor;
    (void)Engine().OpenTable(BaseTable(), 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor);
    DbRecord r;
    cursor->InitRecord(r);
    const auto pass = [&] {
        std::int64_t sum = 0;
        int n = 0;
        (void)cursor->BeforeFirst();
        while (cursor->Next() == kDbOk) {
            (void)cursor->Read(&r);
            sum += ConsumeRecord<TextRead::View>(r);
            ++n;
        }
        if (n != kRecords)
            std::abort();
        return sum;
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(OnePass(pass));
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_SqliteScan(benchmark::State& state)
{
    sqlite3* db = OpenRaw(BaseTable());
    sqlite3_stmt* scan = Prepare(db, "SELECT " + AllColumns() + " FROM records ORDER BY f1, f2, f3");
    for (auto _ : state) {
        std::int64_t sum = 0;
        while (sqlite3_step(scan) == SQLITE_ROW)
            sum += ConsumeRow(scan);
        sqlite3_reset(scan);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(scan);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

std::vector<int> RandomNumbers(int count, int max)
{
    std::mt19937 gen(42);
    std::uniform_int_distribution<int> dist(1, max);
    std::vector<int> numbers(count);
    for (int& n : numbers)
        n = dist(gen);
    return numbers;
}

void BM_EngineGoToSeqNo(benchmark::State& state)
{
    std::unique_ptr<DbCursor> cursor;
    (void)Engine().OpenTable(BaseTable(), 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor);
    DbRecord r;
    cursor->InitRecord(r);
    const std::vector<int> numbers = RandomNumbers(kLookups, kRecords);
    const auto pass = [&] {
        std::int64_t sum = 0;
        for (int n : numbers) {
            if (cursor->GoToSeqNo(n) != kDbOk || cursor->Read(&r) != kDbOk)
                std::abort();
            sum += ConsumeRecord<TextRead::View>(r);
        }
        return sum;
    };
    benchmark::DoNotOptimize(OnePass(pass));   // the whole order read, the page cache filled
    for (auto _ : state)
        benchmark::DoNotOptimize(OnePass(pass));
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_SqliteRowidRead(benchmark::State& state)
{
    sqlite3* db = OpenRaw(BaseTable());
    sqlite3_stmt* read = Prepare(db, "SELECT " + AllColumns() + " FROM records WHERE rowid = ?");
    const std::vector<int> numbers = RandomNumbers(kLookups, kRecords);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int n : numbers) {
            sqlite3_bind_int64(read, 1, n);
            if (sqlite3_step(read) != SQLITE_ROW)
                std::abort();
            sum += ConsumeRow(read);
            sqlite3_reset(read);
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kLookups);
}

// The key lookups of engine and limit make the same system calls (two page
// reads from the system's cache and two locks of the log's index a lookup)
// on page caches of the same size, both filled by a pass before the clock;
// what moves their times from run to run is the machine (a process of its
// own swings by half on a machine full of builds), not the order they run
// in. Compare their instructions (callgrind) before their times.
void BM_EngineSeekKey(benchmark::State& state)
{
    std::unique_ptr<DbCursor> cursor;
    (void)Engine().OpenTable(BaseTable(), 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor);
    DbRecord key, r;
    cursor->InitRecord(key);
    cursor->InitRecord(r);
    const std::vector<int> numbers = RandomNumbers(kLookups, kRecords);
    // The key texts made beforehand, as the limit's are.
    std::vector<QString> names(kRecords);
    for (int n : numbers)
        names[n - 1] = KeyName(n - 1);
    const auto pass = [&] {
        std::int64_t sum = 0;
        for (int n : numbers) {
            const int i = n - 1;
            Must(key.PutString(1, names[i]));
            Must(key.PutString(2, ThePool().text[i % kPoolRows][1]));
            Must(key.PutInt(3, i + 1));
            if (cursor->SetToKey(DbSearchCond::Equal, 3, key) != kDbOk || cursor->Next() != kDbOk
                || cursor->Read(&r) != kDbOk)
                std::abort();
            sum += ConsumeRecord<TextRead::View>(r);
        }
        return sum;
    };
    benchmark::DoNotOptimize(OnePass(pass));   // the page cache filled, as the limit's
    for (auto _ : state)
        benchmark::DoNotOptimize(OnePass(pass));
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_SqliteIndexedLookup(benchmark::State& state)
{
    sqlite3* db = OpenRaw(BaseTable());
    sqlite3_stmt* find = Prepare(db, "SELECT " + AllColumns() + " FROM records WHERE f1 = ? AND f2 IS ? AND f3 = ?");
    const std::vector<int> numbers = RandomNumbers(kLookups, kRecords);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int n : numbers) {
            const int i = n - 1;
            const QByteArray last = KeyName(i).toUtf8();
            const QByteArray first = ThePool().text[i % kPoolRows][1].toUtf8();
            sqlite3_bind_text(find, 1, last.constData(), static_cast<int>(last.size()), SQLITE_TRANSIENT);
            if (first.isEmpty())
                sqlite3_bind_null(find, 2);
            else
                sqlite3_bind_text(find, 2, first.constData(), static_cast<int>(first.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(find, 3, i + 1);
            if (sqlite3_step(find) != SQLITE_ROW)
                std::abort();
            sum += ConsumeRow(find);
            sqlite3_reset(find);
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(find);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kLookups);
}


// --- The limits: plain C on the same tables -----------------------------------

void BM_LimitInsert(benchmark::State& state)
{
    const QString path = QDir(Dir().path()).filePath(QStringLiteral("LIMIT.DB"));
    const LimitRows& rows = TheLimitRows(kRecords);
    for (auto _ : state) {
        state.PauseTiming();
        CreateContactTable(path);
        sqlite3* db = LimitOpen(path.toStdString());
        state.ResumeTiming();
        LimitInsert(db, rows, 0, kRecords);
        state.PauseTiming();
        sqlite3_close(db);
        (void)Engine().DeleteTable(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_LimitScan(benchmark::State& state)
{
    sqlite3* db = LimitOpen(BaseTable().toStdString());
    sqlite3_stmt* scan = LimitPrepare(db, "SELECT " + LimitColumns() + " FROM records" + kLimitKeyOrder);
    LimitRowBuffer buffer;
    const auto pass = [&] {
        std::int64_t sum = 0;
        int n = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            sum += LimitConsumeRow(scan, buffer);
            ++n;
        }
        sqlite3_reset(scan);
        if (n != kRecords)
            std::abort();
        return sum;
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(OnePass(pass));
    sqlite3_finalize(scan);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_LimitRowidRead(benchmark::State& state)
{
    sqlite3* db = LimitOpen(BaseTable().toStdString());
    sqlite3_stmt* read = LimitPrepare(db, "SELECT " + LimitColumns() + " FROM records WHERE rowid = ?");
    const std::vector<int> numbers = RandomNumbers(kLookups, kRecords);
    LimitRowBuffer buffer;
    const auto pass = [&] {
        std::int64_t sum = 0;
        for (int n : numbers) {
            sqlite3_bind_int64(read, 1, n);
            if (sqlite3_step(read) != SQLITE_ROW)
                std::abort();
            sum += LimitConsumeRow(read, buffer);
            sqlite3_reset(read);
        }
        return sum;
    };
    benchmark::DoNotOptimize(OnePass(pass));   // the page cache filled, as the engine's
    for (auto _ : state)
        benchmark::DoNotOptimize(OnePass(pass));
    sqlite3_finalize(read);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_LimitIndexedLookup(benchmark::State& state)
{
    sqlite3* db = LimitOpen(BaseTable().toStdString());
    sqlite3_stmt* find = LimitPrepare(db, "SELECT " + LimitColumns() + " FROM records WHERE f1 = ? AND f2 IS ? AND f3 = ?"
                                          + kLimitKeyOrder + " LIMIT 1");
    const LimitRows& rows = TheLimitRows(kRecords);
    const std::vector<int> numbers = RandomNumbers(kLookups, kRecords);
    LimitRowBuffer buffer;
    const auto pass = [&] {
        std::int64_t sum = 0;
        for (int n : numbers) {
            const int i = n - 1;
            const std::string& last = rows.keys[i];
            const std::string& first = rows.text[i % kPoolRows][1];
            sqlite3_bind_text(find, 1, last.data(), static_cast<int>(last.size()), SQLITE_STATIC);
            if (first.empty())
                sqlite3_bind_null(find, 2);
            else
                sqlite3_bind_text(find, 2, first.data(), static_cast<int>(first.size()), SQLITE_STATIC);
            sqlite3_bind_int(find, 3, i + 1);
            if (sqlite3_step(find) != SQLITE_ROW)
                std::abort();
            sum += LimitConsumeRow(find, buffer);
            sqlite3_reset(find);
        }
        return sum;
    };
    benchmark::DoNotOptimize(OnePass(pass));   // the page cache filled, as the engine's
    for (auto _ : state)
        benchmark::DoNotOptimize(OnePass(pass));
    sqlite3_finalize(find);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kLookups);
}

// --- Opening a table to show its first page ----------------------------------
// The count and the first 50 records in key order, every field read. The
// engine's reopen takes a connection its pool kept idle; its cold open makes
// a new one. Each stands beside a limit that does the same: a connection kept
// open with its statements prepared, or one opened for the page and closed
// after it; both read the count the engine stores (a row of its catalog), as
// the engine does, rather than counting the rows.

constexpr int kPageRows = 50;

const char* const kStoredCountSql = "SELECT value FROM catalog_info WHERE key = 'record_count'";

// The statements of a limit's first page on a connection.
struct LimitPage {
    sqlite3_stmt* begin;
    sqlite3_stmt* commit;
    sqlite3_stmt* count;
    sqlite3_stmt* page;
    explicit LimitPage(sqlite3* db)
        : begin(LimitPrepare(db, "BEGIN")),
          commit(LimitPrepare(db, "COMMIT")),
          count(LimitPrepare(db, kStoredCountSql)),
          page(LimitPrepare(db, "SELECT " + LimitColumns() + " FROM records" + kLimitKeyOrder + " LIMIT "
                                    + std::to_string(kPageRows)))
    {
    }
    ~LimitPage()
    {
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        sqlite3_finalize(count);
        sqlite3_finalize(page);
    }
    LimitPage(const LimitPage&) = delete;
    LimitPage& operator=(const LimitPage&) = delete;
    // The count and the page in one read transaction.
    std::int64_t Read(LimitRowBuffer& buffer)
    {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        if (sqlite3_step(count) != SQLITE_ROW)
            std::abort();
        std::int64_t sum = sqlite3_column_int64(count, 0);
        sqlite3_reset(count);
        int rows = 0;
        while (sqlite3_step(page) == SQLITE_ROW) {
            sum += LimitConsumeRow(page, buffer);
            ++rows;
        }
        sqlite3_reset(page);
        sqlite3_step(commit);
        sqlite3_reset(commit);
        if (rows != kPageRows)
            std::abort();
        return sum;
    }
};

void LimitColdFirstPage(benchmark::State& state, const std::string& path)
{
    LimitRowBuffer buffer;
    const auto pass = [&] {
        sqlite3* db = LimitOpen(path);
        std::int64_t sum = 0;
        {
            LimitPage page(db);
            sum = page.Read(buffer);
        }
        sqlite3_close(db);
        return sum;
    };
    benchmark::DoNotOptimize(pass());   // the file's pages in the system's cache, as the engine's
    for (auto _ : state)
        benchmark::DoNotOptimize(OnePass(pass));
}

void LimitWarmFirstPage(benchmark::State& state, const std::string& path)
{
    sqlite3* db = LimitOpen(path);
    LimitRowBuffer buffer;
    {
        LimitPage page(db);
        const auto pass = [&] { return page.Read(buffer); };
        benchmark::DoNotOptimize(pass());   // its pages cached, as the engine's reopen finds them
        for (auto _ : state)
            benchmark::DoNotOptimize(OnePass(pass));
    }
    sqlite3_close(db);
}

std::int64_t EngineFirstPage(DbEngine& engine, const QString& path)
{
    std::unique_ptr<DbCursor> cursor;
    if (engine.OpenTable(path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor) != kDbOk)
        std::abort();
    return ReadFirstScreen<TextRead::View>(*cursor, kPageRows);
}

// Through the pool of the benchmarks' engine: every open after the first
// takes the connection the last close left idle.
void EngineReopenFirstPage(benchmark::State& state, const QString& path)
{
    const auto pass = [&] { return EngineFirstPage(Engine(), path); };
    benchmark::DoNotOptimize(EngineFirstPage(Engine(), path));
    for (auto _ : state)
        benchmark::DoNotOptimize(OnePass(pass));
}

// A started engine of its own per open, stopped after the close (which
// closes the connection): nothing is kept from one open to the next but the
// catalog the process keeps for a table whose file is unchanged. The first
// open in a process reads and checks it; it runs once before the clock, so
// that every timed open is alike (and a profiler counts one of them).
void EngineColdFirstPage(benchmark::State& state, const QString& path)
{
    // The open, the page and the close: the stop closes the connection.
    const auto pass = [&](DbEngine& engine) {
        const std::int64_t sum = EngineFirstPage(engine, path);
        (void)engine.Stop();
        return sum;
    };
    {
        DbEngine first;
        Must(first.Start());
        benchmark::DoNotOptimize(pass(first));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<DbEngine>();
        Must(engine->Start());
        state.ResumeTiming();
        benchmark::DoNotOptimize(OnePass([&] { return pass(*engine); }));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_EngineReopenFirstPage(benchmark::State& state) { EngineReopenFirstPage(state, BaseTable()); }
void BM_LimitWarmFirstPage(benchmark::State& state) { LimitWarmFirstPage(state, BaseTable().toStdString()); }
void BM_EngineOpenFirstPage(benchmark::State& state) { EngineColdFirstPage(state, BaseTable()); }
void BM_LimitColdFirstPage(benchmark::State& state) { LimitColdFirstPage(state, BaseTable().toStdString()); }

constexpr int kMillion = 1000000;

// A table of a million records, made once per run (through SQLite, untimed).
const QString& MillionTable()
{
    static const QString path = [] {
        const QString p = QDir(Dir().path()).filePath(QStringLiteral("MILLION.DB"));
        CreateContactTable(p);
        sqlite3* db = LimitOpen(p.toStdString());
        LimitInsert(db, TheLimitRows(kMillion), 0, kMillion);
        sqlite3_close(db);
        return p;
    }();
    return path;
}

void BM_EngineOpenFirstPage1M(benchmark::State& state) { EngineColdFirstPage(state, MillionTable()); }
void BM_LimitColdFirstPage1M(benchmark::State& state) { LimitColdFirstPage(state, MillionTable().toStdString()); }

}   // namespace

// Each figure beside its limit, one after the other, so that a machine whose
// load changes over the run moves both alike. An append pass (100,000 rows)
// lasts over a second, long enough to meet both of a shared machine's speed
// modes, so a repetition is one pass (it was the mean of three): the least
// of many single passes is each side's undisturbed cost.
BENCHMARK(BM_EngineAppend)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LimitInsert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SqliteInsert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EngineScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineGoToSeqNo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitRowidRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteRowidRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSeekKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitIndexedLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteIndexedLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineReopenFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitWarmFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOpenFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitColdFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOpenFirstPage1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitColdFirstPage1M)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
