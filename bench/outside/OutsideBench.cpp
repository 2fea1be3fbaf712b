// The outside programs' data, each figure beside its baseline in the same run:
//   BM_MergeData10k         CONTACT.TXT for 10,000 contacts, every field, with   | BM_ExportCsv10k
//                           its header row                                         (the delimited export
//                                                                                   of the same rows)
//   BM_ConvertPrevious100k  the -i conversion of an old data directory: an old   | BM_PlainImport100k
//                           phone-book folder of 100,000 contacts and an old       (the two tables imported
//                           AGENDA of 100,000 activities                           as plain volumes)
#include "ContactBenchTable.h"
#include "ContactSchema.h"
#include "app/PreviousVersion.h"
#include "browser/io/RowExport.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "folders/FolderPoolVol.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/contacts/ContactVol.h"
#include "modules/outside/ContactMerges.h"
#include "platform/dbengine/DbSession.h"
#include "support/OldContactTable.h"
#include "util/Date.h"
#include "util/Directories.h"
#include "util/OwnEventLoop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// Times the writing of the merge data file against a CSV export of the same grid, and the
// conversion of an old data directory against plain imports of its two tables. main opens the
// database in a temporary directory, then makes the merge table with its layout and the old
// directory once, outside any timing. The merge and export benchmarks read through OpenGrid and
// leave the table as it is. The two conversion benchmarks write the same OLDBOOK and AGENDA
// tables, so each pass first deletes them with the clock paused. Must ends the process at the
// first failed step.
constexpr int kMergeRows = 10000;
constexpr int kOldRows = 100000;
constexpr std::int16_t kViewType = 0;

// A benchmark whose own step fails measures nothing: it stops.
void Must(bool bDone)
{
    if (!bDone)
        std::abort();
}

// Made at the first call and removed when the process exits normally, which is after main has
// closed the database.
QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString BenchPath(const QString& name) { return QDir(Dir().path()).filePath(name); }
// Ends in a slash because callers append table names to it directly.
QString OldDir() { return BenchPath(QStringLiteral("old")) + QLatin1Char('/'); }

// The 10,000 contacts with every text field filled, and a default layout.
void MakeMergeTable()
{
    ContactBenchTable table(BenchPath(QStringLiteral("MERGE")));
    Must(table.Open());
    Record& rec = table.GetRecord();
    // A single transaction holds the 10,000 inserts, so the set-up doesn't pay for a commit on
    // each row.
    Must(table.BeginTransaction() == kDbOk);
    const BenchPool& pool = ThePool();
    for (int i = 0; i < kMergeRows; ++i) {
        rec.Init();
        // Texts come from a pool of kPoolRows prepared rows and repeat after that many; field 1 is
        // the exception and is made from i itself.
        const int p = i % kPoolRows;
        // Field numbers start at 1 and the arrays at 0, hence f - 1. Fields whose code doesn't
        // begin with 'A' keep what Init gave them.
        for (std::uint16_t f = 1; f <= kContactFields.size(); ++f) {
            if (kContactFields[f - 1].code[0] == 'A')
                Must(rec.SetString(f, f == 1 ? BenchText(1, i, 35) : pool.text[p][f - 1]) == kDbOk);
        }
        Must(rec.Insert(false) == 0);
    }
    Must(table.CommitTransaction() == kDbOk);
    LayoutVol layouts(BenchPath(QStringLiteral("LAYOUT.DB")));
    Must(layouts.Open());
    LayoutManager manager(layouts);
    manager.Attach(table, kViewType);
    // Stores the layout that OpenGrid loads later; it has to be in LAYOUT.DB before a grid is
    // opened on this table.
    manager.MakeDefaultLayout(true);
    Must(layouts.Close() == kDbOk);
    Must(table.Close() == kDbOk);
}

// The merge table in a shown grid through its stored layout.
struct OpenGrid {
    // The member order matters: members are destroyed in reverse, so the grid goes before the
    // table and the layouts it was built on.
    ContactBenchTable table{BenchPath(QStringLiteral("MERGE"))};
    LayoutVol layouts{BenchPath(QStringLiteral("LAYOUT.DB"))};
    TableGrid grid;

