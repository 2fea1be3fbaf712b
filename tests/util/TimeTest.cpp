/*
 * Pins Time, a count of seconds since midnight with two special values: kEndOfDay for 24:00 and
 * kNull for no time. Arithmetic changes the time in place and returns the days it crossed.
 * Formatting and parsing both follow the Intl settings of the IntlScope in force, for the 12- or
 * 24-hour clock, the separator and the suffixes, so a text must be read under the settings it was
 * written with. The round-trip suite checks that for the minutes of a whole day in each setup.
 */
#include "util/AbandonOperation.h"
#include "util/Time.h"

#include "support/FakeClock.h"
#include "support/RecordingMessageBoxes.h"
#include "util/IntlScope.h"

#include <gtest/gtest.h>

namespace {

// Seconds since midnight, without any clamping: Hms(9, 30) is 570 minutes, or 34200.
std::uint32_t Hms(unsigned h, unsigned m, unsigned s = 0) { return (h * 60 + m) * 60 + s; }

TEST(Time, SetClampsItsParts)
{
    // Hour and minute stop at 23 and 59, but a second of 70 becomes 0.
    EXPECT_EQ(Time(25, 70, 70).GetSeconds(), Hms(23, 59, 0));
    // A count above 86400 is held at the end of the day, while kNull, tested next, passes through
    // unchanged.
    EXPECT_EQ(Time(90000u).GetSeconds(), Time::kEndOfDay);
    EXPECT_EQ(Time(Time::kNull).GetSeconds(), Time::kNull);
    EXPECT_TRUE(Time(0xFFFFFFFFu).IsNull());
    const Time endOfDay(Time::kEndOfDay);
    // 24:00 keeps its own hour and is not folded to 0, which would make it the start of the day.
    EXPECT_EQ(endOfDay.GetHour(), 24u);
    EXPECT_EQ(endOfDay.GetMinute(), 0u);
    Time t(10, 20, 30);
    // Setting one part clamps it and leaves the others, with no carry: 75 minutes give 10:59:30,
    // not 11:15:30.
    t.SetMinute(75);
    EXPECT_EQ(t.GetSeconds(), Hms(10, 59, 30));
    t.SetHour(13);
    EXPECT_TRUE(t.IsPM());
    t.ToAM();
    EXPECT_EQ(t.GetSeconds(), Hms(1, 59, 30));
    // A second ToAM() must change nothing, since twelve hours come off an afternoon time only.
    t.ToAM();
    EXPECT_EQ(t.GetSeconds(), Hms(1, 59, 30));
    t.ToPM();
    EXPECT_EQ(t.GetSeconds(), Hms(13, 59, 30));
    EXPECT_TRUE(Time(11, 59, 59).IsAM());
    EXPECT_TRUE(Time(12, 0, 0).IsPM());
}

TEST(Time, AdditionCarriesDays)
{
    struct Case { std::uint32_t from; char unit; std::uint32_t n; std::uint32_t to; int days; };
    // Addition ends between 0 and 86399 and never on 24:00, so reaching midnight counts as the
    // next day: 10:00 plus 38 hours is 00:00 two days on. The case of 65535 minutes gives 3968100
    // seconds in all, which is 22:15 after 45 days.
    const Case cases[] = {
        {Hms(23, 0), 'm', 60, 0, 1},           // lands on midnight: the day it crossed
        {Hms(23, 0), 'm', 61, Hms(0, 1), 1},
        {86399, 's', 1, 0, 1},
        {Hms(10, 0), 'h', 24, Hms(10, 0), 1},
        {Hms(10, 0), 'h', 48, Hms(10, 0), 2},
        {Hms(10, 0), 'h', 38, 0, 2},
        {Hms(10, 0), 'm', 65535, Hms(10, 0) + 65535u * 60 % 86400, static_cast<int>((Hms(10, 0) + 65535u * 60) / 86400)},
        {Hms(10, 0), 's', 0, Hms(10, 0), 0},
        {0, 's', 0, 0, 0},
        {Time::kEndOfDay, 's', 0, 0, 1},       // 24:00 is the next day's 00:00
        {Hms(1, 0), 's', 90000, Hms(2, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << c.unit << c.n);
        Time t(c.from);
        const int days = c.unit == 's' ? t.AddSeconds(c.n) : c.unit == 'm' ? t.AddMinutes(c.n) : t.AddHours(c.n);
        EXPECT_EQ(t.GetSeconds(), c.to);
        EXPECT_EQ(days, c.days);
    }
}

TEST(Time, SubtractionBorrowsDays)
{
    struct Case { std::uint32_t from; char unit; std::uint32_t n; std::uint32_t to; int days; };
    // Subtraction lands on midnight from the other side, as 24:00 of the earlier day, with that
    // day counted. So 00:00 minus nothing is already 24:00 one day back, and 10:00 minus 34 hours
    // is 24:00 two days back. One hour more gives 23:00 of that same day, still two days.
    const Case cases[] = {
        {Hms(1, 0), 'm', 60, Time::kEndOfDay, 1},   // 24:00 of the earlier day
        {Hms(0, 30), 'm', 60, Hms(23, 30), 1},
        {0, 'm', 0, Time::kEndOfDay, 1},
        {Hms(10, 0), 'm', 30, Hms(9, 30), 0},
        {Hms(10, 0), 'h', 10, Time::kEndOfDay, 1},
        {Hms(10, 0), 'h', 34, Time::kEndOfDay, 2},
        {Hms(10, 0), 'h', 35, Hms(23, 0), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << c.unit << c.n);
        Time t(c.from);
        // Any unit other than 'm' is taken as hours, so a case with 's' would need a branch of its
        // own.
        const int days = c.unit == 'm' ? t.SubtractMinutes(c.n) : t.SubtractHours(c.n);
        EXPECT_EQ(t.GetSeconds(), c.to);
        EXPECT_EQ(days, c.days);
    }
}

TEST(Time, NullStaysNullUnderArithmetic)
{
    Time t;
    // A default Time holds the current time, so null has to be set.
    t.SetNull();
    // A null time reports no days crossed, so a caller adding the result to a date leaves the date
    // alone.
    EXPECT_EQ(t.AddMinutes(90), 0);
    EXPECT_EQ(t.SubtractHours(3), 0);
    EXPECT_TRUE(t.IsNull());
    EXPECT_TRUE((t + Time(60u)).IsNull());
}

TEST(Time, SumAndDifference)
{
    // The sum is 25:30 and wraps to 1:30. The operator returns only a Time, so the crossed day is
    // lost; the Add methods report it.
    EXPECT_EQ((Time(Hms(20, 0)) + Time(Hms(5, 30))).GetSeconds(), Hms(1, 30));
    // A difference is a plain number of seconds, here 4500, and not a Time.
    EXPECT_EQ(Time(Hms(9, 30)) - Time(Hms(8, 15)), Hms(1, 15));
    RecordingMessageBoxes boxes;
    // The left side must not be the earlier one: the operator shows an internal error and throws
    // instead of wrapping below zero.
    EXPECT_THROW(Time(Hms(8, 15)) - Time(Hms(9, 30)), AbandonOperation);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("*this >= roTime\n[UTIL: 004.00436]"));
}

TEST(Time, NowIsTheClocksTimeOfDay)
{
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 58, 900)));
    // The 900 milliseconds are cut off, not rounded up to the next second.
    EXPECT_EQ(Time().GetSeconds(), Hms(23, 59, 58));
    // 58.9 seconds plus 1.1 is exactly midnight, which the clock gives as 0 and not as 24:00.
    clock.Advance(1100);   // past midnight
    Time t(Hms(5, 0));
    t.SetNow();
    EXPECT_EQ(t.GetSeconds(), 0u);
}

