// Find, filters and global update over a table of 100,000 records, each
// figure beside the same work done directly:
//   BM_FindContains       the grid's Find of a text contained in one field  | BM_SqliteContainsQuery
//                         (one row near the end; under 200 ms)                (the same query on sqlite3)
//   BM_FilterFirstScreen  a filter of two expressions put on the table and  | BM_SqliteFilterQuery
//                         the grid's first screen shown                       (the query, then 40 rows read)
//   BM_GlobalUpdate10k    the grid's Global Update of 10,000 selected rows  | BM_EngineUpdate10k
//                                                                             (the engine, one transaction)
//   BM_GlobalUpdateKey10k the same of the key field Name: the rows move     | BM_EngineUpdate10k
//                         as they are written (within 2x of the engine)
#include "browser/base/BrowserSettings.h"
#include "browser/layout/Layout.h"
#include "browser/view/TableGrid.h"
#include "db/TableSchema.h"
#include "db/Volume.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbSession.h"
#include "util/ProfileBackend.h"

#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

// Times the grid's find, filter and bulk update against direct work on the same table file. The
// file is filled once per process by MakeTable, which OpenGrid, RawDb and BM_EngineUpdate10k each
// call before they open it. OpenGrid gives a benchmark the table layer with a shown grid on top,
// while RawDb gives it a read-only sqlite3 connection. The update benchmarks write to this shared
// file, so what they change stays for whatever runs after them. Must checks the results along the
// way and ends the process at the first failure.
constexpr int kRecords = 100000;
constexpr int kNeedleRow = 99000;
constexpr int kScreenRows = 40;
constexpr int kUpdated = 10000;
const char* const kNeedle = "needle";

// Numbered from 1 because the raw SQL below names its columns the same way: kName is f1, kCity f2,
// kUid f3, kCount f4 and kNotes f5. Reordering these means changing the SQL as well.
enum Field : std::uint16_t { kName = 1, kCity, kUid, kCount, kNotes };

// Position decides the field number, so the entries must stay in the order of Field: index 0 is
// kName, index 4 is kNotes.
constexpr SchemaField kFields[] = {
    {"Name", "A35"}, {"City", "A25"}, {"_Uid", "I"}, {"Count", "S"}, {"Notes", "A60"},
};
// _Uid follows Name in the key, so rows of equal name still have a fixed order.
// BM_GlobalUpdateKey10k depends on this when it gives 10,000 rows one name.
constexpr std::uint16_t kKeyFields[] = {kName, kUid};
constexpr TableSchema kSchema{kFields, kKeyFields, kUid, {}, kName, "Find"};
// The primary index's order, as the engine walks it.
const char* const kOrderBy = " ORDER BY f1, f3, rowid";

class FindTable final : public Volume {
public:
    explicit FindTable(const QString& path) { SetName(path, kUid, 0); }
    QString GetDefaultName() override { return QStringLiteral("FINDBENCH"); }
    bool Create() override { return CreateFromSchema(kSchema); }
    bool CreateIndexes(bool bOnlyMissing) override { return CreateSchemaIndexes(kSchema, bOnlyMissing); }
    bool IsValidTable() override { return IsValidSchemaTable(kSchema); }
};

// A function and not an assert, because its argument is often the work itself: the call must run,
// and be checked, in release builds too.
void Must(bool bOk)
{
    if (!bOk)
        std::abort();
}

QString TablePath()
{
    // Static, so every benchmark gets the same directory; it is deleted with its contents when the
    // process ends.
    static QTemporaryDir dir;
    return QDir(dir.path()).filePath(QStringLiteral("FINDBENCH.DB"));
}

// Made on first use: names in key order, ten counts, fifty cities, the
// needle in the notes of one row near the end.
void MakeTable()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, and several benchmarks share the file, so only the first call may fill it.
    static bool bMade = false;
    if (bMade)
        return;
    bMade = true;
    FindTable table(TablePath());
    Must(table.Open());
    Record& rec = table.GetRecord();
    Must(table.BeginTransaction() == kDbOk);
    for (int i = 0; i < kRecords; ++i) {
        rec.Clear();
        // Six digits with leading zeros make text order equal number order: 42 becomes "Name
        // 000042". Unpadded, "Name 10" would sort before "Name 9" and kNeedleRow would not be near
        // the end.
        Must(rec.SetString(kName, QStringLiteral("Name %1").arg(i, 6, 10, QLatin1Char('0'))) == kDbOk);
        // City and count both come from i, so they go together: the rows of city 13 are 13, 63,
        // 113 and so on, all with count 3. The filter benchmarks therefore expect 100,000 / 50 =
        // 2,000 rows.
        Must(rec.SetString(kCity, QStringLiteral("City of %1ton").arg(i % 50)) == kDbOk);
        Must(rec.SetShort(kCount, static_cast<std::int16_t>(i % 10)) == kDbOk);
        // The needle is stored in capitals but searched for in small letters, so a search that
        // minds case finds nothing and aborts the run.
        const QString notes = i == kNeedleRow ? QStringLiteral("the NEEDLE of %1").arg(i) : QStringLiteral("note %1").arg(i);
        Must(rec.SetString(kNotes, notes) == kDbOk);
        Must(rec.Insert(false) == 0);
    }
    Must(table.CommitTransaction() == kDbOk);
    Must(table.Close() == kDbOk);
}

