/*
 * Checks calendar dates and their day numbers, from the conversion between numbers and parts
 * through arithmetic, weekday searches and month rows to writing and parsing text. The cases sit
 * in tables, and ExpectDate compares the parts of a result with the row's. Where a result depends
 * on today, a FakeClock is set up before the dates are made, and several tests hold an IntlScope
 * to fix the short date picture that a call without its own picture uses. The parameterized round
 * trip joins writing and parsing: a date's text must read back as the same date under each Intl
 * setup.
 */
#include "util/AbandonOperation.h"
#include "util/Date.h"

#include "support/FakeClock.h"
#include "support/RecordingMessageBoxes.h"
#include "util/IntlScope.h"

#include <QDate>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Year first, while Date's constructor takes month, day, year. The tests therefore pass the
// members one by one and in another order.
struct Ymd { int year, month, day; };

// Compares the three parts one by one, so that a failure shows which of them is off.
void ExpectDate(const Date& date, Ymd expected)
{
    EXPECT_EQ(date.GetYear(), expected.year);
    EXPECT_EQ(date.GetMonth(), expected.month);
    EXPECT_EQ(date.GetDay(), expected.day);
    // The weekday the date reports must equal the one CalcDayOfWeek works out, whichever operation
    // produced the date.
    EXPECT_EQ(date.GetDayOfWeek(), date.CalcDayOfWeek());
}

TEST(Date, DayNumbersAcrossTheCalendarChange)
{
    struct Case { Ymd date; std::int32_t dayNumber; int weekday; };
    // A day number is one below the Julian day number: 1 January 2000 is Julian day 2451545 and
    // has 2451544 here. Weekdays run from 1 for Sunday to 7 for Saturday. 4 October 1582, a
    // Thursday, and 15 October, a Friday, have adjoining numbers because the dates between them do
    // not exist.
    const Case cases[] = {
        {{2000, 1, 1}, 2451544, 7},
        {{1582, 10, 4}, 2299159, 5},
        {{1582, 10, 15}, 2299160, 6},
        {{9999, 12, 31}, 5373483, 6},
        {{1996, 1, 1}, 2450083, 2},
        {{1, 1, 1}, 1721423, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayNumber);
        const Date date(c.date.month, c.date.day, c.date.year);
        EXPECT_EQ(date.GetDayNumber(), c.dayNumber);
        EXPECT_EQ(date.GetDayOfWeek(), c.weekday);
        // The way back, from the number alone to the parts, so that an error made alike in both
        // directions still meets the fixed numbers of the table.
        ExpectDate(Date(c.dayNumber), c.date);
    }
}

TEST(Date, DayNumberAndPartsAgreeOnEveryDay)
{
    // From 1 January of year 1 to the null date, every day one after the other.
    Date date(1, 1, 1);
    const std::int32_t first = date.GetDayNumber();
    for (std::int32_t n = first; n <= Date::kNullDayNumber; ++n) {
        const Date fromNumber(n);
        const Date fromParts(fromNumber.GetMonth(), fromNumber.GetDay(), fromNumber.GetYear());
        // An assertion rather than an expectation: the loop passes more than three and a half
        // million days, and one wrong rule would otherwise report a failure for a great many of
        // them.
        ASSERT_EQ(fromParts.GetDayNumber(), n) << fromNumber.GetYear() << '-' << fromNumber.GetMonth() << '-'
                                                << fromNumber.GetDay();
        // Consecutive days: the next day of the month or the 1st, and the
        // calendar change from 4 to 15 October 1582.
        if (n > first) {
            // 2299160 is 15 October 1582. The day before it is the 4th, so the step from 4 to 15
            // is neither a first of the month nor one more than the day before.
            ASSERT_TRUE(fromNumber.GetDay() == 1 || fromNumber.GetDay() == Date(n - 1).GetDay() + 1
                        || n == 2299160) << n;
        }
    }
}

