// The reminder scan over an ALERTS table of 100,000 reminders of which 10 are
// due, beside the same range read as one indexed SQLite query; and ten-year
// birthday series for 10,000 contacts made by the series generator, beside
// plain inserts of the same rows.
#include "browser/links/LinkInfo.h"
#include "browser/links/LinksVol.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderRows.h"
#include "modules/reminders/ReminderSchedule.h"
#include "modules/reminders/ReminderTypes.h"
#include "platform/dbengine/DbSession.h"
#include "util/Clock.h"
#include "util/Date.h"
#include "util/OwnEventLoop.h"
#include "util/Time.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Times three ways of finding the 10 due rows among 100,000 reminders, and two ways of storing ten
// years of birthdays for each contact. The scan benchmarks share one table, made by whichever runs
// first and read by all three; the birthday benchmarks share another, which each empties before
// its pass. The due rows depend on the current moment, so main puts a FixedClock in place before
// anything runs. Each benchmark checks its row count at the end, and a wrong count or failed step
// aborts the process.
void Must(bool ok)
{
    if (!ok)
        std::abort();
}

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// The benchmarks' own moment: 15 March 2024, 10:30.
class FixedClock final : public Clock {
public:
    // With the moment fixed, the number of due rows doesn't change with the day on which the
    // benchmark is run.
    QDateTime Now() const override { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); }
    std::int64_t MonotonicMs() const override { return 0; }
};

constexpr int kReminders = 100000;
constexpr int kDue = 10;
// TESSARY_BENCH_CONTACTS: fewer contacts for a quick look.
const int kContacts = qEnvironmentVariableIsSet("TESSARY_BENCH_CONTACTS") ? qEnvironmentVariableIntValue("TESSARY_BENCH_CONTACTS") : 10000;

// Has to name the same day as FixedClock: the table is filled around it and the SQLite query is
// bound to it, while the scan goes by the clock.
const Date kToday(3, 15, 2024);

void FillReminder(AlertsRec& rec, int i, const Date& notifyDate)
{
    rec.Clear();
    // Hours run from 8 to 17 and minutes from 0 to 59. For i = 75 the time is 13:15, from 8 + 75 %
    // 10 and 75 % 60.
    Time at(static_cast<unsigned>(8 + i % 10), static_cast<unsigned>(i % 60), 0);
    Must(rec.SetDate(AlertsVol::kNotifyDate, notifyDate) == kDbOk);
    Must(rec.SetTime(AlertsVol::kNotifyTime, at) == kDbOk);
    Must(rec.SetString(AlertsVol::kMessage, QStringLiteral("Reminder %1").arg(i)) == kDbOk);
    Must(rec.SetDate(AlertsVol::kAlertDate, notifyDate) == kDbOk);
    Must(rec.SetTime(AlertsVol::kAlertTime, at) == kDbOk);
    Must(rec.SetShort(AlertsVol::kType, kReminderMiscAlert) == kDbOk);
    Must(rec.SetShort(AlertsVol::kShowPopup, 1) == kDbOk);
    Must(rec.SetShort(AlertsVol::kView, kOwnerNone) == kDbOk);
}

QString ScanTablePath() { return QDir(Dir().path()).filePath(QStringLiteral("SCAN.DB")); }

// Made once: 10 rows due yesterday, the rest spread over the coming years.
void MakeScanTable()
{
    // The benchmark library may call a benchmark several times to find its number of passes, and
    // three benchmarks need this table; the flag keeps it from being filled twice.
    static bool made = false;
    if (made)
        return;
    made = true;
    AlertsVol alerts(ScanTablePath());
    Must(alerts.Open());
    AlertsRec rec(alerts);
    Must(alerts.BeginTransaction() == kDbOk);
    for (int i = 0; i < kReminders; ++i) {
        // No row falls on the day itself, so the count can't hang on the time of day: i = 9 is
        // dated 14 March, i = 10 is 26 March and i = 3650 is 16 March.
        FillReminder(rec, i, i < kDue ? kToday - 1 : kToday + 1 + i % 3650);
        Must(rec.Insert(false) == 0);
    }
    Must(alerts.CommitTransaction() == kDbOk);
    Must(alerts.Close() == kDbOk);
}

