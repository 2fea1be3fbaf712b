/*
 * Checks the arithmetic of recurring dates: one step to the next date, the end date of a span, and
 * the whole series between the two. Tables of plain dates pin each function by itself, then a
 * sweep over codes and spans checks the general rules, and libical serves as a second opinion
 * where an RRULE means the same. Dates are mostly compared as text, so that a failure shows them
 * readably. The end date from GetSeriesEndDate is exclusive and bounds the expanded series, so a
 * change to it shifts the results of several tests. The tests share no state and may run in any
 * order.
 */
#include "modules/recurrence/Recurrence.h"

#include "util/AbandonOperation.h"

#include "support/RecordingMessageBoxes.h"

#include <functional>

#include <gtest/gtest.h>
#include <libical/ical.h>

namespace {

// A plain aggregate, so the tables can be written as {year, month, day}. Date takes month, day,
// year, and ToDate does the reordering.
struct Ymd {
    int year, month, day;
    Date ToDate() const { return Date(month, day, year); }
};

QString Show(const Date& d)
{
    return QStringLiteral("%1-%2-%3").arg(d.GetYear()).arg(d.GetMonth()).arg(d.GetDay());
}

TEST(Recurrence, NextOccurrence)
{
    // The weekday runs from 1 for Sunday to 7 for Saturday, so 2 is Monday and 6 is Friday; codes
    // that do not need it get 0. Each step starts from current, not from first: the clamped 29
    // February 2024 leads to 29 March although the series began on the 31st. A weekday still ahead
    // in the same month is taken: the first Monday from 4 January 2026 is the 5th, but from the
    // 12th it is 2 February.
    struct Case { Ymd current; Ymd first; int code; int weekday; bool bFirstCall; Ymd expected; };
    // 2 January 2026 is a Friday; 5 and 12 January 2026 are its first Mondays.
    const Case cases[] = {
        {{2026, 1, 2}, {2026, 1, 2}, kRecurOneTime, 0, true, {2026, 1, 2}},
        {{2026, 1, 31}, {2026, 1, 31}, kRecurDaily, 0, true, {2026, 2, 1}},
        {{2026, 1, 2}, {2026, 1, 2}, kRecurWeekDays, 0, true, {2026, 1, 5}},
        {{2026, 1, 3}, {2026, 1, 3}, kRecurWeekDays, 0, true, {2026, 1, 5}},
        {{2026, 1, 2}, {2026, 1, 2}, kRecurWeekend, 0, true, {2026, 1, 3}},
        {{2026, 1, 3}, {2026, 1, 2}, kRecurWeekend, 0, false, {2026, 1, 4}},
        {{2026, 1, 4}, {2026, 1, 2}, kRecurWeekend, 0, false, {2026, 1, 10}},
        {{2026, 12, 31}, {2026, 12, 31}, kRecurWeekly, 0, true, {2027, 1, 7}},
        {{2024, 1, 31}, {2024, 1, 31}, kRecurMonthly, 0, true, {2024, 2, 29}},
        {{2023, 1, 31}, {2023, 1, 31}, kRecurMonthly, 0, true, {2023, 2, 28}},
        {{2024, 2, 29}, {2024, 1, 31}, kRecurMonthly, 0, false, {2024, 3, 29}},   // the clamp carries on
        {{2024, 2, 29}, {2024, 2, 29}, kRecurYearly, 0, true, {2025, 2, 28}},
        {{2026, 1, 31}, {2026, 1, 31}, kRecurEveryOtherWeek, 0, true, {2026, 2, 14}},
        {{2023, 12, 31}, {2023, 12, 31}, kRecurEveryOtherMonth, 0, true, {2024, 2, 29}},
        {{2026, 1, 12}, {2026, 1, 12}, kRecurFirst, 2, true, {2026, 2, 2}},
        {{2026, 1, 4}, {2026, 1, 4}, kRecurFirst, 2, true, {2026, 1, 5}},
        {{2026, 1, 5}, {2026, 1, 4}, kRecurFirst, 2, false, {2026, 2, 2}},
        {{2026, 1, 1}, {2026, 1, 1}, kRecurSecond, 2, true, {2026, 1, 12}},
        {{2026, 1, 1}, {2026, 1, 1}, kRecurThird, 2, true, {2026, 1, 19}},
        {{2026, 1, 1}, {2026, 1, 1}, kRecurFourth, 2, true, {2026, 1, 26}},
        {{2026, 1, 1}, {2026, 1, 1}, kRecurLast, 6, true, {2026, 1, 30}},
        {{2026, 1, 31}, {2026, 1, 31}, kRecurLast, 6, true, {2026, 2, 27}},
        // The Julian calendar ends on 4 October 1582, the Gregorian begins on the 15th.
        {{1582, 10, 4}, {1582, 10, 4}, kRecurDaily, 0, true, {1582, 10, 15}},
        {{1582, 10, 1}, {1582, 10, 1}, kRecurWeekly, 0, true, {1582, 10, 18}},
        {{1582, 9, 30}, {1582, 9, 30}, kRecurEveryOtherWeek, 0, true, {1582, 10, 24}},
        {{9998, 12, 30}, {9998, 12, 30}, kRecurDaily, 0, true, {9998, 12, 31}},
        {{9997, 12, 31}, {9997, 12, 31}, kRecurYearly, 0, true, {9998, 12, 31}},
    };
    for (const Case& c : cases) {
        const Date next = GetNextOccurrence(c.current.ToDate(), c.first.ToDate(), c.code, c.weekday, c.bFirstCall);
        EXPECT_EQ(Show(next), Show(c.expected.ToDate())) << "code " << c.code << " from " << Show(c.current.ToDate()).toStdString();
    }
}

TEST(Recurrence, SeriesEndDate)
{
    // Spans are codes, not lengths, and do not rise in order: 0 adds one week, 5 six weeks, 6 one
    // month, 17 one year, 22 two days and 31 ten years, while 32 leaves the first date as it is.
    // Months and years clamp the day, so 31 January 2024 plus a month is 29 February. Across
    // October 1582 the days are counted without the gap: one week from the 1st is the 18th.
    struct Case { Ymd first; int span; Ymd expected; };
    const Case cases[] = {
        {{2024, 1, 31}, 0, {2024, 2, 7}},
        {{2024, 1, 31}, 5, {2024, 3, 13}},
        {{2024, 1, 31}, 6, {2024, 2, 29}},
        {{2024, 1, 31}, 16, {2024, 12, 31}},
        {{2024, 1, 31}, 17, {2025, 1, 31}},
        {{2024, 2, 29}, 17, {2025, 2, 28}},
        {{2024, 1, 31}, 21, {2029, 1, 31}},
        {{2024, 1, 31}, 22, {2024, 2, 2}},
        {{2024, 1, 31}, 26, {2024, 2, 6}},
        {{2024, 1, 31}, 27, {2030, 1, 31}},
        {{2024, 1, 31}, 31, {2034, 1, 31}},
        {{2024, 1, 31}, 32, {2024, 1, 31}},
        {{1582, 10, 1}, 22, {1582, 10, 3}},
        {{1582, 10, 1}, 0, {1582, 10, 18}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(GetSeriesEndDate(c.first.ToDate(), c.span)), Show(c.expected.ToDate())) << "span " << c.span;
}

TEST(Recurrence, SeriesLengths)
{
    // The list holds neither the first date nor the end date. Weekly from 1 March 2026 with span 0
    // ends on 8 March, which is itself excluded, so nothing is left. In the monthly case the end
    // keeps the 31st of the first date while the occurrences have slipped to the 29th, so 29 May
    // still falls inside.
    struct Case { Ymd first; int code; int weekday; int span; std::vector<Ymd> expected; };
    const Case cases[] = {
        {{2026, 3, 1}, kRecurWeekly, 0, 0, {}},
        {{2026, 3, 1}, kRecurWeekly, 0, 1, {{2026, 3, 8}}},
        {{2026, 3, 1}, kRecurDaily, 0, 22, {{2026, 3, 2}}},
        {{2026, 3, 1}, kRecurOneTime, 0, 31, {}},
        {{2024, 1, 31}, kRecurMonthly, 0, 9, {{2024, 2, 29}, {2024, 3, 29}, {2024, 4, 29}, {2024, 5, 29}}},
        {{2024, 2, 29}, kRecurYearly, 0, 19, {{2025, 2, 28}, {2026, 2, 28}}},
    };
    for (const Case& c : cases) {
        const std::vector<Date> dates = ExpandSeries(c.first.ToDate(), c.code, c.weekday, c.span);
        // The sizes must match before the loop, which indexes both lists by the length of the
        // first.
        ASSERT_EQ(dates.size(), c.expected.size()) << "code " << c.code << " span " << c.span;
        for (std::size_t i = 0; i < dates.size(); ++i)
            EXPECT_EQ(Show(dates[i]), Show(c.expected[i].ToDate()));
    }
}

// Every code from awkward first dates over every span: each series ends,
// moves strictly forward, stays before its end date, and a clamped day never
// grows back.
TEST(Recurrence, EverySeriesIsBoundedByItsSpan)
{
    const Ymd firsts[] = {{2024, 1, 31}, {2024, 2, 29}, {1582, 9, 30}, {1582, 10, 4}, {9998, 12, 31}, {9998, 6, 15}};
    for (const Ymd& f : firsts) {
        const Date first = f.ToDate();
        for (int code = 0; code < kRecurrenceCodeCount; ++code) {
            // The upper limit is included, so the sweep also takes the value one past a zero-based
            // count of spans. Such a span must still give a bounded series.
            for (int span = 0; span <= kSpanCodeCount; ++span) {
                const Date end = GetSeriesEndDate(first, span);
                // Weekday 4, a Wednesday, goes to every code. It has to lie within 1 to 7, because
                // the codes that use a weekday refuse other values.
                const std::vector<Date> dates = ExpandSeries(first, code, 4, span);
                // Starting from the first date makes the strict comparison also prove that the
                // series never repeats its own start.
                Date previous = first;
                for (const Date& d : dates) {
                    ASSERT_GT(d, previous) << Show(first).toStdString() << " code " << code << " span " << span;
                    ASSERT_LT(d, end);
                    // Only steps by month or year keep the day of the month, so only there may it
                    // never rise. Daily or weekday steps raise it all the time.
                    if (code == kRecurMonthly || code == kRecurEveryOtherMonth || code == kRecurYearly) {
                        ASSERT_LE(d.GetDay(), previous.GetDay());
                    }
                    previous = d;
                }
            }
        }
    }
}

TEST(Recurrence, CodesThatWouldNeverMoveOnAreInternalErrors)
{
    const Date d(1, 15, 2026);
    // Each call is wrapped so that it runs inside EXPECT_THROW below. The first two codes lie
    // outside the known ones, and weekdays 0 and 8 lie just outside 1 to 7.
    const std::function<void()> calls[] = {
        [&] { GetNextOccurrence(d, d, 14, 1, true); },
        [&] { GetNextOccurrence(d, d, -1, 1, true); },
        [&] { GetNextOccurrence(d, d, kRecurFirst, 0, true); },
        [&] { GetNextOccurrence(d, d, kRecurLast, 8, true); },
        [&] { ExpandSeries(d, 40, 1, 31); },
        // Starts outside years 1 to 9999, as a damaged row holds them.
        [&] { ExpandSeries(Date(-1), kRecurDaily, 1, 31); },
        [&] { ExpandSeries(Date(-2000000000), kRecurWeekly, 1, 31); },
        [&] { ExpandSeries(Date(1, 1, 0), kRecurLast, 3, 31); },
    };
    for (const auto& call : calls) {
        // A fresh recorder for each call, so the one box expected belongs to that call alone.
        RecordingMessageBoxes boxes;
        EXPECT_THROW(call(), AbandonOperation);
        EXPECT_EQ(boxes.boxes.size(), 1);
    }
}

// The codes whose meaning an RRULE states exactly give libical's dates.
std::vector<QString> LibicalDates(const char* rule, const Date& first, const Date& end)
{
    // A start with a time of day: this libical repeats a date-only start.
    const QByteArray text = QStringLiteral("%1%2%3T120000").arg(first.GetYear(), 4, 10, QLatin1Char('0'))
                                .arg(first.GetMonth(), 2, 10, QLatin1Char('0')).arg(first.GetDay(), 2, 10, QLatin1Char('0')).toLatin1();
    // The text is padded to fixed widths, as iCalendar needs: 31 January 2024 becomes
    // 20240131T120000.
    const icaltimetype start = icaltime_from_string(text.constData());
    const icalrecurrencetype recur = icalrecurrencetype_from_string(rule);
    // The iterator belongs to the caller. Both ways out of the loop lead to the free below it, so
    // a return added inside the loop would leak it.
    icalrecur_iterator* it = icalrecur_iterator_new(recur, start);
    std::vector<QString> dates;
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
        const Date d(t.month, t.day, t.year);
        // The rules carry no COUNT or UNTIL, so this check is what ends the loop in practice. It
        // uses the same exclusive end as ExpandSeries.
        if (d >= end)
            break;
        // libical may return the start itself as an occurrence, while ExpandSeries leaves the
        // first date out.
        if (d > first)
            dates.push_back(Show(d));
    }
    icalrecur_iterator_free(it);
    return dates;
}

TEST(Recurrence, AgreesWithLibicalWhereTheRulesMeanTheSame)
{
    // The weekday must name the same day as BYDAY in the rule: 2 goes with MO, 6 with FR, 1 with
    // SU. Plain monthly and yearly steps are absent because an RRULE skips a month that lacks the
    // day, where this code clamps to its last day.
    struct Case { int code; int weekday; const char* rule; };
    const Case cases[] = {
        {kRecurDaily, 0, "FREQ=DAILY"},
        {kRecurWeekly, 0, "FREQ=WEEKLY"},
        {kRecurEveryOtherWeek, 0, "FREQ=WEEKLY;INTERVAL=2"},
        {kRecurFirst, 2, "FREQ=MONTHLY;BYDAY=1MO"},
        {kRecurSecond, 3, "FREQ=MONTHLY;BYDAY=2TU"},
        {kRecurThird, 4, "FREQ=MONTHLY;BYDAY=3WE"},
        {kRecurFourth, 5, "FREQ=MONTHLY;BYDAY=4TH"},
        {kRecurLast, 6, "FREQ=MONTHLY;BYDAY=-1FR"},
        {kRecurLast, 1, "FREQ=MONTHLY;BYDAY=-1SU"},
    };
    const Ymd firsts[] = {{2024, 1, 31}, {2024, 2, 29}, {2026, 1, 1}, {2026, 1, 15}, {1999, 12, 31}};
    for (const Ymd& f : firsts) {
        const Date first = f.ToDate();
        // Span 31 is ten years, long enough to cross several leap days: the daily series from 31
        // January 2024 alone has 3652 dates. Both sides get the same end, so this test compares
        // the steps and not the end date.
        const Date end = GetSeriesEndDate(first, 31);
        for (const Case& c : cases) {
            std::vector<QString> ours;
            for (const Date& d : ExpandSeries(first, c.code, c.weekday, 31))
                ours.push_back(Show(d));
            EXPECT_EQ(ours, LibicalDates(c.rule, first, end)) << c.rule << " from " << Show(first).toStdString();
        }
    }
}

}  // namespace
