// The Phone Book on a contact table of 100,000 records, each figure beside
// its baseline in the same run:
//   BM_PhoneBookOpen     the Phone Book window on the folder, opened as an    | BM_EngineFirstScreen
//                        MDI child of a main frame shown once per run: the    | BM_GridFirstScreen
//                        folder pane, the contact view with its layout and
//                        its first screen of 40 rows, offscreen; at 10,000
//                        to 10,000,000 contacts (the argument), each size
//                        made once per run; between opens, untimed, the
//                        events the open posted are delivered as the
//                        program's event loop would
//   BM_GridFirstScreen   the contact table's grid alone, made, sized, shown
//                        in a shown window, its 40 rows filled, destroyed
//   BM_ContactSave1000   1,000 contacts stored through ContactRec and         | BM_VolumeInsertDup1000
//                        inserted with the duplicate test on
//   BM_FindCompany       a part of the company name in 100,000 contacts (under 200 ms)
#include "BenchHome.h"
#include "ContactRecordSum.h"
#include "ContactSchema.h"
#include "SizedTable.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/TableGrid.h"
#include "db/Volume.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"
#include "folders/MDIFolderBrowser.h"
#include "framework/base/WinApp.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIClientWnd.h"
#include "framework/mdi/MDIFrame.h"
#include "framework/mdi/MenuResource.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSearch.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactView.h"
#include "modules/contacts/ContactVol.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbSession.h"
#include "platform/grid/GridModel.h"
#include "platform/profile/IniReadTurns.h"
#include "util/Directories.h"
#include "util/Profile.h"

#include <QApplication>
#include <QDir>
#include <map>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void Must(DbResult result)
{
    if (result != kDbOk)
        std::abort();
}

constexpr int kRecords = 100000;
constexpr int kScreenRows = 40;
constexpr int kSaves = 1000;

// The tables live in the program's data directory, where the folders look.
QString DataPath(const char* name) { return QDir(GetDataDir()).filePath(QString::fromLatin1(name)); }

QString TablePath() { return DataPath("CONTACT.DB"); }

constexpr std::int64_t kSizes[] = {10000, 100000, 1000000, 10000000};

QString SizedFileName(std::int64_t rows) { return QStringLiteral("CONTACT_%1.DB").arg(rows); }

// The folder of CONTACT.DB, the one the other figures open.
std::int32_t& MainFolder()
{
    static std::int32_t uid = 0;
    return uid;
}

// The folder of each size by its record count.
std::map<std::int64_t, std::int32_t>& FolderUids()
{
    static std::map<std::int64_t, std::int32_t> uids;
    return uids;
}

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
            if (f != kContactUidField && f != FID_CONTACT_DISPLAY_BIRTHDAY && f != FID_CONTACT_CALL_BACK_SCHEDULED)
                (void)rec.SetLong(f, pool.ints[p][f - 1]);
            break;
        }
    }
}

// The contact table of 100,000 records, its default layout and the folder
// that names it, made once.
void MakeTables()
{
    ContactVol table(TablePath());
    if (!table.Open())
        std::abort();
    Record& rec = table.GetRecord();
    Must(table.BeginTransaction());
    for (int i = 0; i < kRecords; ++i) {
        rec.Clear();
        FillRecord(rec, i);
        if (rec.Insert(false) != 0)
            std::abort();
    }
    Must(table.CommitTransaction());
    GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
    if (!GetLayoutVol().Open())
        std::abort();
    LayoutManager manager(GetLayoutVol());
    manager.Attach(table, ContactVol::kViewType);
    manager.MakeDefaultLayout(true);
    Must(table.Close());

    FolderPoolVol pool;
    if (!pool.Open())
        std::abort();
    FolderPoolRec folder(pool);
    folder.Clear();
    Must(folder.SetString(FolderPoolVol::kName, QStringLiteral("Contacts")));
    Must(folder.SetString(FolderPoolVol::kFileName, QStringLiteral("CONTACT.DB")));
    Must(folder.SetShort(FolderPoolVol::kViewType, 0));
    if (folder.Insert(false) != 0)
        std::abort();
    SetLastFolder(PhoneBookSection(), folder.GetUid());
    if (GetLastFolder(PhoneBookSection()) != folder.GetUid())
        std::abort();
    MainFolder() = folder.GetUid();
    // A folder for each size; its table is made when first opened.
    for (std::int64_t rows : kSizes) {
        folder.Clear();
        Must(folder.SetString(FolderPoolVol::kName, QStringLiteral("Contacts %1").arg(rows)));
        Must(folder.SetString(FolderPoolVol::kFileName, SizedFileName(rows)));
        Must(folder.SetShort(FolderPoolVol::kViewType, 0));
        if (folder.Insert(false) != 0)
            std::abort();
        FolderUids()[rows] = folder.GetUid();
    }
    Must(pool.Close());
}

