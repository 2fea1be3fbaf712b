// The Document Manager on a FILEMGT table of 100,000 documents, each figure
// beside its baseline in the same run:
//   BM_DocumentManagerOpen  the Document Manager window's client: the      | BM_GridFirstScreen
//                           document, its view with the layout and the
//                           first screen of 40 rows, offscreen
//   BM_GridFirstScreen      the record grid alone on the same table: open
//                           it, load its layout, fill 40 rows
//   BM_FindDocumentByFile   1,000 lookups of a row by its file name,        | BM_LimitIndexedLookup
//                           exact as Linux spells names
//   BM_LimitIndexedLookup   the same 1,000 lookups in plain C on the same
//                           table file through its File Name index
#include "BenchHome.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/TableGrid.h"
#include "framework/mdi/DocTemplate.h"
#include "modules/documents/FileMgtDoc.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtView.h"
#include "modules/documents/FileMgtVol.h"
#include "platform/dbengine/DbSession.h"
#include "platform/dbengine/DbSqlite.h"
#include "platform/grid/GridModel.h"
#include "util/Directories.h"

#include <QDir>
#include <QHeaderView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

void Must(DbResult result)
{
    if (result != kDbOk)
        std::abort();
}

constexpr int kRecords = 100000;
constexpr int kScreenRows = 40;
constexpr int kLookups = 1000;

QString TablePath() { return QDir(GetDataDir()).filePath(QStringLiteral("FILEMGT.DB")); }

// Paths as a home's documents have them: folders, blanks, capitals.
QString FileOf(int i)
{
    return QStringLiteral("/home/ann/Documents/Project %1/Report %2 Draft.odt").arg(i % 97).arg(i, 6, 10, QLatin1Char('0'));
}

void MakeTables()
{
    FileMgtVol table(TablePath());
    if (!table.Open())
        std::abort();
    Record& rec = table.GetRecord();
    Must(table.BeginTransaction());
    for (int i = 0; i < kRecords; ++i) {
        rec.Clear();
        Must(rec.SetString(FID_FILEMGT_DESCRIPTION, QStringLiteral("Report %1").arg(i, 6, 10, QLatin1Char('0'))));
        Must(rec.SetString(FID_FILEMGT_FILE_NAME, FileOf(i)));
        Must(rec.SetString(FID_FILEMGT_USER_TEXT, QStringLiteral("Theme %1").arg(i % 13)));
        Must(rec.SetString(FID_FILEMGT_USER_LIST1, QStringLiteral("Keyword %1").arg(i % 7)));
        Must(rec.SetString(FID_FILEMGT_USER_LIST2, QStringLiteral("Author %1").arg(i % 11)));
        if (rec.Insert(false) != 0)
            std::abort();
    }
    Must(table.CommitTransaction());
    // The first lookup by file name makes its index: made here, before the clocks.
    FileMgtRec found(table);
    bool bNew = false;
    if (!FindDocumentRecord(table, FileOf(0), found, bNew) || bNew)
        std::abort();
    GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
    if (!GetLayoutVol().Open())
        std::abort();
    LayoutManager manager(GetLayoutVol());
    manager.Attach(table, FileMgtVol::kViewType);
    manager.MakeDefaultLayout(true);
    Must(table.Close());
}

std::vector<int> RandomNumbers(int count, int max)
{
    std::mt19937 gen(42);
    std::uniform_int_distribution<int> dist(0, max - 1);
    std::vector<int> numbers(static_cast<std::size_t>(count));
    for (int& n : numbers)
        n = dist(gen);
    return numbers;
}

