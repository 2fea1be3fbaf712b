#pragma once
// How activities, reminders, birthdays and to-dos repeat: a recurrence code
// (how the next occurrence follows the previous one) and a span code (how long
// the series runs from its first date). A day that a month lacks is clamped to
// the month's last day, and the clamped day carries on to later occurrences:
// stored series were made that way.
#include "util/Date.h"

#include <cstdint>
#include <vector>

enum RecurrenceCode : std::uint16_t {
    kRecurOneTime = 0,
    kRecurDaily = 1,
    kRecurWeekDays = 2,
    kRecurWeekend = 3,
    kRecurWeekly = 4,
    kRecurMonthly = 5,
    kRecurYearly = 6,
    kRecurEveryOtherWeek = 7,
    kRecurEveryOtherMonth = 8,
    kRecurFirst = 9,
    kRecurSecond = 10,
    kRecurThird = 11,
    kRecurFourth = 12,
    kRecurLast = 13,
};

inline constexpr int kRecurrenceCodeCount = 14;
inline constexpr int kSpanCodeCount = 32;
inline constexpr unsigned kRecurrenceCaptionBase = 4974;  // + code
inline constexpr unsigned kSpanCaptionBase = 4988;        // + code

// The order in which the dialogs offer the codes (item data = code).
inline constexpr std::uint16_t kRecurrenceComboOrder[kRecurrenceCodeCount] = {
    0, 1, 9, 10, 11, 12, 13, 2, 3, 4, 7, 5, 8, 6,
};
inline constexpr std::uint16_t kSpanComboOrder[kSpanCodeCount] = {
    22, 23, 24, 25, 26, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 27, 28, 29, 30, 31,
};

// The occurrence after current in a series that began at first. Codes 9-13
// need the weekday (1-7); on the first call the current date's own month is
// tried first. A code outside 0-13, or a weekday outside 1-7 for the codes
// 9-13, is an internal error: such a date would never move on. Code 0 answers
// the current date.
Date GetNextOccurrence(const Date& current, const Date& first, int code, int weekday, bool bFirstCall);

// The first date no longer part of a series that began at first. A span code
// of 32 or more ends the series at its first date.
Date GetSeriesEndDate(const Date& first, int span);

// The dates a series makes after its first one, strictly before its end date,
// in order. Every step moves forward, so the list is bounded by the span. A
// first date before year 1 is an internal error, as an unknown code is.
std::vector<Date> ExpandSeries(const Date& first, int code, int weekday, int span);