TEST(Time, FormatOnTheTwelveHourClock)
{
    IntlScope intl({{"s1159", "AM"}, {"s2359", "PM"}});
    struct Case { std::uint32_t seconds; std::uint32_t flags; bool leadZero; const char* text; };
    // Hour 0 and hour 12 are both written as 12, and only the mark tells them apart. kWithSeconds
    // adds the seconds, and the last argument pads the hour to two digits.
    const Case cases[] = {
        {0, 0, false, "12:00 AM"},
        {43200, 0, false, "12:00 PM"},
        {46800, 0, false, "1:00 PM"},
        {86400, 0, false, "24:00"},   // "12:00 PM" would be noon
        {86400, 0, true, "24:00"},
        {86400, Time::kWithSeconds, false, "24:00:00"},
        {Hms(9, 5), 0, true, "09:05 AM"},
        {Hms(9, 5, 7), Time::kWithSeconds, false, "9:05:07 AM"},
        {Hms(21, 30), Time::k24Hour, false, "21:30 "},   // no afternoon mark on a 24-hour text
        {Time::kNull, 0, false, "N/A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Time(c.seconds).FormatEx(c.flags, c.leadZero), QString::fromUtf8(c.text)) << c.seconds;
    // The compact form keeps just the first letter of the mark, in lower case and without a blank.
    EXPECT_EQ(Time(Hms(9, 30)).FormatCompact(), QStringLiteral("9:30a"));
    // Format24 keeps to 24 hours although the settings ask for the 12-hour clock, and it pads the
    // hour and writes no suffix.
    EXPECT_EQ(Time(Hms(14, 5, 9)).Format24(true), QStringLiteral("14:05:09"));
    EXPECT_EQ(Time(Hms(4, 5)).Format24(), QStringLiteral("04:05"));
}

TEST(Time, EmptySuffixesOnTheTwelveHourClockFallBackToAmPm)
{
    IntlScope intl;   // iTime 0, s1159 and s2359 empty
    EXPECT_EQ(Time(Hms(21, 30)).Format(), QStringLiteral("9:30 PM"));
    EXPECT_EQ(Time(Hms(9, 30)).Format(), QStringLiteral("9:30 AM"));
    // Reading must fall back to the same marks as writing, or 9:30 PM would come back as the
    // morning.
    EXPECT_EQ(Time(QStringLiteral("9:30 PM"), false).GetSeconds(), Hms(21, 30));
    EXPECT_EQ(Time(QStringLiteral("9:30p"), false).GetSeconds(), Hms(21, 30));
    // The marks are compared without regard to case, so "X" and "x" count as equal and AM and PM
    // take over.
    intl.Set({{"s1159", "X"}, {"s2359", "x"}});   // the same mark twice tells nothing
    EXPECT_EQ(Time(Hms(21, 30)).Format(), QStringLiteral("9:30 PM"));
}

TEST(Time, FormatOnTheTwentyFourHourClock)
{
    IntlScope intl({{"iTime", "1"}});
    // With an empty s2359 the text ends with a blank; Format24 cuts it.
    EXPECT_EQ(Time(Hms(14, 5)).Format(), QStringLiteral("14:05 "));
    EXPECT_EQ(Time(Hms(14, 5)).Format24(), QStringLiteral("14:05"));
    EXPECT_EQ(Time(Hms(14, 5)).FormatCompact(), QStringLiteral("14:05 "));
    // iTime stays 1, as Set() changes only what it names. On the 24-hour clock s2359 is the suffix
    // for the whole day, so 9:05 in the morning gets "Uhr" too.
    intl.Set({{"iTLZero", "1"}, {"sTime", "."}, {"s2359", "Uhr"}});
    EXPECT_EQ(Time(Hms(9, 5)).Format(true), QStringLiteral("09.05.00 Uhr"));
    EXPECT_EQ(Time(Hms(9, 5)).FormatCompact(), QStringLiteral("09.05u"));
    EXPECT_EQ(Time(Time::kEndOfDay).Format(), QStringLiteral("24.00 Uhr"));
}

TEST(Time, Parse)
{
    IntlScope intl({{"s1159", "AM"}, {"s2359", "PM"}});
    // The clock is fixed because text without a number reads as the current time: "x" below gives
    // 9:41, with the 30 seconds dropped even though seconds are asked for.
    const FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(9, 41, 30)));
    struct Case { const char* text; bool seconds; std::uint32_t expected; };
    // One letter of a mark is enough, and blanks are ignored. At hour 12 AM means 0 and PM leaves
    // 12, while hours above 12 ignore the mark. Seconds in the text are dropped unless asked for,
    // and numbers too large are clamped: 25:70 reads as 23:59.
    const Case cases[] = {
        {"9:30p", false, Hms(21, 30)},
        {"9:30 pm", false, Hms(21, 30)},
        {"12:15 PM", false, Hms(12, 15)},
        {"12:15 AM", false, Hms(0, 15)},
        {"12:15a", false, Hms(0, 15)},
        {"12:15", false, Hms(12, 15)},         // no mark: as written
        {"7", false, Hms(7, 0)},
        {"7 pm", false, Hms(19, 0)},
        {"19:30 AM", false, Hms(19, 30)},      // above 12: the 24-hour clock
        {"9:30:45 PM", true, Hms(21, 30, 45)},
        {"9:30:45 PM", false, Hms(21, 30)},
        {" 9 : 30 ", false, Hms(9, 30)},
        {"24:00", false, Time::kEndOfDay},
        {"25:70", false, Hms(23, 59)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Time(QString::fromUtf8(c.text), c.seconds).GetSeconds(), c.expected) << c.text;
    // Blank text and any beginning of "N/A", in either case, read as null rather than as the
    // current time.
    for (const char* text : {"", "  ", "n", "N/", "n/a"})
        EXPECT_TRUE(Time(QString::fromUtf8(text), false).IsNull()) << text;
    // No number: the current hour and minute.
    EXPECT_EQ(Time(QStringLiteral("x"), true).GetSeconds(), Hms(9, 41));
    // Only the ten decimal digits count: a superscript or another script's digit is no number.
    EXPECT_EQ(Time(QStringLiteral("7\u00B2:30"), false).GetSeconds(), Hms(7, 0));
    EXPECT_EQ(Time(QStringLiteral("\u0667:30"), false).GetSeconds(), Hms(9, 41));
}

TEST(Time, SuffixesThatAgreeWhereTheyAreCutFallBackToAmPm)
{
    // Both are written "o'clock" in the nine characters a suffix has.
    IntlScope intl({{"s1159", "o'clock am"}, {"s2359", "o'clock pm"}});
    EXPECT_EQ(Time(Hms(14, 0)).Format(), QStringLiteral("2:00 PM"));
    EXPECT_EQ(Time(Time(Hms(14, 0)).Format(), false).GetSeconds(), Hms(14, 0));
    // Suffixes that differ within what is written are kept, as written.
    intl.Set({{"s1159", "vormittags"}, {"s2359", "nachmittags"}});
    // Eight characters of the suffix are written. "vormitta" and "nachmitt" still differ there, so
    // both are kept and the cut form must be recognised on reading.
    EXPECT_EQ(Time(Hms(14, 0)).Format(), QStringLiteral("2:00 nachmitt"));
    EXPECT_EQ(Time(Time(Hms(14, 0)).Format(), false).GetSeconds(), Hms(14, 0));
    EXPECT_EQ(Time(Time(Hms(2, 0)).Format(), false).GetSeconds(), Hms(2, 0));
}

TEST(Time, ParseOnTheTwentyFourHourClockTakesTheTextAsWritten)
{
    IntlScope intl({{"iTime", "1"}, {"s1159", "AM"}, {"s2359", "PM"}});
    // Here "PM" is merely the suffix of the 24-hour clock and follows morning times too. Reading
    // must therefore not add twelve hours to it.
    EXPECT_EQ(Time(Hms(9, 30)).Format(), QStringLiteral("9:30 PM"));
    EXPECT_EQ(Time(QStringLiteral("9:30 PM"), false).GetSeconds(), Hms(9, 30));
    EXPECT_EQ(Time(QStringLiteral("12:15"), false).GetSeconds(), Hms(12, 15));
    // Without a 24-hour suffix a typed mark still tells the half of the day.
    intl.Set({{"s1159", ""}, {"s2359", ""}});
    EXPECT_EQ(Time(QStringLiteral("9:30 pm"), false).GetSeconds(), Hms(21, 30));
    EXPECT_EQ(Time(QStringLiteral("21:30"), false).GetSeconds(), Hms(21, 30));
    intl.Set({{"s2359", "Uhr"}});
    // "Uhr" is the suffix in force and says nothing about the half of the day. "PM" is not that
    // suffix, so it still moves 9:30 to the evening.
    EXPECT_EQ(Time(QStringLiteral("9:30 Uhr"), false).GetSeconds(), Hms(9, 30));
    EXPECT_EQ(Time(QStringLiteral("9:30 PM"), false).GetSeconds(), Hms(21, 30));
}

// The parameter is one named set of Intl entries, the same kind that the number round trip uses.
class TimeRoundTrip : public testing::TestWithParam<IntlSetup> {};

TEST_P(TimeRoundTrip, EveryFormReadsBack)
{
    IntlScope intl(GetParam().entries);
    for (std::uint32_t minute = 0; minute < 24 * 60; ++minute) {
        // Minute 61 gives 01:01:01, and the last minute 23:59:59, so the sum stays inside the day.
        const Time t(minute * 60 + (minute % 60));   // a second that differs from 0 on most minutes
        const Time whole(minute * 60);
        struct Form { const char* name; QString text; bool seconds; Time expected; };
        // Forms without seconds must read back as the whole minute: 01:01:01 becomes 01:01:00. The
        // flag tells the constructor whether to read seconds and has to match the form.
        const Form forms[] = {
            {"Format", t.Format(false), false, whole},
            {"Format seconds", t.Format(true), true, t},
            {"FormatCompact", t.FormatCompact(), false, whole},
            {"Format24", t.Format24(false), false, whole},
            {"Format24 seconds", t.Format24(true), true, t},
            {"24-hour", t.FormatEx(Time::k24Hour, false), false, whole},
            {"12-hour", t.FormatEx(0, false), false, whole},
            {"12-hour seconds lead zero", t.FormatEx(Time::kWithSeconds, true), true, t},
            {"24-hour seconds lead zero", t.FormatEx(Time::k24Hour | Time::kWithSeconds, true), true, t},
        };
        // ASSERT stops at the first mismatch, as a broken form could otherwise fail for all 1440
        // minutes.
        for (const Form& f : forms)
            ASSERT_EQ(Time(f.text, f.seconds), f.expected) << f.name << ": " << f.text.toStdString();
    }
    // The end of the day reads back from every form.
    const Time endOfDay(Time::kEndOfDay);
    // 24:00 lies outside the loop above. All forms are read with seconds asked for, so a text
    // without them must count as second 0.
    for (const QString& text : {endOfDay.Format(false), endOfDay.Format(true), endOfDay.FormatCompact(),
                                endOfDay.Format24(false), endOfDay.Format24(true), endOfDay.FormatEx(0, false),
                                endOfDay.FormatEx(Time::kWithSeconds, true), endOfDay.FormatEx(Time::k24Hour, false)})
        EXPECT_EQ(Time(text, true), endOfDay) << text.toStdString();
    Time null;
    null.SetNull();
    // The null text has to be recognised under each setup, whatever its suffixes are.
    EXPECT_TRUE(Time(null.Format(), false).IsNull());
}

INSTANTIATE_TEST_SUITE_P(Intl, TimeRoundTrip, testing::ValuesIn(kIntlSetups),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(Time, ATypedTextIsReadableOnlyAsTheTimeItWrites)
{
    IntlScope intl;   // 12-hour clock, AM and PM
    // IsReadable is stricter than the constructor, which clamps numbers and falls back to the
    // clock. 24:00 passes but 24:01 does not, a mark needs an hour from 1 to 12, and "9:" is
    // refused for its missing minutes although "9" alone passes.
    const struct {
        const char* text;
        bool readable;
    } cases[] = {
        {"", true},      {"N/A", true},     {"9:30", true},     {"9:30 AM", true},  {"9:30 pm", true},
        {"9:30 p", true}, {"21:30", true},  {"0:00", true},     {"24:00", true},    {"9", true},
        {"9:30:15", true}, {"hello", false}, {"25:00", false},  {"24:01", false},   {"9:60", false},
        {"9:30:60", false}, {"13:00 PM", false}, {"0:30 AM", false}, {"9:30 xyz", false}, {"9:", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Time::IsReadable(QString::fromUtf8(c.text)), c.readable);
    }
}