    OpenGrid()
    {
        Must(table.Open() && layouts.Open());
        // The manager lives for the length of the constructor; what stays is the layout handed to
        // the grid.
        LayoutManager manager(layouts);
        manager.Attach(table, kViewType);
        grid.Create(manager.LoadLayout(-1, false));
        grid.resize(900, 800);
        grid.show();
    }
};

void BM_MergeData10k(benchmark::State& state)
{
    // Opening the table and showing the grid happen before the loop, so the figure holds the
    // writing alone.
    OpenGrid open;
    for (auto _ : state)
        Must(WriteMergeDataFile(open.grid, RowCursor::kAllRows));
    // Taken from the file of the last pass, after the timing has ended.
    state.counters["bytes"] = static_cast<double>(QFile(GetMergeDataFileName()).size());
    state.SetItemsProcessed(state.iterations() * kMergeRows);
}

void BM_ExportCsv10k(benchmark::State& state)
{
    OpenGrid open;
    const QString path = BenchPath(QStringLiteral("export.csv"));
    ExportOptions options;
    options.scope = RowCursor::kAllRows;
    // The merge file carries every contact field, so the export is told to do the same; with fewer
    // fields the two figures would not compare.
    options.bAllFields = true;
    for (auto _ : state)
        Must(ExportRows(open.grid, path, options));
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
    state.SetItemsProcessed(state.iterations() * kMergeRows);
}

// The old data directory: the phone-book table OLDBOOK with the old fields
// (a folder of LISTMAN), and AGENDA with 100,000 activities.
void MakeOldDataDir()
{
    Must(QDir().mkpath(OldDir()));
    std::vector<DbFieldDesc> fields;
    {
        // Opening and closing a current contact table puts one on disk, whose field descriptions
        // are then read back by path. The old table is written from these, so the benchmark needs
        // no field list of its own.
        ContactVol model(BenchPath(QStringLiteral("MODEL")));
        Must(model.Open());
        Must(model.Close() == kDbOk);
    }
    Must(GetDbHandle().GetTableFields(BenchPath(QStringLiteral("MODEL")) + GetTableExtension(), fields) == kDbOk);
    QStringList names;
    names.reserve(kOldRows);
    // One name for each old contact; the list's length sets the number of contacts handed to
    // WriteOldContactTable.
    for (int i = 0; i < kOldRows; ++i)
        names << BenchText(1, i, 35);
    Must(WriteOldContactTable(OldDir() + QStringLiteral("OLDBOOK"), fields, names));

    AgendaVol agenda(OldDir() + QStringLiteral("AGENDA"));
    Must(agenda.Open());
    Must(agenda.BeginTransaction() == kDbOk);
    Record& rec = agenda.GetRecord();
    for (int i = 0; i < kOldRows; ++i) {
        rec.Init();
        // The arguments are month, day and year. For i = 45 they give 10, 18 and 2005, so 18
        // October 2005. The day stops at 28, which makes the date valid in each month.
        const Date day(1 + i % 12, 1 + i % 28, 1990 + i % 30);
        // The uids run from 1000 to 100999 without a repeat. Start and end share one date, so each
        // activity lasts a single day.
        Must(rec.SetDate(FID_AGENDA_START_DATE, day) == kDbOk && rec.SetDate(FID_AGENDA_END_DATE, day) == kDbOk
             && rec.SetString(FID_AGENDA_DESCRIPTION, BenchText(3, i, 60)) == kDbOk
             && rec.SetLong(FID_AGENDA_UID, 1000 + i) == kDbOk);
        Must(rec.Insert(false) == 0);
    }
    Must(agenda.CommitTransaction() == kDbOk);
    Must(agenda.Close() == kDbOk);

    // The folder as the import of the old LISTMAN leaves it: the record alone.
    QString poolPath;
    {
        // Opened just to learn the pool's file name, and closed again before the same file is
        // opened as a plain volume.
        FolderPoolVol pool;
        Must(pool.Open());
        poolPath = pool.GetName();
        Must(pool.Close() == kDbOk);
    }
    // A plain Volume writes the record without going through FolderPoolVol.
    Volume raw(poolPath);
    Must(raw.Open());
    Record& folder = raw.GetRecord();
    folder.Init();
    // The file name is bare, without directory or extension, and has to match the table written
    // above as OLDBOOK.
    Must(folder.SetString(FolderPoolVol::kName, QStringLiteral("Old Book")) == kDbOk
         && folder.SetShort(FolderPoolVol::kViewType, kViewType) == kDbOk
         && folder.SetString(FolderPoolVol::kFileName, QStringLiteral("OLDBOOK")) == kDbOk
         && folder.SetLong(FolderPoolVol::kUid, 9001) == kDbOk);
    Must(folder.Insert(false) == 0);
    Must(raw.Close() == kDbOk);
}

