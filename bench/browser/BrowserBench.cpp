// The record grid on the contact table (80 fields, 100,000 records), each
// figure beside the engine doing the same reads in the same run:
//   BM_GridFirstScreen   open the table, load its layout (from the LAYOUT  | BM_EngineFirstScreen
//                        table held open, as the program holds it), make, size and
//                        show the grid in a shown window, fill 40 rows,
//                        destroy it; at 10,000 to 10,000,000 rows (the
//                        argument), each size made once per run
//   BM_GridFirstPaint    the same with the first screen painted           | BM_EngineFirstScreen
//                                                                         + BM_GridPaintFloor
//   BM_GridPaintFloor    the first screen's texts (40 rows of the layout's
//                        columns) painted by plain QPainter calls from an
//                        array onto an image of the viewport's size
//   BM_QtScrollAreaFloor what Qt alone costs of a first paint: a bare scroll area
//                        of the grid's size with its scroll bar, made, shown,
//                        painted and destroyed in the window (a reference)
//   BM_GridScrollFill    40 rows at 1,000 random scroll positions      | BM_EngineSeqNoRead
//   BM_GridSelectAllWalk select all, walk the selected rows            | BM_EngineScan
//   BM_GridTagAllWalk    tag every row (to the tag limit), walk the tags
//   BM_GridTypeAhead     type a name and find it on the sort field      | BM_EngineSeekKey
//   BM_ExportCsv         export every record, all fields, delimited     | BM_Sqlite3CliCsv
//   BM_ViewReread        another process changes a record, the view
//                        re-reads and shows its first screen again      | BM_GridFirstScreen
//   BM_LinksView1000     the links view of a record with 1,000 links (under 50 ms)
//   BM_QtTableViewFloor  what Qt alone costs of a first screen: a plain QTableView over
//                        a model of 100,000 rows that reads nothing, made, sized, shown
//                        in the shown window and destroyed as the grid is (a reference,
//                        beside BM_GridFirstScreen)
// BM_GridFirstScreen reports the resident memory with the table open in a
// grid as the counter rss_mb, and what the first grid added to the process
// beside the empty window that holds it as grid_mb. The folders' figures:
//   BM_SharedStartup     the shared start-up and shut-down, 1,000 folders  | BM_OpenSharedTablesBare
//                        in LISTMAN and 100 user lists                    (the four tables opened as volumes)
//   BM_FolderSwitch      the folder browser switching between two folders | BM_GridFirstScreen
//                        of 100,000 records and filling its first screen
#include "ContactBenchTable.h"
#include "ContactRecordSum.h"
#include "ContactSchema.h"
#include "SizedTable.h"
#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/layout/Layout.h"
#include "browser/links/LinkInfo.h"
#include "browser/links/LinksList.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "browser/view/RowCursor.h"
#include "browser/io/RowExport.h"
#include "browser/view/TableDoc.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/TableGrid.h"
#include "db/Volume.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderVol.h"
#include "app/SharedTables.h"
#include "folders/UserListVol.h"
#include "framework/mdi/ApplicationStyle.h"
#include "platform/dbengine/DbCatalog.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbSession.h"
#include "platform/grid/GridModel.h"
#include "util/OwnEventLoop.h"

#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// A benchmark whose own step fails measures nothing: it stops.
void Must(DbResult result)
{
    if (result != kDbOk)
        std::abort();
}

constexpr int kRecords = 100000;
constexpr int kScreenRows = 40;
constexpr int kPositions = 1000;
constexpr int kLookups = 1000;
constexpr std::int16_t kViewType = 0;

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString TablePath() { return QDir(Dir().path()).filePath(QStringLiteral("CONTACT.DB")); }

void FillRecord(Record& rec, int i)
{
    const BenchPool& pool = ThePool();
    const int p = i % kPoolRows;
    for (std::uint16_t f = 1; f <= 80; ++f) {
        switch (kContactFields[f - 1].code[0]) {
        case 'A': (void)rec.SetString(f, f == 1 ? BenchText(1, i, 35) : pool.text[p][f - 1]); break;
        case '$': (void)rec.SetDouble(f, pool.ints[p][f - 1] / 100.0); break;
        case 'M':
        case 'O': break;
        case 'S':
        case 'L': (void)rec.SetShort(f, static_cast<std::int16_t>(pool.ints[p][f - 1])); break;
        default:
            if (f != kContactUidField)
                (void)rec.SetLong(f, pool.ints[p][f - 1]);
            break;
        }
    }
}

