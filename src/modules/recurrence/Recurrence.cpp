#include "modules/recurrence/Recurrence.h"

#include "util/ErrorReport.h"

namespace {

constexpr ErrorCode kBadRecurrenceCode = MakeErrorCode(kLibModules, 1, 40);
constexpr ErrorCode kBadRecurrenceWeekday = MakeErrorCode(kLibModules, 1, 41);
constexpr ErrorCode kBadSeriesStart = MakeErrorCode(kLibModules, 1, 42);

enum class SpanUnit { kWeeks, kMonths, kYears, kDays };

struct SpanRange {
    int firstCode;
    int lastCode;
    SpanUnit unit;
    int offset;   // length = code + offset units
};

constexpr SpanRange kSpanRanges[] = {
    {0, 5, SpanUnit::kWeeks, 1},
    {6, 16, SpanUnit::kMonths, -5},
    {17, 21, SpanUnit::kYears, -16},
    {22, 26, SpanUnit::kDays, -20},
    {27, 31, SpanUnit::kYears, -21},
};

bool IsSunOrSat(const Date& d) { return d.GetDayOfWeek() == 1 || d.GetDayOfWeek() == 7; }

// One day at least, more while the condition holds; the calendar's last day
// ends the walk, since a step from it stays there.
template <typename Condition>
void StepDaysWhile(Date& d, Condition condition)
{
    do {
        const Date before = d;
        ++d;
        if (d == before)
            return;
    } while (condition(d));
}

Date NthWeekdayOfMonth(const Date& month, int code, int weekday)
{
    switch (code) {
    case kRecurFirst: return month.FirstWeekday(weekday);
    case kRecurSecond: return month.SecondWeekday(weekday);
    case kRecurThird: return month.ThirdWeekday(weekday);
    case kRecurFourth: return month.FourthWeekday(weekday);
    default: return month.LastWeekday(weekday);
    }
}

}  // namespace

Date GetNextOccurrence(const Date& current, const Date& first, int code, int weekday, bool bFirstCall)
{
    if (code < 0 || code >= kRecurrenceCodeCount)
        ReportError(kBadRecurrenceCode, "%s", "nRecurring < DIM(GauRecurring)");
    Date d = current;
    switch (code) {
    case kRecurOneTime: break;
    case kRecurDaily: ++d; break;
    case kRecurWeekDays: StepDaysWhile(d, [](const Date& x) { return IsSunOrSat(x); }); break;
    case kRecurWeekend: StepDaysWhile(d, [](const Date& x) { return !IsSunOrSat(x); }); break;
    case kRecurWeekly: d.AddWeeks(1); break;
    case kRecurMonthly: d.AddMonths(1); break;
    case kRecurYearly: d.AddYears(1); break;
    case kRecurEveryOtherWeek: d.AddWeeks(2); break;
    case kRecurEveryOtherMonth: d.AddMonths(2); break;
    default: {
        if (weekday < 1 || weekday > 7)
            ReportError(kBadRecurrenceWeekday, "%s", "(nDOW-1) < DIM(GasDayNames)");
        // Month by month until the candidate lies after the series' first
        // date; every pass but a first call's first moves on a month, so the
        // search ends.
        bool bSameMonth = bFirstCall;
        for (;;) {
            if (!bSameMonth)
                d.AddMonths(1);
            bSameMonth = false;
            const Date candidate = NthWeekdayOfMonth(d, code, weekday);
            if (candidate > first) {
                d = candidate;
                break;
            }
            if (d.IsNull())
                break;   // the last date there is: nothing after it
        }
        break;
    }
    }
    return d;
}

Date GetSeriesEndDate(const Date& first, int span)
{
    Date end = first;
    for (const SpanRange& r : kSpanRanges) {
        if (span < r.firstCode || span > r.lastCode)
            continue;
        const int n = span + r.offset;
        switch (r.unit) {
        case SpanUnit::kWeeks: end.AddWeeks(n); break;
        case SpanUnit::kMonths: end.AddMonths(n); break;
        case SpanUnit::kYears: end.AddYears(n); break;
        case SpanUnit::kDays: end += n; break;
        }
    }
    return end;
}

std::vector<Date> ExpandSeries(const Date& first, int code, int weekday, int span)
{
    std::vector<Date> dates;
    if (code == kRecurOneTime)
        return dates;
    // A start before year 1 (a damaged row): its years would clamp to 9999
    // and the series would run over the whole calendar.
    if (first.GetYear() < 1)
        ReportError(kBadSeriesStart, "%s", "first.GetYear() >= 1");
    const Date end = GetSeriesEndDate(first, span);
    Date d = first;
    bool bFirstCall = true;
    for (;;) {
        const Date next = GetNextOccurrence(d, first, code, weekday, bFirstCall);
        bFirstCall = false;
        // A step that does not move forward (the end of the calendar) ends
        // the series as surely as its end date.
        if (next >= end || next <= d)
            break;
        dates.push_back(next);
        d = next;
    }
    return dates;
}