// What a scan's tick reads: a short-lived table, the due rows, closed again.
void BM_ReminderScan(benchmark::State& state)
{
    MakeScanTable();
    std::size_t due = 0;
    for (auto _ : state) {
        // The table is opened and closed within the timed loop on purpose; BM_ReminderScanWalk
        // leaves that out, so the difference between the two is the cost of opening.
        AlertsVol alerts(ScanTablePath());
        Must(alerts.Open());
        due = CollectDueReminders(alerts).size();
        Must(alerts.Close() == kDbOk);
    }
    // Has to come before the check below, which ends the process: it prints the wrong count and
    // keeps a copy of the table to look into.
    if (due != kDue) {
        fprintf(stderr, "due %zu\n", due);
        QFile::copy(ScanTablePath(), "/tmp/z6-scan.db");
    }
    Must(due == kDue);
    state.counters["due"] = static_cast<double>(due);
}

// The scan's walk alone, on a table kept open.
void BM_ReminderScanWalk(benchmark::State& state)
{
    MakeScanTable();
    AlertsVol alerts(ScanTablePath());
    Must(alerts.Open());
    std::size_t due = 0;
    for (auto _ : state)
        due = CollectDueReminders(alerts).size();
    Must(alerts.Close() == kDbOk);
    Must(due == kDue);
}

// The due range as one query on the primary index, each row read whole.
void BM_SqliteDueQuery(benchmark::State& state)
{
    MakeScanTable();
    sqlite3* db = nullptr;
    // The connection is used by this one thread, so SQLite's own locking of it is switched off.
    Must(sqlite3_open_v2(ScanTablePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                         nullptr) == SQLITE_OK);
    std::string columns;
    // Builds "f1, f2" and so on up to f21; the comma is put before each name but the first.
    for (int f = 1; f <= 21; ++f)
        columns += (f > 1 ? ", f" : "f") + std::to_string(f);
    // The pair is compared as a whole: an earlier date counts whatever its time, the same date
    // just up to the bound time. A null that leaves the comparison undecided keeps the row out.
    const std::string sql = "SELECT " + columns + " FROM records WHERE (f1, f2) <= (?1, ?2) AND f3 IS NOT NULL ORDER BY f1, f2, f3, f4";
    std::size_t due = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // Prepared anew in each pass, so the figure includes compiling the SQL.
        Must(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK);
        sqlite3_bind_int(stmt, 1, kToday.GetDayNumber());
        // Milliseconds since midnight: 36,000,000 for ten hours and 1,800,000 for thirty minutes
        // make 37,800,000, the 10:30 of FixedClock.
        sqlite3_bind_int(stmt, 2, 10 * 3600000 + 30 * 60000);
        due = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Result columns count from 0, whereas the bound parameters above count from 1. Each
            // column is fetched so that the row is really read.
            for (int c = 0; c < 21; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++due;
        }
        // sqlite3_close refuses to close a connection that still has an unfinalized statement.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    Must(due == kDue);
}

QString SeriesTablePath() { return QDir(Dir().path()).filePath(QStringLiteral("SERIES.DB")); }

void FillBirthday(AlertsRec& rec, int contact, const Date& date)
{
    rec.Clear();
    // A birthday has no time of day, so both time fields are stored as null.
    Time none;
    none.SetNull();
    Must(rec.SetString(AlertsVol::kMessage, QStringLiteral("Birthday for Contact %1").arg(contact)) == kDbOk);
    Must(rec.SetDate(AlertsVol::kNotifyDate, date) == kDbOk);
    Must(rec.SetTime(AlertsVol::kNotifyTime, none) == kDbOk);
    Must(rec.SetDate(AlertsVol::kAlertDate, date) == kDbOk);
    Must(rec.SetTime(AlertsVol::kAlertTime, none) == kDbOk);
    Must(rec.SetShort(AlertsVol::kType, kReminderBirthday) == kDbOk);
    Must(rec.SetShort(AlertsVol::kView, kOwnerContact) == kDbOk);
    // Contacts are counted from 0 but their uids from 1, so no row refers to uid 0. The link made
    // in BM_BirthdaySeries10k uses the same sum.
    Must(rec.SetLong(AlertsVol::kObjectUid, contact + 1) == kDbOk);
}

