// Sorting the browse view by a field that has no index yet, on a table of
// 100,000 records, beside SQLite making the same index on the same file:
//   BM_SortNewField        the view's sort on a new field: the index made,
//                          the table switched to it, the first page shown | BM_SqliteCreateIndex
//   BM_SqliteCreateIndex   the engine's own CREATE INDEX statement for that
//                          index, run through sqlite3 on the table file
#include "ContactBenchTable.h"
#include "ContactSchema.h"
#include "LimitSqlite.h"
#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/Volume.h"
#include "platform/dbengine/DbCatalog.h"
#include "platform/dbengine/DbSqlite.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kRecords = 100000;
constexpr std::uint16_t kSortField = 13;   // "Work City", a text field without an index

QTemporaryDir& SortDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString SortTablePath() { return QDir(SortDir().path()).filePath(QStringLiteral("SORTS.DB")); }

// The table, made once: the key texts and a city out of a small pool.
void MakeSortTable()
{
    static bool bMade = false;
    if (std::exchange(bMade, true))
        return;
    ContactBenchTable table(SortTablePath());
    if (!table.Open())
        std::abort();
    Record& rec = table.GetRecord();
    (void)table.BeginTransaction();
    for (int i = 0; i < kRecords; ++i) {
        rec.Clear();
        (void)rec.SetString(1, BenchText(1, i, 35));
        (void)rec.SetString(2, BenchText(2, i, 35));
        (void)rec.SetString(kSortField, BenchText(kSortField, i % 997, 25));
        if (rec.Insert(false) != 0)
            std::abort();
    }
    (void)table.CommitTransaction();
    if (table.Close() != kDbOk)
        std::abort();
}

class SortBenchDoc final : public TableDoc {
public:
    SortBenchDoc()
    {
        if (!AttachVolume(std::make_unique<ContactBenchTable>(SortTablePath())))
            std::abort();
    }
    std::uint16_t GetRecordType() override { return 0; }
};

void BM_SortNewField(benchmark::State& state)
{
    MakeSortTable();
    GetLayoutVol().SetName(QDir(SortDir().path()).filePath(QStringLiteral("LAYOUT.DB")), LayoutVol::kUid, 0);
    if (!GetLayoutVol().IsOpen() && !GetLayoutVol().Open())
        std::abort();
    {
        SortBenchDoc doc;
        BrowseView view(doc, BrowserTools::Instance());
        if (!view.Create())
            std::abort();
        view.resize(900, 800);
        view.show();
        Volume& table = view.GetVolume();
        for (auto _ : state) {
            view.SelectSort(kSortField);
            view.Grid().FillRows(0);
            state.PauseTiming();
            if (table.GetCurrentIndex() != kSortField)
                std::abort();
            view.SelectSort(0);
            if (!table.DeleteSecondaryIndex(kSortField))
                std::abort();
            state.ResumeTiming();
        }
    }
    if (GetLayoutVol().Close() != kDbOk)
        std::abort();
}

// The statement the engine runs for the sort's index, read back from the file.
std::string EngineIndexSql()
{
    ContactBenchTable table(SortTablePath());
    if (!table.Open() || table.AddFieldIndex(kSortField, kIndexSecondary) != kDbOk)
        std::abort();
    sqlite3* db = LimitOpen(SortTablePath().toStdString());
    const std::string name = DbCatalog::IndexName(kSortField);
    sqlite3_stmt* read =
        LimitPrepare(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = '" + name + "'");
    if (sqlite3_step(read) != SQLITE_ROW)
        std::abort();
    std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    sqlite3_finalize(read);
    sqlite3_close(db);
    if (!table.DeleteSecondaryIndex(kSortField) || table.Close() != kDbOk)
        std::abort();
    const std::size_t at = sql.find(name);
    if (at == std::string::npos)
        std::abort();
    return sql.replace(at, name.size(), "bench_sort");
}

void BM_SqliteCreateIndex(benchmark::State& state)
{
    MakeSortTable();
    const std::string sql = EngineIndexSql();
    state.SetLabel(sql);
    sqlite3* db = LimitOpen(SortTablePath().toStdString());
    // The engine's text keys fold case through its own collation; SQLite gets the same one.
    sqlite3_create_collation(db, "tfold", SQLITE_UTF8, nullptr,
                             [](void*, int n1, const void* p1, int n2, const void* p2) {
                                 return DbFoldCompare(n1, p1, n2, p2);
                             });
    for (auto _ : state) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        state.PauseTiming();
        if (sqlite3_exec(db, "DROP INDEX bench_sort", nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_SortNewField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteCreateIndex)->Unit(benchmark::kMillisecond);