TEST(Date, DayNumbersBeforeYearOneAreExactBothWays)
{
    // The year before 1 is 0, a Julian leap year; the Julian day 0 is 1 January -4712.
    struct Case { Ymd date; std::int32_t dayNumber; };
    // Year 0 has 366 days, from 1721057 to 1721422, with 29 February directly before 1 March. 1
    // January -4712 is Julian day 0 and so has the day number -1, which shows that negative
    // numbers are ordinary days.
    const Case cases[] = {
        {{0, 12, 31}, 1721422},
        {{0, 3, 1}, 1721117},
        {{0, 2, 29}, 1721116},
        {{0, 1, 1}, 1721057},
        {{-1, 12, 31}, 1721056},
        {{-4712, 1, 1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayNumber);
        ExpectDate(Date(c.dayNumber), c.date);
        // A negative year can be reached from a day number but not from parts, since the
        // constructor turns it into the null date. Those rows are checked in one direction only.
        if (c.date.year >= 0) {
            EXPECT_EQ(Date(c.date.month, c.date.day, c.date.year).GetDayNumber(), c.dayNumber);
        }
    }
    // AddYears may go below year 1, to year 0. From 10 February of year 0 to 10 February of year 1
    // are 366 days, because 29 February of year 0 lies between them.
    Date date(2, 10, 1);
    date.AddYears(-1);
    ExpectDate(date, {0, 2, 10});
    EXPECT_EQ(date.GetDayNumber(), Date(2, 10, 1).GetDayNumber() - 366);
    date.AddYears(1);
    ExpectDate(date, {1, 2, 10});
}

TEST(Date, ConsecutiveDayNumbersAreConsecutiveDatesOverTheWholeRange)
{
    // Around the year 0 and at the low end of the 32-bit day numbers, where
    // Set cannot go (negative years are no date): each day follows the one before.
    const std::int32_t first[] = {Date(1, 1, 0).GetDayNumber() - 800, INT32_MIN + 1};
    // Each start covers 1600 days. The first run has 800 days on either side of 1 January of year
    // 0, so it crosses from negative years into year 2. The second starts at INT32_MIN + 1, so
    // that n - 1 is at its lowest INT32_MIN and does not overflow.
    for (std::int32_t start : first) {
        for (std::int32_t n = start; n < start + 1600; ++n) {
            const Date before(n - 1);
            const Date date(n);
            // The remainder wraps the week: after 7, Saturday, comes 7 % 7 + 1 = 1, Sunday.
            ASSERT_EQ(date.GetDayOfWeek(), before.GetDayOfWeek() % 7 + 1) << n;
            if (date.GetDay() != 1) {
                ASSERT_EQ(date.GetDay(), before.GetDay() + 1) << n;
                ASSERT_EQ(date.GetMonth(), before.GetMonth()) << n;
                continue;
            }
            // On a first of the month, the day before must be the last one of its month. This also
            // ties DaysInMonth to the day numbers for years of 0 and below.
            ASSERT_EQ(before.GetDay(), Date::DaysInMonth(before.GetMonth(), before.GetYear())) << n;
            ASSERT_EQ(date.GetMonth(), before.GetMonth() % 12 + 1) << n;
            // The year goes up only when the new month is January, and by exactly one, also from
            // -1 to 0.
            ASSERT_EQ(date.GetYear(), before.GetYear() + (date.GetMonth() == 1 ? 1 : 0)) << n;
            if (date.GetYear() >= 0) {
                ASSERT_EQ(Date(date.GetMonth(), date.GetDay(), date.GetYear()).GetDayNumber(), n);
            }
        }
    }
}

TEST(Date, MatchesQtCalendarFromTheGregorianReform)
{
    // QDate counts proleptic Gregorian days; from 15 October 1582 both agree.
    for (int year : {1582, 1600, 1700, 1899, 1900, 1970, 2000, 2024, 2100, 2400, 9998}) {
        // The 28th exists in every month, so no clamping can hide a difference. In 1582 the check
        // begins with 28 October, the earlier months being skipped.
        for (int month = 1; month <= 12; ++month) {
            const QDate q(year, month, 28);
            if (q < QDate(1582, 10, 15))
                continue;
            const Date d(month, 28, year);
            // Qt gives the Julian day number itself, and Date's day number is one less.
            EXPECT_EQ(d.GetDayNumber(), q.toJulianDay() - 1) << year << '-' << month;
            // Qt counts Monday as 1 and Sunday as 7. The remainder turns that into Sunday 1 to
            // Saturday 7: Monday gives 1 % 7 + 1 = 2, Sunday 7 % 7 + 1 = 1.
            EXPECT_EQ(d.GetDayOfWeek(), q.dayOfWeek() % 7 + 1) << year << '-' << month;
        }
    }
}

TEST(Date, SetClampsItsParts)
{
    struct Case { int month, day, year; Ymd expected; };
    // The month is clamped to 1 to 12 and the day to the length of that month in that year. 1500
    // is a leap year in the Julian calendar, so its February keeps 29 days, while in 1900 it ends
    // at 28. A negative year becomes 9999 as one beyond the range does, but month and day are
    // kept.
    const Case cases[] = {
        {2, 30, 1900, {1900, 2, 28}},
        {2, 30, 1500, {1500, 2, 29}},
        {13, 5, 1995, {1995, 12, 5}},
        {0, 0, 1995, {1995, 1, 1}},
        {4, 31, 1996, {1996, 4, 30}},
        {5, 5, -3, {9999, 5, 5}},
        // Beyond 9999 is no date rather than the year 0.
        {5, 5, 10000, {9999, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        ExpectDate(Date(c.month, c.day, c.year), c.expected);
    }
    EXPECT_TRUE(Date(5, 5, 10000).IsNull());
}

TEST(Date, DaysThatTheCalendarChangeSkippedReadAsTheirGregorianDays)
{
    // A date in the gap is counted on from 4 October as though the Julian calendar had gone on,
    // which puts it ten days later: 10 October becomes 20 October, and 5 October is the same day
    // as 15 October.
    ExpectDate(Date(10, 10, 1582), {1582, 10, 20});
    EXPECT_EQ(Date(10, 5, 1582).GetDayNumber(), Date(10, 15, 1582).GetDayNumber());
    ExpectDate(Date(10, 14, 1582), {1582, 10, 24});
}

TEST(Date, NullDate)
{
    Date date(3, 1, 1996);
    EXPECT_FALSE(date.IsNull());
    date.SetNull();
    EXPECT_TRUE(date.IsNull());
    EXPECT_EQ(date.GetDayNumber(), Date::kNullDayNumber);
    // The year alone decides: every date in 9999 is null, not just the one that SetNull stores.
    // 9998 is thus the last year with real dates.
    EXPECT_TRUE(Date(1, 1, 9999).IsNull());
    // Counting on past the last date stays at it.
    EXPECT_EQ((date + 10).GetDayNumber(), Date::kNullDayNumber);
}

TEST(Date, SettersReclampTheDay)
{
    // Each setter works on the date the one before left. 31 January becomes 29 February in the
    // leap year 1996, then 28 February in 1997, and day 40 is cut to the same 28.
    Date date(1, 31, 1996);
    date.SetMonth(2);
    ExpectDate(date, {1996, 2, 29});
    date.SetYear(1997);
    ExpectDate(date, {1997, 2, 28});
    date.SetDay(40);
    ExpectDate(date, {1997, 2, 28});
}

TEST(Date, AddMonthsAndYears)
{
    struct Case { Ymd from; int months; Ymd expected; };
    // The sums cross year ends in both directions: 13 months back from January 1996 is December
    // 1994. The day is clamped after the month is found, so 25 months back from 31 March 1996
    // gives 28 February 1994.
    const Case cases[] = {
        {{1996, 1, 31}, 1, {1996, 2, 29}},
        {{1996, 1, 15}, -1, {1995, 12, 15}},
        {{1996, 1, 15}, 12, {1997, 1, 15}},
        {{1996, 1, 15}, -12, {1995, 1, 15}},
        {{1996, 1, 15}, 11, {1996, 12, 15}},
        {{1996, 1, 15}, 23, {1997, 12, 15}},
        {{1996, 1, 15}, -13, {1994, 12, 15}},
        {{1996, 3, 31}, -25, {1994, 2, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        Date date(c.from.month, c.from.day, c.from.year);
        date.AddMonths(c.months);
        ExpectDate(date, c.expected);
    }
    Date leap(2, 29, 1996);
    leap.AddYears(1);
    ExpectDate(leap, {1997, 2, 28});
}

TEST(Date, DayArithmetic)
{
    Date date(12, 31, 1999);
    ++date;
    ExpectDate(date, {2000, 1, 1});
    // 365 days back from 1 January 2000 is 1 January 1999, so 366 reach the last day of 1998.
    date -= 366;
    ExpectDate(date, {1998, 12, 31});
    date.AddWeeks(-1);
    ExpectDate(date, {1998, 12, 24});
    // DiffDays is this date less the argument, so it is negative when the argument is later. The
    // 29 days are those of February 1996.
    EXPECT_EQ(Date(3, 1, 1996).DiffDays(Date(2, 1, 1996)), 29);
    EXPECT_EQ(Date(2, 1, 1996).DiffDays(Date(3, 1, 1996)), -29);
    EXPECT_LT(Date(2, 1, 1996), Date(3, 1, 1996));
    ExpectDate(Date(10, 4, 1582) + 1, {1582, 10, 15});
}

TEST(Date, LeapYearsAndMonthLengths)
{
    // Before the change of calendar each fourth year is a leap year, 1500 included. After it a
    // century year must divide by 400, which 2000 does and 1700 and 1900 do not.
    EXPECT_TRUE(Date::IsLeapYear(1500));
    EXPECT_FALSE(Date::IsLeapYear(1700));
    EXPECT_TRUE(Date::IsLeapYear(2000));
    EXPECT_FALSE(Date::IsLeapYear(1900));
    EXPECT_EQ(Date::DaysInMonth(2, 1996), 29);
    EXPECT_EQ(Date::DaysInMonth(2, 1900), 28);
    EXPECT_EQ(Date::DaysInMonth(9, 1996), 30);
}

TEST(Date, TableLookUpsOutOfRangeAreInternalErrors)
{
    struct Case { std::function<void()> call; const char* text; int line; };
    // The numbers are the ones Date puts into its error text, not positions in this test, so a
    // change to the checks inside Date can require new values here.
    const Case cases[] = {
        {[] { Date::DaysInMonth(13, 1996); }, "(nMonth-1) < DIM(GauDays)", 630},
        {[] { Date::DayName(0, true); }, "(nDOW-1) < DIM(GasDayNames)", 640},
        {[] { Date::MonthName(13, false); }, "(nMonth-1) < DIM(GasMonthNames)", 653},
        {[] { Date(6, 5, 1995).Parse(QStringLiteral("6/5/95"), QStringLiteral("x")); }, "Assertion failure.", 268},
        {[] { Date(6, 5, 1995).NextWeekday(8); }, "(nDOW-1) < DIM(GasDayNames)", 660},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that LastText cannot return the box of an earlier one.
        // It must exist before the call, because the box is shown before AbandonOperation arrives
        // here.
        RecordingMessageBoxes boxes;
        EXPECT_THROW(c.call(), AbandonOperation);
        // The number is padded with zeros to five digits, so that 630 appears as "[UTIL:
        // 004.00630]".
        EXPECT_EQ(boxes.LastText(), QStringLiteral("%1\n[UTIL: 004.%2]").arg(QString::fromUtf8(c.text))
                                        .arg(c.line, 5, 10, QLatin1Char('0')));
    }
}

TEST(Date, Names)
{
    // The second argument chooses the full name, false the short one. Both tables count from 1.
    EXPECT_EQ(Date::DayName(1, true), QStringLiteral("Sunday"));
    EXPECT_EQ(Date::DayName(7, false), QStringLiteral("Sat"));
    EXPECT_EQ(Date::MonthName(1, true), QStringLiteral("January"));
    EXPECT_EQ(Date::MonthName(12, false), QStringLiteral("Dec"));
}

TEST(Date, WeekdaySearches)
{
    struct Case { Ymd inMonth; int weekday; int nth; Ymd expected; };   // nth 5 = last
    // The search covers the whole month whatever day it starts from: 20 September 1996 finds the
    // 1st. September has five Sundays, so the fourth, the 22nd, and the last, the 29th, differ.
    // February 1996 has four Fridays, so its last one is the fourth.
    const Case cases[] = {
        {{1996, 2, 10}, 6, 5, {1996, 2, 23}},
        {{1996, 9, 20}, 1, 1, {1996, 9, 1}},
        {{1996, 9, 20}, 1, 2, {1996, 9, 8}},
        {{1996, 9, 20}, 1, 4, {1996, 9, 22}},
        {{1996, 9, 20}, 1, 5, {1996, 9, 29}},
        {{1996, 11, 1}, 5, 4, {1996, 11, 28}},   // fourth Thursday
        {{1996, 11, 1}, 7, 3, {1996, 11, 16}},
        {{1996, 3, 1}, 1, 5, {1996, 3, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nth);
        const Date date(c.inMonth.month, c.inMonth.day, c.inMonth.year);
        const Date found = c.nth == 1 ? date.FirstWeekday(c.weekday)
                         : c.nth == 2 ? date.SecondWeekday(c.weekday)
                         : c.nth == 3 ? date.ThirdWeekday(c.weekday)
                         : c.nth == 4 ? date.FourthWeekday(c.weekday)
                                      : date.LastWeekday(c.weekday);
        ExpectDate(found, c.expected);
        EXPECT_EQ(found.GetDayOfWeek(), c.weekday);
    }
    Date date(9, 1, 1996);   // a Sunday: the next Sunday is a week on
    // Unlike the searches above, which return a new date, NextWeekday moves the date it is called
    // on, and always forward by at least a day.
    date.NextWeekday(1);
    ExpectDate(date, {1996, 9, 8});
}

TEST(Date, MonthGridRows)
{
    // September 1996 begins on a Sunday, June 1996 on a Saturday.
    EXPECT_EQ(Date(9, 1, 1996).FirstDayOfMonthWeekday(), 1);
    EXPECT_EQ(Date(9, 7, 1996).WeekOfMonth(), 1);
    EXPECT_EQ(Date(9, 8, 1996).WeekOfMonth(), 2);
    EXPECT_EQ(Date(9, 30, 1996).WeekOfMonth(), 5);
    EXPECT_EQ(Date(6, 1, 1996).FirstDayOfMonthWeekday(), 7);
    EXPECT_EQ(Date(6, 1, 1996).WeekOfMonth(), 1);
    EXPECT_EQ(Date(6, 2, 1996).WeekOfMonth(), 2);
    // Rows begin on Sunday. 1 June 1996 is a Saturday and stands alone in row 1, with six empty
    // places before it. The 30th is thus at place 36 of the grid, the first of the sixth row.
    EXPECT_EQ(Date(6, 30, 1996).WeekOfMonth(), 6);
}

TEST(Date, ShortFormByPicture)
{
    const FakeClock clock;
    IntlScope intl;
    // 1995 is written with two digits while it lies in the window around today.
    const QString y95 = Date::TwoDigitYearWindowStart() <= 1995 ? QStringLiteral("95") : QStringLiteral("1995");
    struct Case { Ymd date; const char* picture; const char* text; };
    // "%1" stands for 1995 as the window has it written. 2001 and 1850 are written in full
    // although the picture says yy, and 850 is padded to four digits. A picture without a year
    // still gets one at the end.
    const Case cases[] = {
        {{1995, 6, 5}, "M/d/yy", "6/5/%1"},
        {{2001, 6, 5}, "M/d/yy", "6/5/2001"},
        {{1995, 6, 5}, "dd.MM.yyyy", "05.06.1995"},
        {{1995, 6, 5}, "yy/MM/dd", "%1/06/05"},
        {{1850, 3, 3}, "M/d/yy", "3/3/1850"},
        {{1995, 12, 25}, "MM/dd/yy", "12/25/%1"},
        {{2024, 2, 9}, "yyyy-MM-dd", "2024-02-09"},
        {{1995, 6, 5}, "d-M", "5/6/%1"},   // nothing behind the last M: '/'
        {{850, 6, 5}, "M/d/yy", "6/5/0850"},
    };
    for (const Case& c : cases) {
        QString expected = QString::fromUtf8(c.text);
        // Only rows with the placeholder are filled in, because QString::arg warns when there is
        // none.
        if (expected.contains(QStringLiteral("%1")))
            expected = expected.arg(y95);
        EXPECT_EQ(Date(c.date.month, c.date.day, c.date.year).FormatShort(QString::fromUtf8(c.picture)), expected)
            << c.picture;
    }
    EXPECT_EQ(Date(6, 5, 1995).FormatShort(), QStringLiteral("6/5/%1").arg(y95));
    EXPECT_EQ(Date(6, 5, 1995).Format(false), QStringLiteral("6/5/%1").arg(y95));
    Date null;
    null.SetNull();
    EXPECT_EQ(null.FormatShort(), QStringLiteral("N/A"));
    EXPECT_EQ(null.FormatLong(), QStringLiteral("N/A"));
}

TEST(Date, ShortFormFollowsAnIntlChangeAtOnce)
{
    const FakeClock clock;
    IntlScope intl;
    // Each call after a change of sShortDate uses the new picture, and a
    // caller's own picture between them does not stick.
    struct Step { const char* intlPicture; const char* ownPicture; const char* text; };
    // A null intlPicture leaves the setting as it is, and a null ownPicture makes the call use the
    // setting. The third step shows that the setting from the first still holds after a call with
    // its own picture.
    const Step steps[] = {
        {"dd.MM.yyyy", nullptr, "05.06.2001"},
        {nullptr, "yyyy-MM-dd", "2001-06-05"},
        {nullptr, nullptr, "05.06.2001"},
        {"M/d/yy", nullptr, "6/5/2001"},
        {"yy MM dd", nullptr, "2001 06 05"},
    };
    for (const Step& step : steps) {
        if (step.intlPicture)
            intl.Set({{"sShortDate", step.intlPicture}});
        const QString own = step.ownPicture ? QString::fromUtf8(step.ownPicture) : QString();
        EXPECT_EQ(Date(6, 5, 2001).FormatShort(own), QString::fromUtf8(step.text));
    }
}

TEST(Date, TwoDigitYearsOnlyInsideTheWindow)
{
    const FakeClock clock;
    // A twentieth-century year before the window is written in full, so that
    // it reads back as itself.
    const int start = Date::TwoDigitYearWindowStart();
    // The window begins 50 years before the current year, so in 2024 it begins with 1974.
    ASSERT_EQ(start, ClockToday().year() - 50);
    if (start > 1901) {
        EXPECT_EQ(Date(1, 2, start - 1).FormatShort(QStringLiteral("M/d/yy")),
                  QStringLiteral("1/2/%1").arg(start - 1));
    }
    // Only years of the twentieth century are shortened, so the check applies while the window
    // starts within it. For 1974 the text ends in "74", while 1973 above keeps all four digits
    // because "73" would be read as 2073.
    if (start >= 1901 && start <= 1999) {
        EXPECT_EQ(Date(1, 2, start).FormatShort(QStringLiteral("M/d/yy")),
                  QStringLiteral("1/2/%1").arg(start % 100, 2, 10, QLatin1Char('0')));
    }
}

TEST(Date, LongForm)
{
    // A year below 100 is written in full, so that it is not read as one of the window.
    EXPECT_EQ(Date(6, 9, 99).FormatLong(), QStringLiteral("Sunday, June 9, 0099"));
    // The four digits matter here: "99" alone would be taken as a year of the window, not as the
    // year 99.
    ExpectDate(Date(Date(6, 9, 99).FormatLong()), {99, 6, 9});
    EXPECT_EQ(Date(1, 1, 1996).FormatLong(), QStringLiteral("Monday, January 1, 1996"));
    EXPECT_EQ(Date(1, 1, 1996).Format(true), QStringLiteral("Monday, January 1, 1996"));
    EXPECT_EQ(Date(10, 15, 1582).FormatLong(), QStringLiteral("Friday, October 15, 1582"));
}

TEST(Date, TodayAndTheTwoDigitWindowFollowTheClock)
{
    // Half a second before the new year, so that the 500 milliseconds added below change the year.
    // The window start moves from 1974 to 1975 with it, and the same text "6/5/74" then means 2074
    // instead of 1974.
    FakeClock clock(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 500)));
    ExpectDate(Date(), {2024, 12, 31});
    EXPECT_EQ(Date::TwoDigitYearWindowStart(), 1974);
    ExpectDate(Date(QStringLiteral("6/5/74"), QStringLiteral("M/d/yy")), {1974, 6, 5});
    EXPECT_EQ(Date(6, 5, 1974).FormatShort(QStringLiteral("M/d/yy")), QStringLiteral("6/5/74"));
    clock.Advance(500);   // the new year
    ExpectDate(Date(), {2025, 1, 1});
    EXPECT_EQ(Date::TwoDigitYearWindowStart(), 1975);
    ExpectDate(Date(QStringLiteral("6/5/74"), QStringLiteral("M/d/yy")), {2074, 6, 5});
    EXPECT_EQ(Date(6, 5, 1974).FormatShort(QStringLiteral("M/d/yy")), QStringLiteral("6/5/1974"));
    ExpectDate(Date(QStringLiteral("6/5")), {2025, 6, 5});
    // A user setting the clock back a year is seen at once.
    clock.SetNow(QDateTime(QDate(2023, 6, 1), QTime(12, 0)));
    EXPECT_EQ(Date::TwoDigitYearWindowStart(), 1973);
    // A text without any part of a date gives today, here the day the clock was just set back to.
    ExpectDate(Date(QStringLiteral("abc")), {2023, 6, 1});
}

TEST(Date, OnlyTheTenDecimalDigitsAreNumbers)
{
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    // Arabic-Indic digits and superscripts are other characters between the numbers.
    ExpectDate(Date(QStringLiteral("6/5/\u0661\u0669\u0669\u0665"), QStringLiteral("M/d/yy")), {2024, 6, 5});
    // The superscript only separates, so the month stays 6. In the case above the whole year is
    // lost the same way and is filled in from the clock.
    ExpectDate(Date(QStringLiteral("6\u00B2/5/1995"), QStringLiteral("M/d/yy")), {1995, 6, 5});
}

// The expectations of parsing depend on today and are computed from it.
TEST(Date, ParseWithOrders)
{
    const FakeClock clock;
    IntlScope intl;
    const QDate today = ClockToday();
    const int window = Date::TwoDigitYearWindowStart();
    // Puts a two-digit year into the century that lands in the window. With a window from 1974, 95
    // gives 1995, and 5 gives first 1905, which is too early, and so 2005.
    auto windowed = [&](int yy) { int y = window - window % 100 + yy; return y < window ? y + 100 : y; };
    struct Case { const char* text; const char* order; Ymd expected; };
    // The order decides only what the text leaves open. A month written as a name is found
    // wherever it stands, and the other numbers fall into place around it. Four digits are taken
    // literally, so "0095" is the year 95. Parts out of range are clamped, 13/40 to 12/31.
    const Case cases[] = {
        {"6/5", "M/d/yy", {today.year(), 6, 5}},
        {"6/5/95", "M/d/yy", {windowed(95), 6, 5}},
        {"6/5/5", "M/d/yy", {windowed(5), 6, 5}},
        {"6/5/00", "M/d/yy", {windowed(0), 6, 5}},
        {"6/5/1905", "M/d/yy", {1905, 6, 5}},
        {"6/5/0095", "M/d/yy", {95, 6, 5}},
        {"5.6.1995", "dd.MM.yyyy", {1995, 6, 5}},
        {"1995-06-05", "yyyy-MM-dd", {1995, 6, 5}},
        {"1995-06-05", "YYYY", {1995, 6, 5}},
        {"  6 - 5 - 1995 ", "m", {1995, 6, 5}},
        {"June 5, 1995", "M/d/yy", {1995, 6, 5}},
        {"Monday, January 1, 1996", "dd.MM.yyyy", {1996, 1, 1}},
        {"5 Jun 1995", "dd.MM.yyyy", {1995, 6, 5}},
        {"1995 June 5", "yyyy-MM-dd", {1995, 6, 5}},
        {"13/40/1995", "M/d/yy", {1995, 12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectDate(Date(QString::fromUtf8(c.text), QString::fromUtf8(c.order)), c.expected);
    }
}

TEST(Date, ParseFillsMissingPartsFromToday)
{
    const FakeClock clock;
    IntlScope intl;
    const QDate today = ClockToday();
    // A month alone: today's day in this month, the 1st in any other.
    for (int month = 1; month <= 12; ++month) {
        const Date date(QString::number(month));
        // A single number is read as the month, not the day. Today's day is used only where it
        // belongs to the month, which also keeps it from being cut in a shorter one.
        const int day = month == today.month() ? today.day() : 1;
        ExpectDate(date, {today.year(), month, day});
    }
    ExpectDate(Date(QStringLiteral("abc")), {today.year(), today.month(), today.day()});
    // Zeros count as missing parts and are taken from today, whereas the constructor from parts
    // would clamp a zero month or day to 1.
    ExpectDate(Date(QStringLiteral("0/0/0000")), {today.year(), today.month(), today.day()});
}

TEST(Date, ParseNoDate)
{
    IntlScope intl;
    for (const char* text : {"", "   ", "\t\n", "n/a", "N", "n/", "N/A"})
        EXPECT_TRUE(Date(QString::fromUtf8(text)).IsNull()) << text;
    // Only the beginnings of "n/a", in either case, mean no date. One letter more and the text is
    // parsed like any other, which gives a date even when nothing in it can be read.
    EXPECT_FALSE(Date(QStringLiteral("n/ab")).IsNull());
    EXPECT_TRUE(Date(QStringLiteral("12/31/9999")).IsNull());
}

TEST(Date, ParseByIntlOrder)
{
    IntlScope intl({{"sShortDate", "dd.MM.yy"}});
    ExpectDate(Date(QStringLiteral("5.6.1995")), {1995, 6, 5});
    // A win.ini picture that begins with no order letter is read month first,
    // as it is written.
    intl.Set({{"sShortDate", "'M/d/yy"}});
    ExpectDate(Date(QStringLiteral("6/5/1995")), {1995, 6, 5});
}

// Runs once for each entry of kIntlSetups, whose settings the test puts in place through
// IntlScope.
class DateRoundTrip : public testing::TestWithParam<IntlSetup> {};

TEST_P(DateRoundTrip, ShortAndLongFormsReadBack)
{
    const FakeClock clock;
    IntlScope intl(GetParam().entries);
    const int window = Date::TwoDigitYearWindowStart();
    std::vector<Date> dates;
    // The last four years stand on both sides of the window's edges. With a window from 1974 they
    // are 1973, 1974, 2073 and 2074, where a wrong choice of century would show. 9998 is the last
    // year that is not null.
    for (int year : {1, 9, 99, 100, 850, 1500, 1582, 1583, 1850, 1900, 1901, 1950, 1975, 1999, 2000, 2038, 2075, 2099, 9998,
                     window - 1, window, window + 99, window + 100})
        for (const auto& [month, day] : {std::pair{1, 1}, {2, 28}, {6, 5}, {12, 31}})
            dates.emplace_back(month, day, year);
    // The two days next to the gap in the calendar and a leap day, where an error of one day in
    // reading back would be most likely to move the date elsewhere.
    dates.emplace_back(10, 4, 1582);
    dates.emplace_back(10, 15, 1582);
    dates.emplace_back(2, 29, 1996);
    dates.emplace_back();   // today

    // The null string stands for the picture of the Intl setup; the others override it, for
    // writing and for reading alike.
    const QStringList pictures = {QString(), QStringLiteral("M/d/yy"), QStringLiteral("MM/dd/yyyy"),
                                  QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yy"), QStringLiteral("yyyy-MM-dd"),
                                  QStringLiteral("yy/MM/dd")};
    for (const Date& date : dates) {
        for (const QString& picture : pictures) {
            const QString text = date.FormatShort(picture);
            // Text and date must use the same picture, because "05.06.1995" means different days
            // by different orders.
            EXPECT_EQ(Date(text, picture), date) << text.toStdString() << " by " << picture.toStdString();
        }
        const QString longText = date.FormatLong();
        // The long form is read without a picture: its month is a name, so the order of the setup
        // must not matter.
        EXPECT_EQ(Date(longText), date) << longText.toStdString();
    }
    Date null;
    null.SetNull();
    EXPECT_TRUE(Date(null.FormatShort()).IsNull());
}

// The setup's name becomes part of the test's name, so names in kIntlSetups must be unique and
// made of characters GoogleTest allows.
INSTANTIATE_TEST_SUITE_P(Intl, DateRoundTrip, testing::ValuesIn(kIntlSetups),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// What an edit lets a user leave: a date as written, or nothing. Parsing fills
// in and clamps; this says whether the text was a date in the first place.
TEST(Date, ATypedTextIsReadableOnlyAsTheDateItWrites)
{
    const FakeClock clock;   // 15 March 2024
    IntlScope intl;          // M/d/yy
    const struct {
        const char* text;
        const char* order;
        bool readable;
    } cases[] = {
        {"", "", true},
        {"  ", "", true},
        {"n/a", "", true},
        {"6/5/95", "", true},
        {"6/5/1995", "", true},
        {"6/5", "", true},
        {"2/29/2024", "", true},
        {"June 5, 1995", "", true},
        {"5 jun 1995", "", true},
        {"12/31/9999", "", true},
        {"05.06.1995", "dd.MM.yyyy", true},
        {"1995-06-05", "yyyy-MM-dd", true},
        {"hello", "", false},
        {"abc", "", false},
        {"6", "", false},
        {"31/02/1980", "dd/MM/yyyy", false},
        {"2/31/1980", "", false},
        {"2/29/2023", "", false},
        {"13/1/1980", "", false},
        {"0/1/1980", "", false},
        {"1/0/1980", "", false},
        {"1/1/1", "", false},
        {"1/1/198", "", false},
        {"1/1/19800", "", false},
        {"1/2/3/4", "", false},
        {"6/5/95x", "", false},
        {"June May 5", "", false},
        {"6+5+95", "", false},
    };
    // Stricter than parsing: "6" would be read as a month and 2/31 clamped to 2/29, but neither is
    // readable. A year needs two or four digits, so 1/1/1 and 1/1/198 fail, as do a fourth number,
    // a second month name or trailing letters. Only a missing year is accepted. Empty text and
    // "n/a" pass as no date.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Date::IsReadable(QString::fromUtf8(c.text), QString::fromUtf8(c.order)), c.readable);
    }
}