// The table and one stored layout for it, made once.
void MakeTables()
{
    ContactBenchTable table(TablePath());
    if (!table.Open())
        std::abort();
    Record& rec = table.GetRecord();
    (void)table.BeginTransaction();
    for (int i = 0; i < kRecords; ++i) {
        FillRecord(rec, i);
        if (rec.Insert(false) != 0)
            std::abort();
    }
    (void)table.CommitTransaction();
    LayoutVol layouts(QDir(Dir().path()).filePath(QStringLiteral("LAYOUT.DB")));
    if (!layouts.Open())
        std::abort();
    LayoutManager manager(layouts);
    manager.Attach(table, kViewType);
    manager.MakeDefaultLayout(true);
    Must(layouts.Close());
    Must(table.Close());
}

std::unique_ptr<DbCursor> OpenCursor()
{
    std::unique_ptr<DbCursor> cursor;
    if (GetDbHandle().OpenTable(TablePath(), 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor) != kDbOk)
        std::abort();
    return cursor;
}

std::vector<int> RandomNumbers(int count, int max)
{
    std::mt19937 gen(42);
    std::uniform_int_distribution<int> dist(1, max);
    std::vector<int> numbers(static_cast<std::size_t>(count));
    for (int& n : numbers)
        n = dist(gen);
    return numbers;
}

double ResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// A grid showing the table through its stored layout, sized to 40 rows.
struct OpenGrid {
    ContactBenchTable table{TablePath()};
    LayoutVol layouts{QDir(Dir().path()).filePath(QStringLiteral("LAYOUT.DB"))};
    TableGrid grid;

    OpenGrid()
    {
        if (!table.Open() || !layouts.Open())
            std::abort();
        LayoutManager manager(layouts);
        manager.Attach(table, kViewType);
        grid.Create(manager.LoadLayout(-1, false));
        const int rowHeight = grid.rowHeight(0);
        grid.resize(900, rowHeight * (kScreenRows - 1) + grid.horizontalHeader()->sizeHint().height() + 2 * grid.frameWidth());
        grid.show();
        if (grid.GetRowsShown() != kScreenRows)
            grid.resize(900, grid.height() + (kScreenRows - grid.GetRowsShown()) * rowHeight);
    }
};

// The table at a size (the argument of the sized figures), made on first use.
QString SizedTable(std::int64_t rows)
{
    const QString path = QDir(Dir().path()).filePath(QStringLiteral("CONTACT_%1.DB").arg(rows));
    if (!QFile::exists(path)) {
        sized_table::Make(TablePath(), path, rows, kContactUidField);
        // The first open as a table sees to its indexes: part of the making.
        ContactBenchTable table(path);
        if (!table.Open())
            std::abort();
        Must(table.Close());
    }
    return path;
}

// The window a view's grid lives in: made and shown once.
QWidget& Host()
{
    static QWidget* host = [] {
        auto* w = new QWidget;
        w->resize(1000, 1000);
        w->show();
        return w;
    }();
    return *host;
}

// The LAYOUT table as the program holds it: opened once with the shared
// tables and kept open, every view loading its layout from it.
std::unique_ptr<LayoutVol>& HeldLayoutsSlot()
{
    static std::unique_ptr<LayoutVol> layouts;
    return layouts;
}

LayoutVol& HeldLayouts()
{
    std::unique_ptr<LayoutVol>& layouts = HeldLayoutsSlot();
    if (!layouts) {
        layouts = std::make_unique<LayoutVol>(QDir(Dir().path()).filePath(QStringLiteral("LAYOUT.DB")));
        if (!layouts->Open())
            std::abort();
    }
    return *layouts;
}

// A grid in the shown window, on a table of a size, sized to 40 rows, its
// layout loaded from the held LAYOUT table as a view's is.
struct HostedGrid {
    ContactBenchTable table;
    LayoutVol& layouts = HeldLayouts();
    TableGrid grid{&Host()};

