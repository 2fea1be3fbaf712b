// The three lists of reminders and their owners, each on a table of 100,000
// rows to its first screen of 40 rows, offscreen, beside the record grid
// alone on the same table in the same run; every window a sub-window of one
// shown workspace, as the program opens its windows:
//   BM_TodoListOpen        the To-Do List's document and view             | BM_GridFirstScreen/Todos
//   BM_RemindersListOpen   the Reminders window's document and view       | BM_GridFirstScreen/Reminders
//   BM_ActivityListOpen    the Activity List's document and view          | BM_GridFirstScreen/Activities
//   BM_GridFirstScreen     open the table, load its layout, show the grid, fill 40 rows
//   BM_ListBesideGrid/...  each list's open and its grid's, timed pass by pass (beside the figures)
#include "BenchHome.h"
#include "BenchWorkspace.h"
#include "PassClock.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/TableGrid.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIChild.h"
#include "modules/calendar/ActivityListModule.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/AgendaView.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/list/AlertsDoc.h"
#include "modules/reminders/list/AlertsView.h"
#include "modules/reminders/list/RemindersListModule.h"
#include "modules/todos/TodosDoc.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosModule.h"
#include "modules/todos/TodosView.h"
#include "modules/todos/TodosVol.h"
#include "platform/dbengine/DbSession.h"
#include "platform/grid/GridModel.h"
#include "util/Directories.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

void Must(DbResult result)
{
    if (result != kDbOk)
        std::abort();
}

constexpr int kRecords = 100000;
constexpr int kScreenRows = 40;

// Fills the table with rows of the kind and gives it its default layout.
void Fill(Volume& table, std::uint16_t viewType, const std::function<void(Record&, int)>& row)
{
    if (!table.Open())
        std::abort();
    Record& rec = table.GetRecord();
    Must(table.BeginTransaction());
    for (int i = 0; i < kRecords; ++i) {
        rec.Clear();
        row(rec, i);
        if (rec.Insert(false) != 0)
            std::abort();
    }
    Must(table.CommitTransaction());
    LayoutManager manager(GetLayoutVol());
    manager.Attach(table, viewType);
    manager.MakeDefaultLayout(true);
    Must(table.Close());
}

Date DayOf(int i) { return Date(1, 1, 2020) + i / 30; }