// The table of a size, made on first use; its path.
QString SizedTable(std::int64_t rows)
{
    const QString path = QDir(GetDataDir()).filePath(SizedFileName(rows));
    if (!QFile::exists(path)) {
        sized_table::Make(TablePath(), path, rows, FID_CONTACT_UID);
        // The first open as a table sees to its indexes: part of the making.
        ContactVol table(path);
        if (!table.Open())
            std::abort();
        Must(table.Close());
    }
    return path;
}

void SizeArguments(benchmark::internal::Benchmark* b)
{
    for (std::int64_t rows : kSizes)
        b->Arg(rows);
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

// One pass of BM_EngineFirstScreen, out of line so that a profiler can count one.
[[gnu::noinline]] void EngineFirstScreenOnce(const QString& path)
{
    std::unique_ptr<DbCursor> cursor;
    Must(GetDbHandle().OpenTable(path, 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor));
    benchmark::DoNotOptimize(ReadFirstScreen(*cursor, kScreenRows));
}

void BM_EngineFirstScreen(benchmark::State& state)
{
    const QString path = SizedTable(state.range(0));
    for (auto _ : state)
        EngineFirstScreenOnce(path);
}

// One pass of BM_GridFirstScreen, out of line so that a profiler can count one.
[[gnu::noinline]] void GridFirstScreenOnce(const QString& path, std::int64_t rows)
{
    ContactVol table(path);
    if (!table.Open())
        std::abort();
    TableGrid grid(&Host());
    LayoutManager manager(GetLayoutVol());
    manager.Attach(table, ContactVol::kViewType);
    grid.Create(manager.LoadLayout(-1, false));
    grid.resize(900, grid.rowHeight(0) * kScreenRows + grid.horizontalHeader()->sizeHint().height() + 2 * grid.frameWidth());
    grid.show();
    grid.FillRows(0);
    if (grid.Model().RowsFetched() < kScreenRows || grid.NumRows() != rows)
        std::abort();
}

void BM_GridFirstScreen(benchmark::State& state)
{
    const QString path = SizedTable(state.range(0));
    (void)Host();
    for (auto _ : state)
        GridFirstScreenOnce(path, state.range(0));
}

// The main frame the Phone Book opens in, made and shown once per run: in the
// program the window is always an MDI child of a shown main frame, so a new
// top-level window (a platform window and a backing store) per open is not
// part of what an open costs.
MDIFrame& MainFrame()
{
    static WinApp app;
    static MDIFrame* frame = [] {
        RegisterContactModule();
        auto* f = new MDIFrame;
        if (!f->LoadFrame(kMenuMainFrame))
            std::abort();
        f->show();
        f->resize(1500, 1300);
        QApplication::processEvents();
        return f;
    }();
    return *frame;
}

// The Phone Book's template, as the program registers it: its title names
// the module's section; its menu is the module's, built by its first window
// and kept, as the program keeps it, for every later one (the benchmark runs
// each size more than once).
DocTemplate& PhoneBookTemplate()
{
    static DocTemplate phoneBook(4609, QStringLiteral("Phone Book\ncontact\n\n\n\nContactDocument\nContact Document"), {}, {});
    return phoneBook;
}

// Opens the Phone Book as its template does (DocTemplate::OpenNewDocument):
// a new window takes three quarters of the frame's workspace.
ContactView* OpenPhoneBook(MDIFrame& frame, DocTemplate& phoneBook, MDIChild*& child)
{
    auto doc = std::make_unique<ContactDoc>();
    phoneBook.AddDocument(doc.get());
    auto window = std::make_unique<MDIFolderBrowser>();
    if (!window->LoadFrame(&phoneBook, std::move(doc), MakeContactView))
        std::abort();
    child = frame.AddChild(std::move(window));
    auto* view = dynamic_cast<ContactView*>(static_cast<MDIFolderBrowser*>(child)->GetBrowseView());
    if (!view)
        std::abort();
    return view;
}

// The frame's height set once so that a new window's grid shows the 40 rows
// of the baselines' screen.
void FitFrameToScreenRows(MDIFrame& frame, DocTemplate& phoneBook)
{
    static bool fitted = false;
    for (int i = 0; i < 4 && !fitted; ++i) {
        MDIChild* child = nullptr;
        ContactView* view = OpenPhoneBook(frame, phoneBook, child);
        const int extra = view->Grid().GetRowsShown() - kScreenRows;
        const int rowHeight = view->Grid().rowHeight(0);
        delete child;
        fitted = extra == 0;
        frame.resize(frame.width(), frame.height() - extra * rowHeight * 4 / 3);
        QApplication::processEvents();
    }
    if (!fitted)
        std::abort();
}

// What the program's event loop does once an open has returned to it: the
// events the open posted are delivered and the objects it let go of with
// deleteLater are deleted. Without it every pass leaves its posted events and
// its discarded objects behind (two geometry animations of the frame's central
// widget per open among them), and each later pass pays for the longer queue
// and the longer child lists.
void ReturnToEventLoop()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One pass of BM_PhoneBookOpen, out of line so that a profiler can count one open.
[[gnu::noinline]] void OpenShowAndClose(MDIFrame& frame, DocTemplate& phoneBook, std::int64_t rows)
{
    MDIChild* child = nullptr;
    ContactView* view = OpenPhoneBook(frame, phoneBook, child);
    view->Grid().FillRows(0);
    if (view->Grid().Model().RowsFetched() < kScreenRows || view->Grid().NumRows() != rows ||
        view->Grid().GetRowsShown() != kScreenRows)
        std::abort();
    delete child;
}

void BM_PhoneBookOpen(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    (void)SizedTable(rows);
    SetLastFolder(PhoneBookSection(), FolderUids().at(rows));
    MDIFrame& frame = MainFrame();
    // One look at each settings file a turn of the event loop, as the
    // program's start-up has it for the program's life.
    const IniReadTurns turns;
    DocTemplate& phoneBook = PhoneBookTemplate();
    FitFrameToScreenRows(frame, phoneBook);
    for (auto _ : state) {
        OpenShowAndClose(frame, phoneBook, rows);
        state.PauseTiming();
        ReturnToEventLoop();
        state.ResumeTiming();
    }
    SetLastFolder(PhoneBookSection(), MainFolder());
}

// A plain table of the contact schema with the contact table's duplicate test.
class PlainContactTable final : public Volume {
public:
    explicit PlainContactTable(const QString& path) : Volume(path, FID_CONTACT_UID, FID_CONTACT_NOTES) {}
    std::uint16_t GetViewType() override { return 0; }
    int GetDuplicateFields(std::uint16_t* list, int nMax) override { return GetSchemaDuplicateFields(kContactSchema, list, nMax); }
    bool Create() override { return CreateFromSchema(kContactSchema); }
    bool CreateIndexes(bool bOnlyMissing) override { return CreateSchemaIndexes(kContactSchema, bOnlyMissing); }
};

void BM_VolumeInsertDup1000(benchmark::State& state)
{
    PlainContactTable table(DataPath("PLAIN.DB"));
    if (!table.Open())
        std::abort();
    Record& rec = table.GetRecord();
    for (auto _ : state) {
        state.PauseTiming();
        Must(table.EmptyTable());
        state.ResumeTiming();
        for (int i = 0; i < kSaves; ++i) {
            rec.Clear();
            FillRecord(rec, i);
            if (rec.Insert(true) != 0)
                std::abort();
        }
    }
    Must(table.Close());
}

void BM_ContactSave1000(benchmark::State& state)
{
    ContactVol table(DataPath("SAVED.DB"));
    if (!table.Open())
        std::abort();
    for (auto _ : state) {
        state.PauseTiming();
        Must(table.EmptyTable());
        state.ResumeTiming();
        for (int i = 0; i < kSaves; ++i) {
            ContactRec rec(table);
            rec.Clear();
            FillRecord(rec, i);
            if (rec.Insert(true) != 0)
                std::abort();
        }
    }
    Must(table.Close());
}

void BM_FindCompany(benchmark::State& state)
{
    std::size_t found = 0;
    ContactVol table(TablePath());
    if (!table.Open())
        std::abort();
    for (auto _ : state) {
        const auto uids = FindContactsByCompany(table, QStringLiteral("VALUE 42"));
        if (!uids || uids->empty())
            std::abort();
        found = uids->size();
    }
    Must(table.Close());
    state.counters["found"] = static_cast<double>(found);
}

BENCHMARK(BM_EngineFirstScreen)->Apply(SizeArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirstScreen)->Apply(SizeArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneBookOpen)->Apply(SizeArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VolumeInsertDup1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactSave1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindCompany)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInTempHome(argc, argv, [] {
        // The settings in files of the throw-away home: this one must stick.
        SetCheckDuplicates(1);
        if (GetCheckDuplicates() != 1)
            return false;
        MakeTables();
        return true;
    });
}