    explicit HostedGrid(const QString& path) : table(path)
    {
        if (!table.Open())
            std::abort();
        LayoutManager manager(layouts);
        manager.Attach(table, kViewType);
        grid.Create(manager.LoadLayout(-1, false));
        const int rowHeight = grid.rowHeight(0);
        grid.resize(900, rowHeight * kScreenRows + grid.horizontalHeader()->sizeHint().height() + 2 * grid.frameWidth());
        grid.show();
        if (grid.GetRowsShown() != kScreenRows)
            grid.resize(900, grid.height() + (kScreenRows - grid.GetRowsShown()) * rowHeight);
    }
};

void SizeArguments(benchmark::internal::Benchmark* b)
{
    for (std::int64_t rows : {10000, 100000, 1000000, 10000000})
        b->Arg(rows);
}

// One pass of BM_EngineFirstScreen, out of line so that a profiler can count one.
[[gnu::noinline]] std::int64_t EngineFirstScreenOnce(const QString& path)
{
    std::unique_ptr<DbCursor> cursor;
    if (GetDbHandle().OpenTable(path, 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor) != kDbOk)
        std::abort();
    return ReadFirstScreen(*cursor, kScreenRows);
}

void BM_EngineFirstScreen(benchmark::State& state)
{
    const QString path = SizedTable(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(EngineFirstScreenOnce(path));
}

// One pass of BM_GridFirstScreen, out of line so that a profiler can count
// one; measure runs with the grid still open.
[[gnu::noinline]] void GridFirstScreenOnce(const QString& path, std::int64_t rows, const std::function<void()>& measure)
{
    HostedGrid open(path);
    open.grid.FillRows(0);
    if (open.grid.Model().RowsFetched() < kScreenRows || open.grid.NumRows() != rows)
        std::abort();
    measure();
}

void BM_GridFirstScreen(benchmark::State& state)
{
    const QString path = SizedTable(state.range(0));
    (void)Host();
    QApplication::processEvents();
    double rss = 0;
    double empty = -1;
    double grid = 0;
    // The memory is read at the first open (what a grid adds) and at the
    // last (what the process holds after them all), not between every two:
    // reading /proc in the loop would leave each open to start on caches
    // the kernel's read went through, which the engine's figure beside it
    // never does.
    std::int64_t opens = 0;
    for (auto _ : state) {
        const bool bFirst = opens == 0;
        const bool bLast = ++opens == state.max_iterations;
        if (bFirst) {
            state.PauseTiming();
            empty = ResidentMb();
            state.ResumeTiming();
        }
        GridFirstScreenOnce(path, state.range(0), [&] {
            if (!bFirst && !bLast)
                return;
            state.PauseTiming();
            rss = ResidentMb();
            if (bFirst)
                grid = rss - empty;
            state.ResumeTiming();
        });
    }
    state.counters["rss_mb"] = rss;
    state.counters["grid_mb"] = grid;
}

// One pass of BM_GridFirstPaint, out of line so that a profiler can count one.
[[gnu::noinline]] void GridFirstPaintOnce(const QString& path)
{
    HostedGrid open(path);
    open.grid.FillRows(0);
    open.grid.repaint();
    if (open.grid.Model().RowsFetched() < kScreenRows)
        std::abort();
}

void BM_GridFirstPaint(benchmark::State& state)
{
    const QString path = SizedTable(state.range(0));
    (void)Host();
    QApplication::processEvents();
    for (auto _ : state)
        GridFirstPaintOnce(path);
}

void BM_GridPaintFloor(benchmark::State& state)
{
    // The first screen's texts and places, taken from a grid once.
    struct Text {
        QPoint at;
        QString text;
    };
    std::vector<Text> texts;
    QSize size;
    QFont font;
    {
        HostedGrid open(TablePath());
        open.grid.FillRows(0);
        size = open.grid.viewport()->size();
        font = open.grid.font();
        const int ascent = QFontMetrics(font).ascent();
        for (int r = 0; r < kScreenRows; ++r) {
            for (int c = 0; c < open.grid.GetColumnCount(); ++c) {
                const QRect cell = open.grid.CellRect(c, r);
                if (!QRect(QPoint(0, 0), size).intersects(cell))
                    continue;
                texts.push_back({QPoint(cell.left() + 3, cell.top() + 2 + ascent),
                                 open.grid.Model().data(open.grid.Model().index(r, c), Qt::DisplayRole).toString()});
            }
        }
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (const Text& t : texts)
            painter.drawText(t.at, t.text);
    }
    state.counters["texts"] = static_cast<double>(texts.size());
}

// One pass of BM_QtScrollAreaFloor, out of line so that a profiler can count one.
[[gnu::noinline]] void ScrollAreaFloorOnce(const QSize& size)
{
    QAbstractScrollArea area(&Host());
    area.resize(size);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.show();
    area.repaint();
}

void BM_QtScrollAreaFloor(benchmark::State& state)
{
    (void)Host();
    QApplication::processEvents();
    QSize size;
    {
        HostedGrid open(TablePath());
        size = open.grid.size();
    }
    for (auto _ : state)
        ScrollAreaFloorOnce(size);
}

// A model of the grid's shape that answers every cell with one text.
class FloorModel final : public QAbstractTableModel {
public:
    explicit FloorModel(int cols) : m_cols(cols) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kRecords; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_cols; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return index.isValid() && role == Qt::DisplayRole ? QVariant(m_text) : QVariant();
    }

private:
    int m_cols;
    QString m_text = QStringLiteral("Text");
};

