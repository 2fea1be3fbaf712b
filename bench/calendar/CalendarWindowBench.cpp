// The Calendar window's figures, each beside its baseline in the same run
// (the program's main and data directory are CalendarBench.cpp's):
//   BM_FindActivity          Find Next over a calendar of 100,000 activities   | BM_SqliteContainsQuery
//                            for a part of the description, every one of its
//                            1,000 hits walked (positioned, read: date and uid)
//   BM_ActivityMove          an activity with a reminder dragged to another     | BM_EngineUpdateTwoRows
//                            day: the row, its reminder row, the notice
// BM_SqliteContainsQuery asks plain SQLite on the engine's own file for the
// same rows with a case-folding LIKE on its best plan, a pass over the table
// (checked with EXPLAIN QUERY PLAN before it runs).
#include "LimitSqlite.h"
#include "db/Volume.h"
#include "modules/calendar/ActivityFinder.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "util/Date.h"
#include "util/Directories.h"
#include "util/Time.h"

#include <QDir>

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

QString FindCalendar()
{
    static QString made;
    if (!made.isEmpty())
        return made;
    const QString path = QDir(GetDataDir()).filePath(QStringLiteral("FINDCAL.DB"));
    AgendaVol table(path);
    Must(table.Open());
    Must(table.BeginTransaction() == kDbOk);
    AgendaRec rec(table);
    const Date first(1, 4, 2100);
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
    made = path;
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
        for (std::int32_t at = finder.FindNext(table, QString::fromLatin1(kPart), true, 0); at > 0;
             at = finder.FindNext(table, QString::fromLatin1(kPart), true, at)) {
            Record rec(table);
            Must(rec.Read() == kDbOk);
            sum += rec.GetDate(FID_AGENDA_START_DATE).GetDayNumber() + rec.GetUid();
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
    // The best plan is a pass over the table; a walk of an index with a
    // lookup per entry would be no fair baseline.
    sqlite3_stmt* plan = LimitPrepare(db, "EXPLAIN QUERY PLAN " + sql);
    while (sqlite3_step(plan) == SQLITE_ROW) {
        const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        Must(detail && std::strstr(detail, "SCAN") && !std::strstr(detail, "INDEX"));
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

BENCHMARK(BM_SqliteContainsQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindActivity)->Unit(benchmark::kMillisecond);

}  // namespace