void MakeTables()
{
    GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
    if (!GetLayoutVol().Open())
        std::abort();
    TodosVol todos(GetTodosTableName());
    Fill(todos, TodosVol::kViewType, [](Record& rec, int i) {
        Must(rec.SetDate(FID_TODOS_DUE_DATE, DayOf(i)));
        Must(rec.SetString(FID_TODOS_DESCRIPTION, QStringLiteral("Task %1").arg(i, 6, 10, QLatin1Char('0'))));
        Must(rec.SetShort(FID_TODOS_PRIORITY, static_cast<std::int16_t>(i % 3)));
        Must(rec.SetShort(FID_TODOS_STATUS, static_cast<std::int16_t>(i % 5 == 0 ? 2 : 1)));
    });
    AlertsVol alerts;
    Fill(alerts, AlertsVol::kViewType, [](Record& rec, int i) {
        Must(rec.SetDate(AlertsVol::kNotifyDate, DayOf(i)));
        Must(rec.SetTime(AlertsVol::kNotifyTime, Time(static_cast<std::uint32_t>(i % 86400))));
        Must(rec.SetString(AlertsVol::kMessage, QStringLiteral("Reminder %1").arg(i, 6, 10, QLatin1Char('0'))));
        Must(rec.SetDate(AlertsVol::kAlertDate, DayOf(i)));
        Must(rec.SetShort(AlertsVol::kType, static_cast<std::int16_t>(i % 17)));
        Must(rec.SetShort(AlertsVol::kView, 2));
    });
    AgendaVol agenda(GetAgendaTableName());
    Fill(agenda, AgendaVol::kViewType, [](Record& rec, int i) {
        Must(rec.SetDate(FID_AGENDA_START_DATE, DayOf(i)));
        Must(rec.SetTime(FID_AGENDA_START_TIME, Time(static_cast<std::uint32_t>(8 * 3600 + (i % 30) * 600))));
        Must(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Meeting %1").arg(i, 6, 10, QLatin1Char('0'))));
        Must(rec.SetDate(FID_AGENDA_END_DATE, DayOf(i)));
        Must(rec.SetTime(FID_AGENDA_END_TIME, Time(static_cast<std::uint32_t>(8 * 3600 + (i % 30) * 600 + 1800))));
        Must(rec.SetShort(FID_AGENDA_VIEW, 3));
    });
}

// A window of the kind as the program opens it: its document and view in a
// document window, a sub-window of the shown workspace, with its first
// screen filled; then closed. (The To-Do List and the Activity List sit in
// the folder browser's frame in the program; the folder pane beside them is
// the folder browser's figure, not theirs.)
// One pass, out of line so that a profiler can count it alone.
template <class Doc, class View>
[[gnu::noinline]] void OpenListOnce(DocTemplate& tmpl, QWidget* (*makeView)(Document*, QWidget*), int& height)
{
    auto doc = std::make_unique<Doc>();
    tmpl.AddDocument(doc.get());
    MDIChild window;
    if (!window.LoadFrame(nullptr, std::move(doc), makeView))
        std::abort();
    auto* view = dynamic_cast<View*>(window.GetActiveView());
    if (!view)
        std::abort();
    TableGrid& grid = view->Grid();
    ShowInWorkspace(window, grid, 900, height, kScreenRows);
    grid.FillRows(0);
    if (grid.Model().RowsFetched() < kScreenRows || grid.NumRows() < kRecords)
        std::abort();
}

template <class Doc, class View>
void OpenList(benchmark::State& state, unsigned templateId, const char* docString,
              QWidget* (*makeView)(Document*, QWidget*))
{
    DocTemplate tmpl(templateId, QString::fromLatin1(docString), {}, {});
    int height = 1000;
    (void)BenchWorkspace();
    for (auto _ : state)
        OpenListOnce<Doc, View>(tmpl, makeView, height);
}

void BM_TodoListOpen(benchmark::State& state)
{
    OpenList<TodosDoc, TodosView>(state, TodosDoc::kTemplateId, "To-Do List\ntodos", MakeTodosView);
}

void BM_RemindersListOpen(benchmark::State& state)
{
    OpenList<AlertsDoc, AlertsView>(state, AlertsDoc::kTemplateId, "Reminders\nalerts", MakeAlertsView);
}

void BM_ActivityListOpen(benchmark::State& state)
{
    OpenList<AgendaDoc, AgendaView>(state, AgendaDoc::kActivityListTemplateId, "Activity List\nactivity", MakeAgendaView);
}

// The grid alone on the same table, in a plain sub-window of the same
// workspace, sized to the same 40 rows.
template <class Vol>
[[gnu::noinline]] void GridFirstScreenOnce(std::uint16_t viewType, const QString& name, int& height)
{
    Vol table(name);
    if (!table.Open())
        std::abort();
    OpenPlainGridInWorkspace(table, viewType, 900, height, kScreenRows);
}

template <class Vol>
void GridFirstScreen(benchmark::State& state, std::uint16_t viewType, const QString& name)
{
    int height = 1000;
    (void)BenchWorkspace();
    for (auto _ : state)
        GridFirstScreenOnce<Vol>(viewType, name, height);
}

void BM_GridFirstScreen_Todos(benchmark::State& state)
{
    GridFirstScreen<TodosVol>(state, TodosVol::kViewType, GetTodosTableName());
}

void BM_GridFirstScreen_Reminders(benchmark::State& state)
{
    GridFirstScreen<AlertsVol>(state, AlertsVol::kViewType, GetAlertsTableName());
}

void BM_GridFirstScreen_Activities(benchmark::State& state)
{
    GridFirstScreen<AgendaVol>(state, AgendaVol::kViewType, GetAgendaTableName());
}

// Beside the figures above, not part of them: each pass the list's open, then
// the grid alone on the same table, each timed on the thread's CPU clock, so
// that both sides of the ratio meet the same state of a shared machine (a
// busy neighbour, a slow spell) where repetitions taken apart do not. The
// counters are the medians of the two and of the passes' list-to-grid ratios.
template <class Doc, class View, class Vol>
void ListBesideGrid(benchmark::State& state, unsigned templateId, const char* docString,
                    QWidget* (*makeView)(Document*, QWidget*), std::uint16_t viewType, const QString& name)
{
    DocTemplate tmpl(templateId, QString::fromLatin1(docString), {}, {});
    int listHeight = 1000;
    int gridHeight = 1000;
    (void)BenchWorkspace();
    // A pass of each before the clock: the heights are found, the bar is made.
    OpenListOnce<Doc, View>(tmpl, makeView, listHeight);
    GridFirstScreenOnce<Vol>(viewType, name, gridHeight);
    std::vector<double> lists;
    std::vector<double> grids;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double start = ThreadCpuNanoseconds();
        OpenListOnce<Doc, View>(tmpl, makeView, listHeight);
        const double listed = ThreadCpuNanoseconds();
        GridFirstScreenOnce<Vol>(viewType, name, gridHeight);
        const double done = ThreadCpuNanoseconds();
        lists.push_back(listed - start);
        grids.push_back(done - listed);
        ratios.push_back((listed - start) / (done - listed));
    }
    state.counters["list_us"] = Median(lists) / 1e3;
    state.counters["grid_us"] = Median(grids) / 1e3;
    state.counters["list_per_grid"] = Median(ratios);
}

void BM_ListBesideGrid_Todos(benchmark::State& state)
{
    ListBesideGrid<TodosDoc, TodosView, TodosVol>(state, TodosDoc::kTemplateId, "To-Do List\ntodos", MakeTodosView,
                                                  TodosVol::kViewType, GetTodosTableName());
}

void BM_ListBesideGrid_Reminders(benchmark::State& state)
{
    ListBesideGrid<AlertsDoc, AlertsView, AlertsVol>(state, AlertsDoc::kTemplateId, "Reminders\nalerts", MakeAlertsView,
                                                     AlertsVol::kViewType, GetAlertsTableName());
}

void BM_ListBesideGrid_Activities(benchmark::State& state)
{
    ListBesideGrid<AgendaDoc, AgendaView, AgendaVol>(state, AgendaDoc::kActivityListTemplateId,
                                                     "Activity List\nactivity", MakeAgendaView, AgendaVol::kViewType,
                                                     GetAgendaTableName());
}

BENCHMARK(BM_TodoListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirstScreen_Todos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemindersListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirstScreen_Reminders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivityListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirstScreen_Activities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBesideGrid_Todos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBesideGrid_Reminders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBesideGrid_Activities)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInTempHome(argc, argv, [] {
        if (!QDir().mkpath(GetPrivateDir()))
            return false;
        MakeTables();
        return true;
    });
}