void BM_QtTableViewFloor(benchmark::State& state)
{
    int cols = 0;
    {
        OpenGrid open;
        cols = open.grid.NumCols();
    }
    (void)Host();
    QApplication::processEvents();
    for (auto _ : state) {
        FloorModel model(cols);
        // In the shown window, as the grid it stands beside: a top-level view
        // would add a platform window and a backing store to every pass.
        QTableView view(&Host());
        view.setModel(&model);
        const int rowHeight = view.verticalHeader()->defaultSectionSize();
        view.resize(900, rowHeight * (kScreenRows - 1) + view.horizontalHeader()->sizeHint().height() + 2 * view.frameWidth());
        view.show();
        benchmark::DoNotOptimize(view.rowAt(0));
    }
    state.counters["cols"] = cols;
}

void BM_EngineSeqNoRead(benchmark::State& state)
{
    std::unique_ptr<DbCursor> cursor = OpenCursor();
    DbRecord r;
    cursor->InitRecord(r);
    const std::vector<int> positions = RandomNumbers(kPositions, kRecords - kScreenRows);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int p : positions) {
            for (int i = 0; i < kScreenRows; ++i) {
                if (cursor->GoToSeqNo(p + i) != kDbOk || cursor->Read(&r) != kDbOk)
                    std::abort();
                sum += ConsumeRecord(r);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPositions * kScreenRows);
}

void BM_GridScrollFill(benchmark::State& state)
{
    OpenGrid open;
    const std::vector<int> positions = RandomNumbers(kPositions, kRecords - kScreenRows);
    for (auto _ : state) {
        for (int p : positions)
            open.grid.FillRows(p - 1);
        benchmark::DoNotOptimize(open.grid.Model().RowsFetched());
    }
    state.SetItemsProcessed(state.iterations() * kPositions * kScreenRows);
}