// For contact 45 this is 18 October 2024. The day never passes 28, so the date exists in each
// later year as well.
Date BirthdayOf(int contact) { return Date(1 + contact % 12, 1 + contact % 28, 2024); }

// Each contact's first birthday row, then the generator's nine more, each
// linked to the contact.
void BM_BirthdaySeries10k(benchmark::State& state)
{
    for (auto _ : state) {
        // Opening and emptying the table stay out of the time. Without the emptying, rows of an
        // earlier run would add to this one.
        state.PauseTiming();
        AlertsVol alerts(SeriesTablePath());
        Must(alerts.Open());
        Must(alerts.EmptyTable() == kDbOk);
        state.ResumeTiming();
        AlertsRec rec(alerts);
        for (int c = 0; c < kContacts; ++c) {
            FillBirthday(rec, c, BirthdayOf(c));
            // The row is inserted before it is completed, because its recurring uid is its own
            // uid, which is read back after the insert. Modify then stores the added fields, and
            // the generator works from that finished row.
            Must(rec.Insert(false) == 0);
            Must(rec.SetShort(AlertsVol::kRecurring, 6) == kDbOk);
            Must(rec.SetShort(AlertsVol::kDayOfWeek, 7937) == kDbOk);
            Must(rec.SetRecurringUid(rec.GetUid()) == kDbOk);
            Must(rec.Modify() == kDbOk);
            LinkInfo contact;
            // Names the contact by table file, view type and uid.
            contact.tableFile = QDir(Dir().path()).filePath(QStringLiteral("CONTACT.DB"));
            contact.viewType = kOwnerContact;
            contact.uid = c + 1;
            Must(GenerateRecurringReminders(rec, &contact));
        }
        state.PauseTiming();
        Must(alerts.GetRecordCount() >= kContacts * 10);   // and the placeholder row an emptied table keeps
        Must(alerts.Close() == kDbOk);
        state.ResumeTiming();
    }
    // Ten rows for each contact, the first one included: 100,000 items with the usual 10,000
    // contacts.
    state.SetItemsProcessed(state.iterations() * kContacts * 10);
}

// The same 100,000 rows as plain inserts, one by one.
void BM_EngineInsertSeries(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        AlertsVol alerts(SeriesTablePath());
        Must(alerts.Open());
        Must(alerts.EmptyTable() == kDbOk);
        state.ResumeTiming();
        AlertsRec rec(alerts);
        for (int c = 0; c < kContacts; ++c) {
            // The date moves on by a year after each insert, so contact 45 gets 18 October of 2024
            // up to 2033, ten rows as in the generated series.
            Date date = BirthdayOf(c);
            for (int year = 0; year < 10; ++year) {
                FillBirthday(rec, c, date);
                Must(rec.Insert(false) == 0);
                date.SetYear(date.GetYear() + 1);
            }
        }
        state.PauseTiming();
        Must(alerts.GetRecordCount() >= kContacts * 10);   // and the placeholder row an emptied table keeps
        Must(alerts.Close() == kDbOk);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kContacts * 10);
}

}   // namespace

BENCHMARK(BM_ReminderScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReminderScanWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteDueQuery)->Unit(benchmark::kMillisecond);
// Fixed at one pass; otherwise the library would pick the number of passes itself and might repeat
// the long run.
BENCHMARK(BM_BirthdaySeries10k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EngineInsertSeries)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    OwnEventLoop ownLoop;   // the loop the program runs
    QApplication app(argc, argv);
    ownLoop.Release();
    // Set before the database is opened, so that directories looked up from there on lie in the
    // temporary one.
    qputenv("XDG_CONFIG_HOME", QDir(Dir().path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(Dir().path()).filePath(QStringLiteral("data")).toUtf8());
    if (!OpenDatabaseWith(DbEngineOptions(), Dir().path()))
        return 1;
    // The clock is declared before its scope, so it still exists when the scope ends.
    FixedClock clock;
    SeamScope<Clock> clockScope(clock);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The links volume is closed while the database is still open; keep this order.
    LinksVol::CloseShared();
    CloseDatabase();
    return 0;
}
