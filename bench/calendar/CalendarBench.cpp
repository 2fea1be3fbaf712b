// Activities on the AGENDA table, each figure beside its baseline in the same run:
//   BM_ActivitySeries10y  a daily activity with a reminder over ten years: the    | BM_EngineInsertSeries
//                         first saved with its reminder, then its 3,652 further
//                         occurrences with their reminder rows and links through
//                         the Activity dialog's save path, without windows
//   BM_AgendaDayRead/N    one day's 30 activities of a calendar of N, read whole  | BM_LimitDayRead/N
//                         through the module's day read
//   BM_DeleteSeries10y    that series deleted whole ("All Related"): 3,653        | BM_EngineDeleteRange
//                         activities with their reminder rows and links
// BM_EngineDeleteRange deletes the same activities and reminder rows by plain
// deletes of the table layer in one transaction.
// BM_EngineInsertSeries writes the same activities and reminder rows by plain
// inserts of the table layer in one transaction; BM_LimitDayRead reads the
// same rows by plain C against SQLite on the engine's own file and index.
#include "LimitSqlite.h"
#include "browser/links/LinksVol.h"
#include "db/Volume.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/ActivitySeries.h"
#include "modules/calendar/AgendaDays.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"
#include "platform/dbengine/DbSession.h"
#include "platform/profile/IniProfileBackend.h"
#include "util/Directories.h"
#include "util/Profile.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

void Must(DbResult result)
{
    if (result != kDbOk)
        std::abort();
}

constexpr int kPerDay = 30;
constexpr int kTenYears = 31;   // span code "Ten Years"

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString DataPath(const QString& name) { return QDir(GetDataDir()).filePath(name); }

// A day well ahead of any clock the benchmark runs on: no reminder has passed.
const Date kFirstDay(1, 4, 2100);

void FillActivity(Record& rec, const Date& day, int i)
{
    rec.Clear();
    Must(rec.SetDate(FID_AGENDA_START_DATE, day));
    Must(rec.SetDate(FID_AGENDA_END_DATE, day));
    Must(rec.SetTime(FID_AGENDA_START_TIME, Time(static_cast<std::uint32_t>(8 * 3600 + (i % kPerDay) * 900))));
    Must(rec.SetTime(FID_AGENDA_END_TIME, Time(static_cast<std::uint32_t>(8 * 3600 + (i % kPerDay) * 900 + 1800))));
    Must(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Activity %1 of the calendar").arg(i)));
    Must(rec.SetShort(FID_AGENDA_VIEW, AgendaVol::kViewType));
}

void FillReminder(AlertsRec& row, const AgendaRec& activity, const QString& file)
{
    row.Clear();
    if (!FillOwnedRow(row, activity.GetString(FID_AGENDA_DESCRIPTION), activity.GetUid(), file, 3))
        std::abort();
    const Date day = activity.GetDate(FID_AGENDA_START_DATE);
    const Time start = activity.GetTime(FID_AGENDA_START_TIME);
    const ReminderMoment due = ComputeReminderTimes(day, start, kLeadMinutes, 15, start);
    Must(row.SetDate(AlertsVol::kAlertDate, day));
    Must(row.SetTime(AlertsVol::kAlertTime, start));
    Must(row.SetDate(AlertsVol::kNotifyDate, due.notifyDate));
    Must(row.SetTime(AlertsVol::kNotifyTime, due.notifyTime));
    Must(row.SetShort(AlertsVol::kLeadTime, 15));
    Must(row.SetShort(AlertsVol::kLeadUnit, kLeadMinutes));
    Must(row.SetShort(AlertsVol::kShowPopup, 1));
}

void EmptyAll(AgendaVol& agenda, AlertsVol& alerts)
{
    Must(agenda.EmptyTable());
    Must(alerts.EmptyTable());
    // LINKS stays open for the run (its two shared cursors): the links of
    // earlier rounds stay too; new occurrences' links are appended unsearched.
}

void BM_EngineInsertSeries(benchmark::State& state)
{
    AgendaVol agenda(DataPath(QStringLiteral("PLAIN.DB")));
    AlertsVol alerts(DataPath(QStringLiteral("PLAINALR.DB")));
    if (!agenda.Open() || !alerts.Open())
        std::abort();
    const std::vector<Date> days = ExpandSeries(kFirstDay, kRecurDaily, 1, kTenYears);
    for (auto _ : state) {
        state.PauseTiming();
        Must(agenda.EmptyTable());
        Must(alerts.EmptyTable());
        state.ResumeTiming();
        Must(agenda.BeginTransaction());
        Must(alerts.BeginTransaction());
        AgendaRec activity(agenda);
        AlertsRec row(alerts);
        int i = 0;
        for (const Date& day : days) {
            FillActivity(activity, day, i++);
            if (activity.Insert(false) != 0)
                std::abort();
            FillReminder(row, activity, agenda.GetName());
            if (row.Insert(false) != 0)
                std::abort();
        }
        Must(alerts.CommitTransaction());
        Must(agenda.CommitTransaction());
    }
    state.counters["activities"] = static_cast<double>(days.size());
    Must(agenda.Close());
    Must(alerts.Close());
}

void BM_ActivitySeries10y(benchmark::State& state)
{
    AgendaVol agenda(GetAgendaTableName());
    if (!agenda.Open() || !GetAlertsVol())
        std::abort();
    AlertsVol& alerts = *GetAlertsVol();
    std::size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyAll(agenda, alerts);
        state.ResumeTiming();
        AgendaRec first(agenda);
        FillActivity(first, kFirstDay, 0);
        if (first.Insert(true) != 0)
            std::abort();
        if (!SetActivityReminder(alerts, first, 15, kLeadMinutes, true, QString(), false, Time(), 0, QString()))
            std::abort();
        if (!SaveActivitySeries(first, kRecurDaily, kTenYears, 1, &alerts, nullptr))
            std::abort();
        state.PauseTiming();
        made = static_cast<std::size_t>(agenda.GetRecordCount());
        state.ResumeTiming();
    }
    state.counters["activities"] = static_cast<double>(made);
    Must(agenda.Close());
}