// The table is declared before the grid and so outlives it, which the grid's layout needs because
// it is built on that table.
struct OpenGrid {
    FindTable table{TablePath()};
    TableGrid grid;
    OpenGrid()
    {
        MakeTable();
        Must(table.Open());
        grid.Create(std::make_unique<Layout>(table, true));
        // Needs the layout in place, since the height comes from a real row. Room for kScreenRows
        // rows keeps the first screen comparable to the 40 rows BM_SqliteFilterQuery reads.
        grid.resize(900, grid.rowHeight(0) * kScreenRows + 40);
        grid.show();
    }
};

struct RawDb {
    sqlite3* db = nullptr;
    RawDb()
    {
        // Must come first: a read-only open does not create a missing file.
        MakeTable();
        Must(sqlite3_open_v2(TablePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK);
    }
    ~RawDb() { sqlite3_close_v2(db); }
    // The caller owns the statement and has to finalize it.
    sqlite3_stmt* Prepare(const std::string& sql) const
    {
        sqlite3_stmt* stmt = nullptr;
        Must(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK);
        return stmt;
    }
};

// Settings in memory: the benchmark program has no INI files.
class MemoryProfile final : public ProfileBackend {
public:
    // Section and key are joined and lowered, so lookups ignore case. The file argument is
    // ignored: the same section and key in two profile files share one value.
    std::optional<QString> Read(ProfileFile, const QString& section, const QString& key) override
    {
        const auto it = m_values.find((section + u'/' + key).toLower());
        return it == m_values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    bool Write(ProfileFile, const QString& section, const QString& key, const QString& value) override
    {
        m_values[(section + u'/' + key).toLower()] = value;
        return true;
    }
    bool RemoveKey(ProfileFile, const QString&, const QString&) override { return true; }
    bool RemoveSection(ProfileFile, const QString&) override { return true; }
    QStringList Keys(ProfileFile, const QString&) override { return {}; }
    QStringList Sections(ProfileFile) override { return {}; }
    QString FilePath(ProfileFile) override { return QString(); }

private:
    std::map<QString, QString> m_values;
};

void BM_FindContains(benchmark::State& state)
{
    OpenGrid open;
    MemoryProfile profile;
    SeamScope<ProfileBackend> scope(profile);
    // Set after the scope is in place, so that the setting goes to the profile in memory.
    SetFindContaining(1);
    for (auto _ : state) {
        Must(open.grid.FindText(kNotes, QString::fromLatin1(kNeedle), false));
        benchmark::DoNotOptimize(open.grid.GetActiveRow());
    }
}

void BM_SqliteContainsQuery(benchmark::State& state)
{
    RawDb raw;
    // lower() folds only the stored text, so the bound needle must already be in small letters.
    // The order and LIMIT 1 give the first match in key order.
    sqlite3_stmt* stmt = raw.Prepare(std::string("SELECT rowid FROM records WHERE instr(lower(f5), ?1) > 0") +
                                     kOrderBy + " LIMIT 1");
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, kNeedle, -1, SQLITE_STATIC);
        Must(sqlite3_step(stmt) == SQLITE_ROW);
        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
        // Rewinds the statement for the next round, which would otherwise step past its single row
        // and fail the check. The column is read before this because a reset ends the row.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

void BM_FilterFirstScreen(benchmark::State& state)
{
    OpenGrid open;
    // Asks for count 3 and a city containing " 13TON"; the capitals match the stored "City of
    // 13ton" only if case is ignored.
    const DbRowQuery filter{
        DbQueryTerm{kCount, DbMatch::Equal, std::int64_t{3}, false, false},
        DbQueryTerm{kCity, DbMatch::Contains, QStringLiteral(" 13TON"), true, false},
    };
    for (auto _ : state) {
        Must(open.table.SetRowFilter(filter) == kDbOk);
        open.grid.Reload(false);
        Must(open.grid.NumRows() == kRecords / 50);
        state.PauseTiming();
        // Taken off outside the timing, so each round puts the filter on an unfiltered table. The
        // grid is not reloaded here; the next round's Reload does that.
        Must(open.table.SetRowFilter({}) == kDbOk);
        state.ResumeTiming();
    }
}

void BM_SqliteFilterQuery(benchmark::State& state)
{
    RawDb raw;
    sqlite3_stmt* rows = raw.Prepare(std::string("SELECT rowid FROM records WHERE f4 = ?1 AND instr(lower(f2), ?2) > 0") +
                                     kOrderBy);
    sqlite3_stmt* read = raw.Prepare("SELECT f1, f2, f3, f4, f5 FROM records WHERE rowid = ?1");
    std::vector<std::int64_t> found;
    for (auto _ : state) {
        found.clear();
        sqlite3_bind_int(rows, 1, 3);
        sqlite3_bind_text(rows, 2, " 13ton", -1, SQLITE_STATIC);
        while (sqlite3_step(rows) == SQLITE_ROW)
            found.push_back(sqlite3_column_int64(rows, 0));
        sqlite3_reset(rows);
        // Besides checking the result, this guarantees that the loop below can index the first 40
        // entries.
        Must(found.size() == kRecords / 50);
        std::int64_t sum = 0;
        for (int i = 0; i < kScreenRows; ++i) {
            sqlite3_bind_int64(read, 1, found[static_cast<std::size_t>(i)]);
            Must(sqlite3_step(read) == SQLITE_ROW);
            sum += sqlite3_column_bytes(read, 0) + sqlite3_column_bytes(read, 1) + sqlite3_column_int(read, 3)
                   + sqlite3_column_bytes(read, 4);
            sqlite3_reset(read);
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(read);
}

void BM_GlobalUpdate10k(benchmark::State& state)
{
    OpenGrid open;
    int value = 0;
    for (auto _ : state) {
        // Columns and rows count from 0 with both ends included, so rows 0 to 9,999 make 10,000.
        open.grid.Select({0, 0, open.grid.GetColumnCount() - 1, kUpdated - 1}, GridBase::SelectMode::Replace);
        // The value changes each round (1, 2, up to 99, then 0), so a round does not write what
        // the previous one left.
        const TableGrid::UpdateCount count = open.grid.GlobalUpdate(kCount, QString::number(++value % 100));
        Must(count.updated == kUpdated);
    }
    state.SetItemsProcessed(state.iterations() * kUpdated);
}

void BM_GlobalUpdateKey10k(benchmark::State& state)
{
    OpenGrid open;
    int value = 0;
    for (auto _ : state) {
        // Names that sort before every other: the first rows stay the updated ones.
        open.grid.Select({0, 0, open.grid.GetColumnCount() - 1, kUpdated - 1}, GridBase::SelectMode::Replace);
        // The name alternates between "A 1" and "A 0", so each round changes the key again. Both
        // sort before "Name ...", which keeps the renamed rows within the first 10,000.
        const TableGrid::UpdateCount count = open.grid.GlobalUpdate(kName, QStringLiteral("A %1").arg(++value % 2));
        Must(count.updated == kUpdated);
    }
    state.SetItemsProcessed(state.iterations() * kUpdated);
}

void BM_EngineUpdate10k(benchmark::State& state)
{
    MakeTable();
    std::unique_ptr<DbCursor> cursor;
    Must(GetDbHandle().OpenTable(TablePath(), 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor) == kDbOk);
    DbRecord r;
    cursor->InitRecord(r);
    int value = 0;
    for (auto _ : state) {
        ++value;
        // The lock encloses the transaction: taken before it begins and released only after the
        // commit.
        Must(cursor->LockTable(DbLockType::Write) == kDbOk);
        Must(cursor->BeginTransaction() == kDbOk);
        // Sequence numbers start at 1, unlike the grid's rows. Count is not in the key, so writing
        // it does not move a row in key order while the loop walks on.
        for (int n = 1; n <= kUpdated; ++n) {
            Must(cursor->GoToSeqNo(n) == kDbOk && cursor->Read(&r) == kDbOk);
            Must(r.PutInt(kCount, value % 100) == kDbOk && cursor->Modify(r) == kDbOk);
        }
        Must(cursor->CommitTransaction() == kDbOk);
        Must(cursor->UnlockTable(DbLockType::Write) == kDbOk);
    }
    state.SetItemsProcessed(state.iterations() * kUpdated);
}

}  // namespace

// Benchmarks run in the order registered by default. The filter pair must come before the updates,
// which change counts and would break the expected 2,000 rows.
BENCHMARK(BM_FindContains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteContainsQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteFilterQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlobalUpdate10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlobalUpdateKey10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineUpdate10k)->Unit(benchmark::kMillisecond);
