// The database layer on the engine benchmark's contact table (80 fields,
// 100,000 records): inserts with unique ids, a scan reading the text of every
// field, and an import between two tables of one kind. Compare with
// bench_dbengine's BM_EngineAppend and BM_EngineScan, and with the limits
// of SQLite itself here (BM_LimitInsert, BM_LimitScanText).
#include "ContactBenchTable.h"
#include "ContactSchema.h"
#include "LimitSqlite.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "platform/dbengine/DbSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A benchmark whose own step fails measures nothing: it stops.
void Must(DbResult result)
{
    if (result != kDbOk)
        std::abort();
}

constexpr int kRecords = 100000;

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// The key texts of every record, made once, as the limit's rows and the
// engine's append keys are: the inserts measure storing, not formatting.
const std::vector<QString>& KeyNames()
{
    static const std::vector<QString> names = [] {
        std::vector<QString> n(kRecords);
        for (int i = 0; i < kRecords; ++i)
            n[static_cast<std::size_t>(i)] = BenchText(1, i, 35);
        return n;
    }();
    return names;
}

void FillRecord(Record& rec, int i)
{
    const BenchPool& pool = ThePool();
    const QString& key = KeyNames()[static_cast<std::size_t>(i)];
    const int p = i % kPoolRows;
    for (std::uint16_t f = 1; f <= 80; ++f) {
        switch (kContactFields[f - 1].code[0]) {
        case 'A': Must(rec.SetString(f, f == 1 ? key : pool.text[p][f - 1])); break;
        case '$': Must(rec.SetDouble(f, pool.ints[p][f - 1] / 100.0)); break;
        case 'M':
        case 'O': break;
        case 'S':
        case 'L': Must(rec.SetShort(f, static_cast<std::int16_t>(pool.ints[p][f - 1]))); break;
        default:
            if (f != kContactUidField)
                Must(rec.SetLong(f, pool.ints[p][f - 1]));
            break;
        }
    }
}

// Never inlined, as LimitInsert: a profiler counts the inserts alone
// (callgrind --toggle-collect='*InsertAll*' or '*LimitInsert*').
[[gnu::noinline]] void InsertAll(Volume& table)
{
    Record& rec = table.GetRecord();
    Must(table.BeginTransaction());
    for (int i = 0; i < kRecords; ++i) {
        FillRecord(rec, i);
        if (rec.Insert(false) != 0)
            std::abort();
    }
    Must(table.CommitTransaction());
}

void DropTable(const QString& path)
{
    ContactBenchTable table(path);
    if (table.TableExists())
        Must(table.DeleteTable());
}

// The 100,000-record table the scan and the import read.
ContactBenchTable& BaseTable()
{
    static ContactBenchTable* table = [] {
        auto* t = new ContactBenchTable(QDir(Dir().path()).filePath(QStringLiteral("CONTACT.DB")));
        if (!t->Open())
            std::abort();
        InsertAll(*t);
        return t;
    }();
    return *table;
}

