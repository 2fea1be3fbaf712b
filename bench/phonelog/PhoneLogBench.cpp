// The Phone Log on a PHONELOG table of 100,000 calls, beside its baseline in
// the same run, both in sub-windows of one shown workspace:
//   BM_PhoneLogOpen      the Phone Log window: its document, the phone     | BM_GridFirstScreen
//                        log view with its layout and its first screen of
//                        40 rows, offscreen
//   BM_GridFirstScreen   the record grid alone on the same table: open it,
//                        load its layout, show the grid, fill 40 rows
#include "BenchHome.h"
#include "BenchWorkspace.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/TableGrid.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIChild.h"
#include "modules/phonelog/PhoneLogDoc.h"
#include "modules/phonelog/PhoneLogModule.h"
#include "modules/phonelog/PhoneLogRec.h"
#include "modules/phonelog/PhoneLogView.h"
#include "modules/phonelog/PhoneLogVol.h"
#include "platform/dbengine/DbSession.h"
#include "platform/grid/GridModel.h"
#include "util/Directories.h"
#include "util/Profile.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void Must(DbResult result)
{
    if (result != kDbOk)
        std::abort();
}

constexpr int kCalls = 100000;
constexpr int kScreenRows = 40;

QString TablePath() { return QDir(GetDataDir()).filePath(QStringLiteral("PHONELOG.DB")); }

// 100,000 calls over a year, of a thousand people, and the default layout.
void MakeTables()
{
    PhoneLogVol table(TablePath());
    if (!table.Open())
        std::abort();
    PhoneLogRec call(table);
    Must(table.BeginTransaction());
    for (int i = 0; i < kCalls; ++i) {
        call.Clear();
        Must(call.SetDate(FID_PHONELOG_DATE, Date(1 + i % 12, 1 + i % 28, 2025)));
        Must(call.SetTime(FID_PHONELOG_TIME, Time(static_cast<std::uint32_t>(i * 7 % 86400))));
        Must(call.SetString(FID_PHONELOG_LAST_NAME, QStringLiteral("Name %1").arg(i % 1000, 4, 10, QLatin1Char('0'))));
        Must(call.SetString(FID_PHONELOG_FIRST_NAME, QStringLiteral("First")));
        Must(call.SetString(FID_PHONELOG_PHONE, QStringLiteral("555-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))));
        Must(call.SetString(FID_PHONELOG_DESCRIPTION, QStringLiteral("Call number %1 about the order").arg(i)));
        Must(call.SetString(FID_PHONELOG_COMPANY, QStringLiteral("Company %1").arg(i % 300)));
        Must(call.SetTime(FID_PHONELOG_DURATION, Time(static_cast<std::uint32_t>(i % 3600))));
        Must(call.SetOutcome(static_cast<std::int16_t>(i % OUTCOME_COUNT)));
        if (call.Insert(false) != 0)
            std::abort();
    }
    Must(table.CommitTransaction());
    GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
    if (!GetLayoutVol().Open())
        std::abort();
    LayoutManager manager(GetLayoutVol());
    manager.Attach(table, PhoneLogVol::kViewType);
    manager.MakeDefaultLayout(true);
    Must(table.Close());
}

// The grid alone, in a plain sub-window of the workspace sized to 40 rows;
// one pass out of line, for a profiler.
[[gnu::noinline]] void GridFirstScreenOnce(int& height)
{
    PhoneLogVol table(TablePath());
    if (!table.Open())
        std::abort();
    OpenPlainGridInWorkspace(table, PhoneLogVol::kViewType, 1100, height, kScreenRows);
}

void BM_GridFirstScreen(benchmark::State& state)
{
    int height = 1000;
    (void)BenchWorkspace();
    for (auto _ : state)
        GridFirstScreenOnce(height);
}

// One opening of the Phone Log, out of line so that a profiler can count it alone.
[[gnu::noinline]] void OpenPhoneLogOnce(DocTemplate& phoneLog, int& height)
{
    auto doc = std::make_unique<PhoneLogDoc>();
    phoneLog.AddDocument(doc.get());
    MDIChild window;
    if (!window.LoadFrame(nullptr, std::move(doc), MakePhoneLogView))
        std::abort();
    auto* view = dynamic_cast<PhoneLogView*>(window.GetActiveView());
    if (!view)
        std::abort();
    ShowInWorkspace(window, view->Grid(), 1100, height, kScreenRows);
    view->Grid().FillRows(0);
    if (view->Grid().Model().RowsFetched() < kScreenRows || view->Grid().NumRows() < kCalls)
        std::abort();
}

// The Phone Log window as the program opens it: a document window in the
// workspace, sized so that its grid shows the baseline's 40 rows.
void BM_PhoneLogOpen(benchmark::State& state)
{
    DocTemplate phoneLog(4616, QStringLiteral("Phone Log\nphonelog"), {}, {});
    int height = 1000;
    (void)BenchWorkspace();
    for (auto _ : state)
        OpenPhoneLogOnce(phoneLog, height);
}

BENCHMARK(BM_GridFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneLogOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInTempHome(argc, argv, [] {
        MakeTables();
        return true;
    });
}