void BM_EngineScan(benchmark::State& state)
{
    std::unique_ptr<DbCursor> cursor = OpenCursor();
    DbRecord r;
    cursor->InitRecord(r);
    for (auto _ : state) {
        std::int64_t sum = 0;
        (void)cursor->BeforeFirst();
        while (cursor->Next() == kDbOk) {
            (void)cursor->Read(&r);
            sum += ConsumeRecord(r);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_GridSelectAllWalk(benchmark::State& state)
{
    OpenGrid open;
    for (auto _ : state) {
        open.grid.ClearSelection();
        open.grid.SelectAll();
        std::int64_t rows = 0;
        open.grid.BeginPositioned(false);
        while (open.grid.NextPositioned() >= 0) {
            open.grid.FetchRecord();
            ++rows;
        }
        if (rows != open.grid.NumRows())
            std::abort();
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_GridTagAllWalk(benchmark::State& state)
{
    OpenGrid open;
    open.grid.SelectAll();
    for (auto _ : state) {
        // Stops at the tag limit, as the Tag command does.
        (void)open.grid.ToggleTagsOfSelection();
        std::int64_t sum = 0;
        for (int i = 0; i < open.grid.NumTags(); ++i)
            sum += open.grid.TagAt(i);
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        if (open.grid.NumTags() != TagList::kMaxTags)
            std::abort();
        open.grid.ClearTags();
        state.ResumeTiming();
    }
    state.counters["tags"] = TagList::kMaxTags;
}

QString KeyName(int i) { return BenchText(1, i, 35); }

void BM_EngineSeekKey(benchmark::State& state)
{
    std::unique_ptr<DbCursor> cursor = OpenCursor();
    DbRecord key;
    DbRecord r;
    cursor->InitRecord(key);
    cursor->InitRecord(r);
    const std::vector<int> numbers = RandomNumbers(kLookups, kRecords);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int n : numbers) {
            (void)key.PutString(1, KeyName(n - 1));
            if (cursor->SetToKey(DbSearchCond::GreaterEqual, 1, key) != kDbOk || cursor->Next() != kDbOk ||
                cursor->Read(&r) != kDbOk)
                std::abort();
            sum += ConsumeRecord(r);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_GridTypeAhead(benchmark::State& state)
{
    OpenGrid open;
    open.grid.FillRows(0);
    (void)open.grid.SetActiveCell(0, 0);
    const std::vector<int> numbers = RandomNumbers(kLookups, kRecords);
    std::vector<QString> names;
    for (int n : numbers)
        names.push_back(KeyName(n - 1));
    for (auto _ : state) {
        for (const QString& name : names) {
            for (QChar c : name) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(&open.grid, &press);
            }
            open.grid.RunTypeAhead();
        }
        benchmark::DoNotOptimize(open.grid.GetActiveRow());
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_ExportCsv(benchmark::State& state)
{
    OpenGrid open;
    const QString path = QDir(Dir().path()).filePath(QStringLiteral("export.csv"));
    ExportOptions options;
    options.scope = RowCursor::kAllRows;
    options.bAllFields = true;
    for (auto _ : state) {
        if (!ExportRows(open.grid, path, options))
            std::abort();
    }
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Debian's sqlite3 -csv writing the same table's rows to a file, as a process.
void BM_Sqlite3CliCsv(benchmark::State& state)
{
    const QString path = QDir(Dir().path()).filePath(QStringLiteral("sqlite3.csv"));
    for (auto _ : state) {
        QProcess cli;
        cli.setStandardOutputFile(path);
        const auto start = std::chrono::steady_clock::now();
        cli.start(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), TablePath(), QStringLiteral("SELECT * FROM records")});
        if (!cli.waitForFinished(-1) || cli.exitCode() != 0)
            std::abort();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
    state.SetItemsProcessed(state.iterations() * kRecords);
}

class ContactBenchDoc final : public TableDoc {
public:
    ContactBenchDoc()
    {
        if (!AttachVolume(std::make_unique<ContactBenchTable>(TablePath())))
            std::abort();
    }
    std::uint16_t GetRecordType() override { return kViewType; }
};

void BM_ViewReread(benchmark::State& state)
{
    GetLayoutVol().SetName(QDir(Dir().path()).filePath(QStringLiteral("LAYOUT.DB")), LayoutVol::kUid, 0);
    if (!GetLayoutVol().IsOpen() && !GetLayoutVol().Open())
        std::abort();
    ContactBenchDoc doc;
    BrowseView view(doc, BrowserTools::Instance());
    if (!view.Create())
        std::abort();
    view.resize(900, 800);
    view.show();
    const QString column = QString::fromStdString(DbCatalog::ColumnName(2));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QProcess cli;
        cli.start(QStringLiteral("sqlite3"), {TablePath(), QStringLiteral("UPDATE records SET %1 = 'Changed %2' WHERE rowid = 1").arg(column).arg(++n)});
        if (!cli.waitForFinished(-1) || cli.exitCode() != 0)
            std::abort();
        const int before = view.RereadCount();
        state.ResumeTiming();
        view.OnNetworkRefresh();
        view.Grid().FillRows(0);
        if (view.RereadCount() != before + 1)
            std::abort();
    }
    Must(GetLayoutVol().Close());
}

void BM_LinksView1000(benchmark::State& state)
{
    LinkInfo record;
    record.tableFile = TablePath();
    record.viewType = kViewType;
    record.uid = 77;
    record.description = QStringLiteral("The contact");
    // The benchmark runs more than once: the links are made at the first run.
    static bool bMade = false;
    if (!std::exchange(bMade, true)) {
        LinksVol* hooks = LinksVol::GetHookLinksVol();
        if (!hooks)
            std::abort();
        (void)hooks->BeginTransaction();
        for (int i = 0; i < 1000; ++i) {
            LinkInfo other;
            other.tableFile = QDir(Dir().path()).filePath(QStringLiteral("TODOS.DB"));
            other.viewType = 1;
            other.uid = 1000 + i;
            other.description = QStringLiteral("To-do number %1").arg(i);
            other.date = Date(1 + i % 12, 1 + i % 28, 2000 + i % 20);
            if ((i % 2 ? CreateLink(record, other, true) : CreateLink(other, record, false)) != 0)
                std::abort();
        }
        (void)hooks->CommitTransaction();
    }
    for (auto _ : state) {
        LinksList list;
        list.Load(record);
        if (list.LinkCount() != 1000)
            std::abort();
        benchmark::DoNotOptimize(list.Rows().data());
    }
}

BENCHMARK(BM_EngineFirstScreen)->Apply(SizeArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirstScreen)->Apply(SizeArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirstPaint)->Apply(SizeArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPaintFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtScrollAreaFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtTableViewFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSeqNoRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScrollFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridSelectAllWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridTagAllWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSeekKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridTypeAhead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3CliCsv)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewReread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinksView1000)->Unit(benchmark::kMillisecond);

// --- Folders -----------------------------------------------------------------

// The contact table as a folder kind.
class ContactFolderVol final : public FolderVol {
public:
    ContactFolderVol() = default;
    bool Create() override { return CreateFromSchema(Schema()); }
    bool CreateIndexes(bool bOnlyMissing) override { return CreateSchemaIndexes(Schema(), bOnlyMissing); }
    QString GetDefaultUserLabel(int nLabel) override { return QStringLiteral("User %1").arg(nLabel + 1); }

private:
    static const TableSchema& Schema()
    {
        static const std::vector<SchemaField> fields = [] {
            std::vector<SchemaField> list;
            for (const BenchField& f : kContactFields)
                list.push_back({f.name, f.code});
            return list;
        }();
        static const TableSchema schema{fields, kContactKey, kContactUidField, {}, 1, "Contact"};
        return schema;
    }
};

constexpr int kFolders = 1000;
constexpr int kUserLists = 100;

// LISTMAN with 1,000 folders of four kinds (the first two Phone Books on
// copies of the contact table) and
// USERLIST with 100 lists, made once; answers the two folders' uids.
std::pair<std::int32_t, std::int32_t> MakeFolderTables()
{
    static std::pair<std::int32_t, std::int32_t> uids = [] {
        const QDir dir(Dir().path());
        for (const char* name : {"CO0001.DB", "CO0002.DB"})
            if (!QFile::exists(dir.filePath(QString::fromLatin1(name))) &&
                !QFile::copy(TablePath(), dir.filePath(QString::fromLatin1(name))))
                std::abort();
        FolderPoolVol pool(dir.filePath(QStringLiteral("LISTMAN.DB")));
        if (!pool.Open())
            std::abort();
        FolderPoolRec rec(pool);
        std::int32_t first = 0;
        std::int32_t second = 0;
        (void)pool.BeginTransaction();
        for (int i = 0; i < kFolders; ++i) {
            rec.Clear();
            Must(rec.SetString(FolderPoolVol::kName, QStringLiteral("Folder %1").arg(i, 4, 10, QLatin1Char('0'))));
            if (i < 2)
                Must(rec.SetString(FolderPoolVol::kFileName, i == 0 ? QStringLiteral("CO0001.DB") : QStringLiteral("CO0002.DB")));
            Must(rec.SetShort(FolderPoolVol::kViewType, i < 2 ? std::int16_t{0} : static_cast<std::int16_t>(i % 4)));
            if (rec.Insert(false) != 0)
                std::abort();
            if (i == 0)
                first = rec.GetUid();
            else if (i == 1)
                second = rec.GetUid();
        }
        (void)pool.CommitTransaction();
        Must(pool.Close());
        UserListVol lists(dir.filePath(QStringLiteral("USERLIST.DB")));
        if (!lists.Open())
            std::abort();
        Record item(lists);
        for (int i = 0; i < kUserLists; ++i) {
            item.Clear();
            Must(item.SetString(UserListVol::kName, QStringLiteral("List %1").arg(i)));
            Must(item.SetString(UserListVol::kFirstItemList, QStringLiteral("One\tTwo\tThree\t")));
            if (item.Insert(false) != 0)
                std::abort();
        }
        Must(lists.Close());
        // LINKS as the links layer makes it (BM_LinksView1000 may have already).
        LinksVol links(dir.filePath(QStringLiteral("LINKS.DB")));
        if (!links.Open())
            std::abort();
        Must(links.Close());
        return std::pair{first, second};
    }();
    return uids;
}

// The four shared tables opened as plain volumes and closed again: the table
// opens alone, without the start-up around them.
void BM_OpenSharedTablesBare(benchmark::State& state)
{
    MakeFolderTables();
    const QDir dir(Dir().path());
    for (auto _ : state) {
        std::vector<std::unique_ptr<Volume>> tables;
        for (const char* name : {"LAYOUT.DB", "USERLIST.DB", "LINKS.DB", "LISTMAN.DB"}) {
            auto table = std::make_unique<Volume>(dir.filePath(QString::fromLatin1(name)));
            if (!table->Open())
                std::abort();
            tables.push_back(std::move(table));
        }
        for (auto& table : tables)
            Must(table->Close());
        benchmark::DoNotOptimize(tables.size());
    }
}

void BM_SharedStartup(benchmark::State& state)
{
    MakeFolderTables();
    for (auto _ : state) {
        if (!StartUpSharedTablesWith(false, QString()))
            std::abort();
        ShutDownSharedTables(false);
    }
}

void BM_FolderSwitch(benchmark::State& state)
{
    const auto [first, second] = MakeFolderTables();
    ContactFolderVol folder;
    LayoutVol layouts{QDir(Dir().path()).filePath(QStringLiteral("LAYOUT.DB"))};
    if (!layouts.Open())
        std::abort();
    auto* grid = new TableGrid;
    FolderBrowserPanes panes(nullptr, QStringLiteral("Phone Book"), folder, 0, 4866, QStringLiteral("Phone Books"), grid);
    panes.resize(1100, 800);
    if (!panes.CreateClient(1100) || !panes.OpenFolder(first, false))
        std::abort();
    panes.show();
    bool bSecond = true;
    for (auto _ : state) {
        if (!panes.OpenFolder(bSecond ? second : first, false))
            std::abort();
        LayoutManager manager(layouts);
        manager.Attach(folder, kViewType);
        grid->Create(manager.LoadLayout(-1, false));
        grid->FillRows(0);
        if (grid->Model().RowsFetched() < kScreenRows)
            std::abort();
        bSecond = !bSecond;
    }
    Must(folder.Close());
    Must(layouts.Close());
}

BENCHMARK(BM_OpenSharedTablesBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharedStartup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and directories of a throw-away home, never the user's.
    qputenv("XDG_CONFIG_HOME", QDir(Dir().path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(Dir().path()).filePath(QStringLiteral("data")).toUtf8());
    OwnEventLoop ownLoop;   // the loop the program runs
    QApplication app(argc, argv);
    ownLoop.Release();
    ApplicationStyle::Install();   // the program's style, as main sets it up
    if (!OpenDatabaseWith(DbEngineOptions(), Dir().path()))
        return 1;
    MakeTables();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (HeldLayoutsSlot())
        (void)HeldLayoutsSlot()->Close();
    HeldLayoutsSlot().reset();
    LinksVol::CloseShared();
    CloseDatabase();
    return 0;
}