// Times the work on a new empty table of that name, dropped again (untimed)
// after every iteration.
template <typename Work>
void TimeOnEmptyTable(benchmark::State& state, const QString& name, Work work)
{
    const QString path = QDir(Dir().path()).filePath(name);
    for (auto _ : state) {
        state.PauseTiming();
        DropTable(path);
        auto table = std::make_unique<ContactBenchTable>(path);
        if (!table->Open())
            std::abort();
        state.ResumeTiming();
        work(*table);
        state.PauseTiming();
        table.reset();
        DropTable(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_VolumeInsert(benchmark::State& state)
{
    // Made before the first timed pass: the keys, and the pool of the other
    // values (which the first pass of a run made inside its timing, and which
    // a profile of that pass counted as some 1,200 instructions a row).
    (void)KeyNames();
    (void)ThePool();
    TimeOnEmptyTable(state, QStringLiteral("INSERT.DB"), [](ContactBenchTable& table) { InsertAll(table); });
}

void BM_VolumeScan(benchmark::State& state)
{
    ContactBenchTable& table = BaseTable();
    Record& rec = table.GetRecord();
    std::vector<std::uint16_t> fields;
    for (std::uint16_t f = 1; f <= table.NumFields(); ++f)
        if (!table.GetField(f)->IsBlob())
            fields.push_back(f);
    for (auto _ : state) {
        std::int64_t sum = 0;
        int n = 0;
        for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
            Must(rec.Read());
            for (std::uint16_t f : fields)
                sum += rec.GetText(f).size();
            ++n;
        }
        if (n != kRecords + 1)   // and the blank record of the open
            std::abort();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_VolumeImport(benchmark::State& state)
{
    ContactBenchTable& source = BaseTable();
    TimeOnEmptyTable(state, QStringLiteral("IMPORT.DB"), [&source](ContactBenchTable& table) {
        if (!table.Import(source, true, false))
            std::abort();
    });
}

// The limit of an insert into the same (empty) table.
void BM_LimitInsert(benchmark::State& state)
{
    const QString path = QDir(Dir().path()).filePath(QStringLiteral("LIMIT.DB"));
    const LimitRows& rows = TheLimitRows(kRecords);
    for (auto _ : state) {
        state.PauseTiming();
        DropTable(path);
        {
            ContactBenchTable table(path);
            if (!table.Open())
                std::abort();
        }
        sqlite3* db = LimitOpen(path.toStdString());
        state.ResumeTiming();
        LimitInsert(db, rows, 0, kRecords, 1);   // past the id of the open's blank record
        state.PauseTiming();
        sqlite3_close(db);
        DropTable(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The limit of the scan that shows every field as text: a UTF-16 copy of
// every text, every number formatted.
void BM_LimitScanText(benchmark::State& state)
{
    sqlite3* db = LimitOpen(BaseTable().GetName().toStdString());
    sqlite3_stmt* scan = LimitPrepare(db, "SELECT " + LimitColumns() + " FROM records" + kLimitKeyOrder);
    std::vector<std::u16string> texts(81);
    char digits[32];
    for (auto _ : state) {
        std::int64_t sum = 0;
        int n = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            for (int c = 1; c <= 80; ++c) {
                if (LimitIsBlob(c))
                    continue;
                std::u16string& text = texts[c];
                text.clear();
                const int type = sqlite3_column_type(scan, c);
                if (type == SQLITE_TEXT) {
                    const auto* p = sqlite3_column_text(scan, c);
                    const int bytes = sqlite3_column_bytes(scan, c);
                    for (int b = 0; b < bytes;) {   // the bench texts are ASCII; decode what UTF-8 brings
                        unsigned ch = p[b++];
                        if (ch >= 0x80) {
                            const int more = ch >= 0xF0 ? 3 : ch >= 0xE0 ? 2 : 1;
                            ch &= 0x3Fu >> more;
                            for (int k = 0; k < more && b < bytes; ++k)
                                ch = (ch << 6) | (p[b++] & 0x3Fu);
                        }
                        if (ch >= 0x10000) {
                            text.push_back(static_cast<char16_t>(0xD7C0 + (ch >> 10)));
                            text.push_back(static_cast<char16_t>(0xDC00 | (ch & 0x3FF)));
                        } else {
                            text.push_back(static_cast<char16_t>(ch));
                        }
                    }
                } else if (type != SQLITE_NULL) {
                    const auto [end, ec] = type == SQLITE_FLOAT
                        ? std::to_chars(digits, digits + sizeof digits, sqlite3_column_double(scan, c), std::chars_format::fixed, 2)
                        : std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(scan, c));
                    (void)ec;
                    text.assign(digits, end);
                }
                sum += static_cast<std::int64_t>(text.size());
            }
            ++n;
        }
        sqlite3_reset(scan);
        if (n != kRecords + 1)   // and the blank record of the open
            std::abort();
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(scan);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// An insert pass (100,000 rows) lasts over a second, long enough to meet
// both of a shared machine's speed modes, so a repetition of the insert and
// of its limit is one pass (it was the mean of three, as the engine's appends
// were): the least of many single passes is each side's undisturbed cost.
BENCHMARK(BM_VolumeInsert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VolumeScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VolumeImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LimitInsert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LimitScanText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Settings and directories of a throw-away home, never the user's.
    qputenv("XDG_CONFIG_HOME", QDir(Dir().path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(Dir().path()).filePath(QStringLiteral("data")).toUtf8());
    if (!OpenDatabaseWith(DbEngineOptions(), Dir().path()))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseDatabase();
    return 0;
}