// The converted tables of the data directory, gone before the next run.
void RemoveConverted()
{
    // Works in the data directory, not in OldDir, so the old tables stay for the next pass.
    for (const char* name : {"OLDBOOK", "AGENDA"}) {
        const QString path = QDir(GetDataDir()).filePath(QString::fromLatin1(name));
        // Before the first pass there is nothing to delete, so a missing table is passed over. The
        // result for the .UID file is ignored for the same reason.
        if (QFileInfo::exists(path + GetTableExtension()))
            Must(GetDbHandle().DeleteTable(path + GetTableExtension()) == kDbOk);
        (void)QFile::remove(path + QStringLiteral(".UID"));
    }
}

// Expects a closed volume and leaves it closed again.
std::int64_t RecordCount(Volume& table)
{
    Must(table.Open());
    const std::int64_t count = table.GetRecordCount();
    Must(table.Close() == kDbOk);
    return count;
}

void BM_ConvertPrevious100k(benchmark::State& state)
{
    for (auto _ : state) {
        // Deleting the previous output is kept out of the time, yet has to happen before each pass
        // so that the conversion meets no tables of its own making.
        state.PauseTiming();
        RemoveConverted();
        state.ResumeTiming();
        Must(ConvertPreviousVersion(OldDir()));
    }
    // The last pass leaves its tables in place, and they are counted here. This shows that the
    // rows really arrived, beyond the conversion's own report of success.
    ContactVol book(QStringLiteral("OLDBOOK"));
    AgendaVol agenda(QStringLiteral("AGENDA"));
    Must(RecordCount(book) >= kOldRows && RecordCount(agenda) >= kOldRows);
    // Two tables of 100,000 rows make 200,000 items a pass, the same number as in the baseline.
    state.SetItemsProcessed(state.iterations() * 2 * kOldRows);
}

// The same two old tables imported into fresh current tables, nothing more.
void BM_PlainImport100k(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        RemoveConverted();
        state.ResumeTiming();
        {
            // The blocks close the contact tables before the activities begin. Opening and closing
            // fall within the time here, as they do for the conversion.
            Volume source(OldDir() + QStringLiteral("OLDBOOK"));
            ContactVol destination(QStringLiteral("OLDBOOK"));
            // The destination was deleted a moment ago, so opening it makes the table anew.
            Must(source.Open() && destination.Open());
            Must(destination.Import(source, true, false));
            Must(source.Close() == kDbOk && destination.Close() == kDbOk);
        }
        {
            Volume source(OldDir() + QStringLiteral("AGENDA"));
            AgendaVol destination(QStringLiteral("AGENDA"));
            Must(source.Open() && destination.Open());
            Must(destination.Import(source, true, true));
            Must(source.Close() == kDbOk && destination.Close() == kDbOk);
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * kOldRows);
}

}  // namespace

BENCHMARK(BM_MergeData10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsv10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPrevious100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainImport100k)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and directories of a throw-away home, never the user's.
    qputenv("XDG_CONFIG_HOME", BenchPath(QStringLiteral("config")).toUtf8());
    // Both XDG variables are set before the database is opened, so that settings and data looked
    // up from then on fall in the temporary directory.
    qputenv("XDG_DATA_HOME", BenchPath(QStringLiteral("data")).toUtf8());
    OwnEventLoop ownLoop;   // the loop the program runs
    QApplication app(argc, argv);
    ownLoop.Release();
    // Ends with code 1 before any table is made; the builders below need the open session.
    if (!OpenDatabaseWith(DbEngineOptions(), Dir().path()))
        return 1;
    // Both builders run once, ahead of the benchmark library, and so take no part in any figure.
    MakeMergeTable();
    MakeOldDataDir();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes after the last benchmark, whose volumes are closed by then, and before the temporary
    // directory is removed at exit.
    CloseDatabase();
    return 0;
}