void BM_EngineDeleteRange(benchmark::State& state)
{
    AgendaVol agenda(DataPath(QStringLiteral("PLAIN.DB")));
    AlertsVol alerts(DataPath(QStringLiteral("PLAINALR.DB")));
    if (!agenda.Open() || !alerts.Open())
        std::abort();
    const std::vector<Date> days = ExpandSeries(kFirstDay, kRecurDaily, 1, kTenYears);
    std::size_t deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Must(agenda.EmptyTable());
        Must(alerts.EmptyTable());
        Must(agenda.BeginTransaction());
        Must(alerts.BeginTransaction());
        AgendaRec activity(agenda);
        AlertsRec row(alerts);
        int i = 0;
        for (const Date& day : days) {
            FillActivity(activity, day, i++);
            if (activity.Insert(false) != 0)
                std::abort();
            FillReminder(row, activity, agenda.GetName());
            if (row.Insert(false) != 0)
                std::abort();
        }
        Must(alerts.CommitTransaction());
        Must(agenda.CommitTransaction());
        state.ResumeTiming();
        Must(agenda.BeginTransaction());
        Must(alerts.BeginTransaction());
        deleted = 0;
        // Each deletion stands on the next row; a table's last row leaves the
        // blank row every table keeps, so the count of rows written bounds it.
        for (Volume* table : {static_cast<Volume*>(&agenda), static_cast<Volume*>(&alerts)}) {
            Must(table->First());
            for (std::size_t n = 0; n < days.size(); ++n) {
                Must(table->Volume::DeleteRecord());
                ++deleted;
            }
        }
        Must(alerts.CommitTransaction());
        Must(agenda.CommitTransaction());
    }
    state.counters["rows"] = static_cast<double>(deleted);
    Must(agenda.Close());
    Must(alerts.Close());
}

void BM_DeleteSeries10y(benchmark::State& state)
{
    AgendaVol agenda(GetAgendaTableName());
    if (!agenda.Open() || !GetAlertsVol())
        std::abort();
    AlertsVol& alerts = *GetAlertsVol();
    std::size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyAll(agenda, alerts);
        AgendaRec first(agenda);
        FillActivity(first, kFirstDay, 0);
        if (first.Insert(true) != 0)
            std::abort();
        if (!SetActivityReminder(alerts, first, 15, kLeadMinutes, true, QString(), false, Time(), 0, QString()))
            std::abort();
        if (!SaveActivitySeries(first, kRecurDaily, kTenYears, 1, &alerts, nullptr))
            std::abort();
        const std::int32_t series = first.GetUid();
        state.ResumeTiming();
        if (DeleteRecurringActivities(agenda, series, false) <= 0)
            std::abort();
        state.PauseTiming();
        (void)agenda.Refresh();
        left = static_cast<std::size_t>(agenda.GetRecordCount());
        state.ResumeTiming();
    }
    state.counters["left"] = static_cast<double>(left);
    Must(agenda.Close());
}

