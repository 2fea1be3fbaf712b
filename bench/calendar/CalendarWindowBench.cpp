// The Calendar window's figures, each beside its baseline in the same run
// (the program's main and data directory are CalendarBench.cpp's):
//   BM_FindActivity          Find Next over a calendar of 100,000 activities   | BM_SqliteContainsQuery
//                            for a part of the description, every one of its
//                            1,000 hits walked (positioned; date and uid)
//   BM_ActivityMove          an activity with a reminder dragged to another     | BM_EngineUpdateTwoRows
//                            day: the row, its reminder row, the notice
//   BM_CalendarSwitch        the Calendar window switched between the tabs of   | BM_DayPageOpen
//                            two calendars of 100,000 activities, the Day view
//                            shown (each switch reads the new calendar's day
//                            and is painted)
// BM_EngineUpdateTwoRows writes the same two rows by the table layer's plain
// Modify; BM_DayPageOpen builds the Day view of such a calendar on that day
// and paints it. Both are hosted alike: in a window shown once (ViewHost.h).
// BM_SqliteContainsQuery asks plain SQLite on the engine's own file for the
// same rows with a case-folding LIKE on its best plan, a pass over the table
// (checked with EXPLAIN QUERY PLAN before it runs).
#include "LimitSqlite.h"
#include "ViewHost.h"
#include "db/Volume.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/Document.h"
#include "modules/calendar/ActivityFinder.h"
#include "modules/calendar/ActivityOperations.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/CustomAgendaView.h"
#include "modules/calendar/views/CalendarSubViews.h"
#include "modules/calendar/views/DayGrid.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderTimes.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "util/Date.h"
#include "util/Directories.h"
#include "util/Time.h"
#include "modules/calendar/CalendarSettings.h"

#include <QDir>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kActivities = 100000;
constexpr int kHits = 1000;   // descriptions with "99 of": i % 100 == 99
const char* const kPart = "99 of";

void Must(bool bOk)
{
    if (!bOk)
        std::abort();
}

const Date kFirst(1, 4, 2100);   // ahead of any clock the benchmark runs on

