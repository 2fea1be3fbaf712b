// Ten years of each recurrence code expanded into dates, beside libical's
// iterator on the equivalent RRULEs.
#include "modules/recurrence/Recurrence.h"

#include <benchmark/benchmark.h>
#include <libical/ical.h>

namespace {

// Expands the same eleven rules from 15 January 2024, once with ExpandSeries and once with
// libical. Both benchmarks walk kRules and report the dates made in one pass, so that equal work
// can be checked beside the times. They share nothing but the table, and the order in which they
// run doesn't matter.
constexpr int kTenYears = 31;

// One rule in both notations, which have to agree. The weekday is 2 for MO up to 6 for FR, and 0
// where the RRULE names no day.
struct Rule { int code; int weekday; const char* rrule; };

constexpr Rule kRules[] = {
    {kRecurDaily, 0, "FREQ=DAILY"},
    {kRecurWeekly, 0, "FREQ=WEEKLY"},
    {kRecurMonthly, 0, "FREQ=MONTHLY"},
    {kRecurYearly, 0, "FREQ=YEARLY"},
    {kRecurEveryOtherWeek, 0, "FREQ=WEEKLY;INTERVAL=2"},
    {kRecurEveryOtherMonth, 0, "FREQ=MONTHLY;INTERVAL=2"},
    {kRecurFirst, 2, "FREQ=MONTHLY;BYDAY=1MO"},
    {kRecurSecond, 3, "FREQ=MONTHLY;BYDAY=2TU"},
    {kRecurThird, 4, "FREQ=MONTHLY;BYDAY=3WE"},
    {kRecurFourth, 5, "FREQ=MONTHLY;BYDAY=4TH"},
    {kRecurLast, 6, "FREQ=MONTHLY;BYDAY=-1FR"},
};

void BM_RecurExpand(benchmark::State& state)
{
    const Date first(1, 15, 2024);
    std::size_t dates = 0;
    for (auto _ : state) {
        for (const Rule& r : kRules) {
            const std::vector<Date> series = ExpandSeries(first, r.code, r.weekday, kTenYears);
            dates += series.size();
            benchmark::DoNotOptimize(series.data());
        }
    }
    // kAvgIterations divides the sum by the number of passes, giving dates for one pass.
    state.counters["dates"] = benchmark::Counter(static_cast<double>(dates), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecurExpand);

void BM_LibicalExpand(benchmark::State& state)
{
    // Date-only starts repeat in this libical; a time of day does not change the dates.
    const icaltimetype start = icaltime_from_string("20240115T120000");
    const icaltimetype end = icaltime_from_string("20340115T000000");
    std::size_t dates = 0;
    for (auto _ : state) {
        for (const Rule& r : kRules) {
            const icalrecurrencetype recur = icalrecurrencetype_from_string(r.rrule);
            icalrecur_iterator* it = icalrecur_iterator_new(recur, start);
            std::vector<icaltimetype> series;
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
                 t = icalrecur_iterator_next(it)) {
                // The rules carry no COUNT or UNTIL, so this test ends the series. The yearly rule
                // gives 2024 to 2033, ten dates, as noon on 15 January 2034 lies past the end.
                if (icaltime_compare(t, end) >= 0)
                    break;
                series.push_back(t);
            }
            icalrecur_iterator_free(it);
            dates += series.size();
            benchmark::DoNotOptimize(series.data());
        }
    }
    state.counters["dates"] = benchmark::Counter(static_cast<double>(dates), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LibicalExpand);

}  // namespace

// main: ScanBench.cpp (the scan figures need a database session).