// Calendars of N activities, kPerDay a day from the first day on, made once each.
QString CalendarOf(int n)
{
    static std::map<int, QString> made;
    if (const auto it = made.find(n); it != made.end())
        return it->second;
    const QString path = DataPath(QStringLiteral("CAL%1.DB").arg(n));
    AgendaVol table(path);
    if (!table.Open())
        std::abort();
    Must(table.BeginTransaction());
    AgendaRec rec(table);
    for (int i = 0; i < n; ++i) {
        FillActivity(rec, kFirstDay + i / kPerDay, i);
        if (rec.Insert(false) != 0)
            std::abort();
    }
    Must(table.CommitTransaction());
    Must(table.Close());
    made[n] = path;
    return path;
}

// The day in the middle of the calendar.
Date MiddleDay(int n) { return kFirstDay + n / kPerDay / 2; }

void BM_AgendaDayRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    AgendaVol table(CalendarOf(n));
    if (!table.Open())
        std::abort();
    const Date day = MiddleDay(n);
    std::int64_t sum = 0;
    for (auto _ : state) {
        const int read = ForEachActivityOfDays(table, day, day, [&sum](AgendaRec& rec) {
            sum += rec.GetString(FID_AGENDA_DESCRIPTION).size() + rec.GetTime(FID_AGENDA_START_TIME).GetSeconds()
                   + rec.GetTime(FID_AGENDA_END_TIME).GetSeconds() + rec.GetLong(FID_AGENDA_REMINDER);
        });
        if (read != kPerDay)
            std::abort();
    }
    benchmark::DoNotOptimize(sum);
    Must(table.Close());
}

void BM_LimitDayRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString path = CalendarOf(n);
    sqlite3* db = LimitOpen(path.toStdString());
    std::string cols = "rowid";
    for (int f = 1; f <= AGENDA_FIELD_COUNT; ++f) {
        const char code = kAgendaSchemaFields[f - 1].code[0];
        const bool bBlob = code == 'M' || code == 'O';
        cols += (bBlob ? ", length(f" : ", f") + std::to_string(f) + (bBlob ? ")" : "");
    }
    sqlite3_stmt* read = LimitPrepare(db, "SELECT " + cols + " FROM records WHERE f1 = ?1 ORDER BY f1, f2, f3, f4");
    const std::int32_t day = MiddleDay(n).GetDayNumber();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sqlite3_bind_int(read, 1, day);
        int rows = 0;
        while (sqlite3_step(read) == SQLITE_ROW) {
            ++rows;
            for (int c = 1; c <= AGENDA_FIELD_COUNT; ++c) {
                if (kAgendaSchemaFields[c - 1].code[0] == 'A') {
                    if (sqlite3_column_type(read, c) != SQLITE_NULL) {
                        sqlite3_column_text(read, c);
                        sum += sqlite3_column_bytes(read, c);
                    }
                } else {
                    sum += sqlite3_column_int(read, c);
                }
            }
        }
        sqlite3_reset(read);
        if (rows != kPerDay)
            std::abort();
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(read);
    sqlite3_close(db);
}

BENCHMARK(BM_EngineInsertSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivitySeries10y)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDeleteRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSeries10y)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitDayRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgendaDayRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and directories of a throw-away home, never the user's.
    qputenv("XDG_CONFIG_HOME", QDir(Dir().path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(Dir().path()).filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    IniProfileBackend settings(QDir(Dir().path()).filePath(QStringLiteral("TESSARY.INI")),
                               QDir(Dir().path()).filePath(QStringLiteral("win.ini")));
    SeamScope<ProfileBackend> settingsScope(settings);
    if (!QDir().mkpath(GetDataDir()) || !QDir().mkpath(GetPrivateDir())
        || !OpenDatabaseWith(DbEngineOptions(), GetDataDir()))
        return 1;
    // The save path as users have it: the duplicate test on.
    SetCheckDuplicates(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LinksVol::CloseShared();
    CloseDatabase();
    return 0;
}