QString MakeCalendar(const QString& name)
{
    const QString path = QDir(GetDataDir()).filePath(name);
    AgendaVol table(path);
    Must(table.Open());
    Must(table.BeginTransaction() == kDbOk);
    AgendaRec rec(table);
    const Date first = kFirst;
    for (int i = 0; i < kActivities; ++i) {
        rec.Clear();
        const Date day = first + i / 30;
        Must(rec.SetDate(FID_AGENDA_START_DATE, day) == kDbOk && rec.SetDate(FID_AGENDA_END_DATE, day) == kDbOk);
        Must(rec.SetTime(FID_AGENDA_START_TIME, Time(static_cast<std::uint32_t>(8 * 3600 + (i % 30) * 900))) == kDbOk);
        Must(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Activity %1 of the calendar").arg(i)) == kDbOk);
        Must(rec.SetShort(FID_AGENDA_VIEW, AgendaVol::kViewType) == kDbOk);
        Must(rec.Insert(false) == 0);
    }
    Must(table.CommitTransaction() == kDbOk);
    Must(table.Close() == kDbOk);
    return path;
}

QString FindCalendar()
{
    static const QString made = MakeCalendar(QStringLiteral("FINDCAL.DB"));
    return made;
}

void BM_FindActivity(benchmark::State& state)
{
    AgendaVol table(FindCalendar());
    Must(table.Open());
    std::int64_t sum = 0;
    for (auto _ : state) {
        ActivityFinder finder;   // each round a new dialog: the first Find Next asks the table
        int hits = 0;
        const QString part = QString::fromLatin1(kPart);
        for (auto hit = finder.FindNext(table, part, true, 0); hit; hit = finder.FindNext(table, part, true, hit->seqNo)) {
            sum += hit->start.GetDayNumber() + hit->uid;
            ++hits;
        }
        Must(hits == kHits);
    }
    benchmark::DoNotOptimize(sum);
    Must(table.Close() == kDbOk);
}

void BM_SqliteContainsQuery(benchmark::State& state)
{
    sqlite3* db = LimitOpen(FindCalendar().toStdString());
    const std::string sql = "SELECT rowid, f1, f4 FROM records WHERE f3 LIKE ?1";
    // The best plan is one pass (over the table, or over an index that holds
    // every column asked for); a walk of an index with a lookup of the row
    // per entry would be no fair baseline.
    sqlite3_stmt* plan = LimitPrepare(db, "EXPLAIN QUERY PLAN " + sql);
    while (sqlite3_step(plan) == SQLITE_ROW) {
        const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        Must(detail && std::strstr(detail, "SCAN")
             && (!std::strstr(detail, "INDEX") || std::strstr(detail, "COVERING INDEX")));
    }
    sqlite3_finalize(plan);
    sqlite3_stmt* query = LimitPrepare(db, sql);
    const std::string pattern = std::string("%") + kPart + "%";
    std::int64_t sum = 0;
    for (auto _ : state) {
        sqlite3_bind_text(query, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        int hits = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            sum += sqlite3_column_int64(query, 0) + sqlite3_column_int(query, 1) + sqlite3_column_int(query, 2);
            ++hits;
        }
        sqlite3_reset(query);
        Must(hits == kHits);
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(query);
    sqlite3_close(db);
}

// Two calendars of 100,000 activities in the folder pool; their uids.
std::pair<std::int32_t, std::int32_t> TwoCalendars()
{
    static std::pair<std::int32_t, std::int32_t> uids {0, 0};
    if (uids.first != 0)
        return uids;
    const QString files[] = {QStringLiteral("SWITCHA.DB"), QStringLiteral("SWITCHB.DB")};
    std::int32_t made[2] = {};
    for (int i = 0; i < 2; ++i) {
        (void)MakeCalendar(files[i]);
        FolderPoolVol pool;
        Must(pool.Open());
        FolderPoolRec rec(pool);
        rec.Clear();
        Must(rec.SetString(FolderPoolVol::kName, QStringLiteral("Calendar %1").arg(i)) == kDbOk);
        Must(rec.SetShort(FolderPoolVol::kViewType, AgendaVol::kViewType) == kDbOk);
        Must(rec.SetString(FolderPoolVol::kFileName, files[i]) == kDbOk);
        Must(rec.Insert(false) == 0);
        made[i] = rec.GetUid();
        Must(pool.Close() == kDbOk);
    }
    uids = {made[0], made[1]};
    return uids;
}

// The day in the middle of a calendar of kActivities, 30 a day.
Date MiddleDay() { return kFirst + kActivities / 30 / 2; }

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    ~PaintCounter() override { m_widget.removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        count += watched == &m_widget && event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    QWidget& m_widget;
};

// The Calendar window's size; the Day view fills it but for the tab strip.
constexpr QSize kWindowSize(800, 600);

void BM_DayPageOpen(benchmark::State& state)
{
    (void)TwoCalendars();
    AgendaVol table(QDir(GetDataDir()).filePath(QStringLiteral("SWITCHA.DB")));
    Must(table.Open());
    // Hosted as the switch's window is: shown once, each open painted.
    ViewHost host(kWindowSize);
    {
        // Once before the figure: every part of the page is painted by the host's paint.
        std::unique_ptr<CalendarWnd> day = CreateCalendarSubView(CalendarViewKind::Day, &host.Widget(), MiddleDay(), &table);
        Must(day != nullptr);
        day->setGeometry(QRect(QPoint(0, 0), kWindowSize));
        day->show();
        Must(host.PaintsEvery([](const QWidget&) { return true; }));
    }
    for (auto _ : state) {
        std::unique_ptr<CalendarWnd> day
            = CreateCalendarSubView(CalendarViewKind::Day, &host.Widget(), MiddleDay(), &table);
        Must(day != nullptr);
        day->setGeometry(QRect(QPoint(0, 0), kWindowSize));
        day->show();
        host.Paint();
    }
    Must(table.Close() == kDbOk);
}

void BM_CalendarSwitch(benchmark::State& state)
{
    const auto [a, b] = TwoCalendars();
    SetSharedCalendarDate(MiddleDay());
    // The Calendar template, as the program registers it, names the
    // document's settings section: a switch keeps its settings there.
    DocTemplate calendar(AgendaDoc::kCalendarTemplateId, QStringLiteral("Calendar\nagenda\n\n\n\nCalendarDocument\nCalendar Document"),
                         [] { return std::unique_ptr<Document>(); }, [](Document*, QWidget*) -> QWidget* { return nullptr; });
    AgendaDoc doc;
    doc.SetDocTemplate(&calendar);
    Must(!doc.GetIniSection().isEmpty());
    SetLastFolder(doc.GetIniSection(), a);
    (void)SetCalendarInt(kCalLastViewType, 0);
    ViewHost host(kWindowSize);
    CustomAgendaView view(doc, &host.Widget());
    view.setGeometry(QRect(QPoint(0, 0), kWindowSize));
    Must(view.Create());
    view.show();
    host.Paint();
    {
        // Once before the figure: a switch paints the Day view's grid again.
        DayGrid* grid = view.GetSubView()->GetDayGrid();
        Must(grid != nullptr);
        PaintCounter painted(*grid->viewport());
        view.OpenCalendar(b, false);
        host.Paint();
        Must(painted.count > 0);
        view.OpenCalendar(a, false);
        host.Paint();
    }
    bool bOnA = true;
    for (auto _ : state) {
        view.OpenCalendar(bOnA ? b : a, false);
        host.Paint();
        bOnA = !bOnA;
    }
    Must(view.GetSubView()->GetDate() == MiddleDay());
    doc.SetDocTemplate(nullptr);
}

// One activity with a reminder in a calendar of its own; the table stands on it.
std::int32_t ActivityWithReminder(AgendaVol& table)
{
    AgendaRec rec(table);
    rec.Clear();
    Must(rec.SetDate(FID_AGENDA_START_DATE, kFirst) == kDbOk && rec.SetDate(FID_AGENDA_END_DATE, kFirst) == kDbOk);
    Must(rec.SetTime(FID_AGENDA_START_TIME, Time(9, 0, 0)) == kDbOk && rec.SetTime(FID_AGENDA_END_TIME, Time(10, 0, 0)) == kDbOk);
    Must(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Moved about")) == kDbOk);
    Must(rec.SetShort(FID_AGENDA_VIEW, AgendaVol::kViewType) == kDbOk);
    Must(rec.Insert(false) == 0);
    Must(GetAlertsVol() != nullptr);
    Must(SetActivityReminder(*GetAlertsVol(), rec, 15, kLeadMinutes, true, QString(), false, Time(9, 0, 0), 0, QString()));
    return rec.GetUid();
}

void BM_ActivityMove(benchmark::State& state)
{
    AgendaVol table(QDir(GetDataDir()).filePath(QStringLiteral("MOVECAL.DB")));
    Must(table.Open());
    const std::int32_t uid = ActivityWithReminder(table);
    int day = 1;
    for (auto _ : state) {
        Must(table.FindUid(uid) == 0);
        AgendaRec rec(table);
        Must(rec.Read() == kDbOk);
        Must(ActivityOperations::MoveActivityToDate(rec, kFirst + day, Time(9, 0, 0), true));
        day = day % 300 + 1;
    }
    Must(table.Close() == kDbOk);
}

void BM_EngineUpdateTwoRows(benchmark::State& state)
{
    AgendaVol table(QDir(GetDataDir()).filePath(QStringLiteral("PLAINMOVE.DB")));
    Must(table.Open());
    const std::int32_t uid = ActivityWithReminder(table);
    AgendaRec probe(table);
    Must(table.FindUid(uid) == 0 && probe.Read() == kDbOk);
    const std::int32_t reminder = probe.GetLong(FID_AGENDA_REMINDER);
    AlertsVol& alerts = *GetAlertsVol();
    int day = 1;
    for (auto _ : state) {
        const Date to = kFirst + day;
        Must(table.FindUid(uid) == 0);
        AgendaRec rec(table);
        Must(rec.Read() == kDbOk);
        Must(rec.SetDate(FID_AGENDA_START_DATE, to) == kDbOk && rec.SetDate(FID_AGENDA_END_DATE, to) == kDbOk);
        Must(rec.Modify() == kDbOk);
        Must(alerts.FindUid(reminder) == 0);
        AlertsRec row(alerts);
        Must(row.Read() == kDbOk);
        const ReminderMoment due = ComputeReminderTimes(to, Time(9, 0, 0), kLeadMinutes, 15, Time(9, 0, 0));
        Must(row.SetDate(AlertsVol::kAlertDate, to) == kDbOk && row.SetDate(AlertsVol::kNotifyDate, due.notifyDate) == kDbOk);
        Must(row.SetTime(AlertsVol::kNotifyTime, due.notifyTime) == kDbOk);
        Must(row.Modify() == kDbOk);
        day = day % 300 + 1;
    }
    Must(table.Close() == kDbOk);
}

BENCHMARK(BM_DayPageOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineUpdateTwoRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivityMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteContainsQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindActivity)->Unit(benchmark::kMillisecond);

}  // namespace