void BM_DocumentManagerOpen(benchmark::State& state)
{
    // The Document Manager's template: its title names the module's section.
    DocTemplate documents(4614, QStringLiteral("Document Manager\nfilemgt"), {}, {});
    for (auto _ : state) {
        auto doc = std::make_unique<FileMgtDoc>();
        documents.AddDocument(doc.get());
        {
            FileMgtView view(*doc);
            if (!view.Create())
                std::abort();
            TableGrid& grid = view.Grid();
            const int rowHeight = grid.rowHeight(0);
            view.resize(900, rowHeight * (kScreenRows + 1) + grid.horizontalHeader()->sizeHint().height() + 60);
            view.show();
            grid.FillRows(0);
            if (grid.Model().RowsFetched() < kScreenRows || grid.NumRows() < kRecords)
                std::abort();
            state.PauseTiming();
            view.hide();
            state.ResumeTiming();
        }
        documents.RemoveDocument(doc.get());
    }
}

void BM_GridFirstScreen(benchmark::State& state)
{
    for (auto _ : state) {
        FileMgtVol table(TablePath());
        if (!table.Open())
            std::abort();
        LayoutManager manager(GetLayoutVol());
        manager.Attach(table, FileMgtVol::kViewType);
        TableGrid grid;
        grid.Create(manager.LoadLayout(-1, false));
        const int rowHeight = grid.rowHeight(0);
        grid.resize(900, rowHeight * (kScreenRows - 1) + grid.horizontalHeader()->sizeHint().height() + 2 * grid.frameWidth());
        grid.show();
        if (grid.GetRowsShown() != kScreenRows)
            grid.resize(900, grid.height() + (kScreenRows - grid.GetRowsShown()) * rowHeight);
        grid.FillRows(0);
        if (grid.Model().RowsFetched() < kScreenRows)
            std::abort();
        state.PauseTiming();
        grid.hide();
        state.ResumeTiming();
    }
}

void BM_FindDocumentByFile(benchmark::State& state)
{
    // On the File Name order, as the module's own lookups open the table.
    FileMgtVol table(TablePath());
    if (!table.Open(FID_FILEMGT_FILE_NAME))
        std::abort();
    FileMgtRec rec(table);
    const std::vector<int> numbers = RandomNumbers(kLookups, kRecords);
    for (auto _ : state) {
        for (int n : numbers) {
            bool bNew = true;
            if (!FindDocumentRecord(table, FileOf(n), rec, bNew) || bNew)
                std::abort();
            benchmark::DoNotOptimize(rec.GetUid());
        }
    }
    Must(table.Close());
    state.SetItemsProcessed(state.iterations() * kLookups);
}

int FoldCollation(void*, int n1, const void* p1, int n2, const void* p2) { return DbFoldCompare(n1, p1, n2, p2); }

// The row of a file name through the table's File Name index (its collation
// folds case, as the engine's does), the whole row read, the name compared
// exactly as the lookup does.
void BM_LimitIndexedLookup(benchmark::State& state)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(TablePath().toStdString().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_exec(db, "PRAGMA cache_size = -8192", nullptr, nullptr, nullptr);
    sqlite3_create_collation(db, "tfold", SQLITE_UTF8, nullptr, FoldCollation);
    sqlite3_stmt* find = nullptr;
    const std::string sql = "SELECT rowid, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, length(f12), length(f13) FROM records "
                            "WHERE f3 >= ?1 COLLATE tfold ORDER BY f3 COLLATE tfold, rowid LIMIT 4";
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &find, nullptr) != SQLITE_OK)
        std::abort();
    std::vector<std::string> names;
    for (int n : RandomNumbers(kLookups, kRecords))
        names.push_back(FileOf(n).toStdString());
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::string& name : names) {
            sqlite3_bind_text(find, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
            bool bFound = false;
            while (!bFound && sqlite3_step(find) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(find, 3));
                bFound = text && name == text;
                sum += sqlite3_column_int64(find, 0) + sqlite3_column_bytes(find, 1) + sqlite3_column_int64(find, 4);
            }
            sqlite3_reset(find);
            if (!bFound)
                std::abort();
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(find);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kLookups);
}

BENCHMARK(BM_DocumentManagerOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDocumentByFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitIndexedLookup)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInTempHome(argc, argv, [] {
        MakeTables();
        return true;
    });
}
