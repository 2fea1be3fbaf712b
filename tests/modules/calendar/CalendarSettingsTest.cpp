// The [Calendar] keys read with their defaults and rules, written unchanged;
// the page sizes of [Page Size]; and the times a new activity starts from.
#include "modules/calendar/ActivityTimes.h"
#include "modules/calendar/CalendarSettings.h"
#include "framework/paint/FontDesc.h"
#include "support/FakeClock.h"
#include "support/FakeProfile.h"
#include "util/Profile.h"

#include <gtest/gtest.h>

namespace {

// A string_view need not end in a null, so its length goes along with the pointer; Qt takes that
// length as a signed qsizetype.
QString Key(std::string_view key) { return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())); }

// Starts from an empty profile, so each getter has nothing but its own default to give. The enum
// value doubles as the index into kCalendarIntKeys, so the enum and that table must stay in the
// same order.
TEST(CalendarSettingsTest, EveryKeyReadsItsDefaultWhenMissing)
{
    FakeProfile profile;
    for (int i = 0; i < kCalIntSettingCount; ++i) {
        const auto setting = static_cast<CalendarIntSetting>(i);
        EXPECT_EQ(GetCalendarInt(setting), kCalendarIntKeys[static_cast<std::size_t>(i)].defaultValue)
            << kCalendarIntKeys[static_cast<std::size_t>(i)].key;
    }
    // The loop above takes its expected values from the key table; these getters are held to
    // literal values instead.
    EXPECT_EQ(GetCalendarColour(kCalRegularHoursColor), 8454143u);
    EXPECT_EQ(GetCalendarColour(kCalAfterHoursColor), 8454016u);
    EXPECT_EQ(GetCalendarColour(kCalConflictColor), 16776960u);
    EXPECT_EQ(GetCalendarLastFolder(), -1);
    EXPECT_TRUE(GetDefaultPageSizeName().isEmpty());
    EXPECT_TRUE(GetCalendarHeaderFont().bold);
    EXPECT_EQ(GetCalendarHeaderFont().pointSize, 100);
    EXPECT_FALSE(GetCalendarDayFont().bold);
}

// One value written to the profile and what the getter makes of it: the same number when the key's
// rule accepts it, the key's default when it doesn't.
struct RuleCase {
    CalendarIntSetting setting;
    int stored;
    int read;
};

TEST(CalendarSettingsTest, AStoredValueTheRuleRefusesReadsAsTheDefault)
{
    // The cases sit on both sides of each limit: a week of 2 or 7 days is kept, while 1 and 8 read
    // as 5. A number inside the range can still be refused: 850 as the first slot reads as 800,
    // though 100 and 2300 are kept.
    const RuleCase cases[] = {
        {kCalLastViewType, 3, 3},         {kCalLastViewType, 4, 0},         {kCalLastViewType, -1, 0},
        {kCalNumberOfWeekDays, 1, 5},     {kCalNumberOfWeekDays, 2, 2},     {kCalNumberOfWeekDays, 7, 7},
        {kCalNumberOfWeekDays, 8, 5},     {kCalFirstDayOfWeek, 0, 0},       {kCalFirstDayOfWeek, 7, 7},
        {kCalFirstDayOfWeek, 8, 2},       {kCalFirstDayOfWeek, -1, 2},      {kCalFirstDaySlot, 0, 800},
        {kCalFirstDaySlot, 850, 800},     {kCalFirstDaySlot, 100, 100},     {kCalFirstDaySlot, 2300, 2300},
        {kCalFirstDaySlot, 2400, 800},    {kCalLastDaySlot, 900, 900},      {kCalLastDaySlot, 50, 1700},
        {kCalDaySlice, 2, 2},             {kCalDaySlice, 3, 1},             {kCalWeekDaySlice, -1, 1},
        {kCalNewEventSlice, 0, 0},        {kCalNewEventSlice, 5, 1},        {kCalViewsToUpdate, 7, 7},
        {kCalLeftMargin, -20, -20},       {kCalShowTabs, 0, 0},
    };
    for (const RuleCase& c : cases) {
        FakeProfile profile;
        ASSERT_TRUE(SetCalendarInt(c.setting, c.stored));
        // The rule works on reading, not on writing: a view type of 4 stays 4 in the profile
        // although the getter returns 0. The fallback -99 is none of the stored values, so a match
        // proves that the key was written.
        EXPECT_EQ(GetIniInt(QStringLiteral("Calendar"), Key(kCalendarIntKeys[c.setting].key), -99), c.stored);
        EXPECT_EQ(GetCalendarInt(c.setting), c.read) << kCalendarIntKeys[c.setting].key << " " << c.stored;
    }
}

TEST(CalendarSettingsTest, ANewActivityLastsTheChosenSlice)
{
    struct Case {
        int useDaySlice;
        int daySlice;
        int newEventSlice;
        int minutes;
    };
    // A slice of 0, 1 or 2 means 15, 30 or 60 minutes, and useDaySlice picks which of the two
    // slices counts. In the last case the day slice 9 is refused and reads as its default 1, which
    // gives 30 minutes.
    const Case cases[] = {{1, 0, 2, 15}, {1, 2, 0, 60}, {0, 0, 1, 30}, {0, 2, 2, 60}, {1, 9, 0, 30}};
    for (const Case& c : cases) {
        FakeProfile profile;
        (void)SetCalendarInt(kCalUseDaySlice, c.useDaySlice);
        (void)SetCalendarInt(kCalDaySlice, c.daySlice);
        (void)SetCalendarInt(kCalNewEventSlice, c.newEventSlice);
        EXPECT_EQ(GetDefaultActivityLength(), c.minutes);
    }
}

TEST(CalendarSettingsTest, PageSizesReadTheirPartsAndKeepTheDefaultsOfMissingOnes)
{
    FakeProfile profile;
    struct Case {
        const char* value;
        int width;
        int height;
    };
    // Each part is read by itself: a missing or non-numeric width stays 850 and a height 1100,
    // while blanks and signs are accepted.
    const Case cases[] = {
        {"900", 900, 1100},   {"900,1200", 900, 1200}, {" 827 , 1169", 827, 1169},
        {",1400", 850, 1400}, {"x,y", 850, 1100},      {"-5,+7", -5, 7},
    };
    for (const Case& c : cases) {
        // The same entry is overwritten each time, so ",1400" must fall back to 850 and not to the
        // 827 of the case before it.
        WriteIniString(QStringLiteral("Page Size"), QStringLiteral("Mine"), QString::fromLatin1(c.value));
        const PageSize size = ReadPageSize(QStringLiteral("Mine"));
        EXPECT_EQ(size.width, c.width) << c.value;
        EXPECT_EQ(size.height, c.height) << c.value;
    }
    // The default size is tried in three states: no name chosen, a name without an entry, and a
    // name with one. The first two give 850 by 1100.
    EXPECT_EQ(ReadDefaultPageSize().width, 850);   // no DefaultPageSize
    ASSERT_TRUE(SetDefaultPageSizeName(QStringLiteral("Nowhere")));
    EXPECT_EQ(ReadDefaultPageSize().height, 1100);
    ASSERT_TRUE(WritePageSize(QStringLiteral("A4"), 827, 1169));
    ASSERT_TRUE(SetDefaultPageSizeName(QStringLiteral("A4")));
    EXPECT_EQ(ReadDefaultPageSize().width, 827);
    EXPECT_EQ(GetIniString(QStringLiteral("Page Size"), QStringLiteral("A4")), QStringLiteral("827,1169"));
    // "Mine" is left over from the loop and was written first, so it comes before "A4".
    EXPECT_EQ(PageSizeNames(), (QStringList{QStringLiteral("Mine"), QStringLiteral("A4")}));
    ASSERT_TRUE(DeletePageSize(QStringLiteral("Mine")));
    EXPECT_EQ(PageSizeNames(), QStringList{QStringLiteral("A4")});
}

TEST(ActivityTimesTest, ANewActivityStartsAnHourFromNowOnTheDayThatHourFallsOn)
{
    struct Case {
        QTime now;
        int minutes;
        QDate day;
        Time start;
        Time end;
    };
    // Seconds are dropped, so 9:10:42 gives 10:10:00. At 23:30 the start moves to 0:30 on the
    // 16th. An end on or past midnight is cut to kEndOfDay: 23:50 plus 30 minutes, and also 23:00
    // plus 60.
    const Case cases[] = {
        {QTime(9, 10, 42), 30, QDate(2024, 3, 15), Time(10, 10, 0), Time(10, 40, 0)},
        {QTime(23, 30), 30, QDate(2024, 3, 16), Time(0, 30, 0), Time(1, 0, 0)},
        {QTime(22, 50), 30, QDate(2024, 3, 15), Time(23, 50, 0), Time(Time::kEndOfDay)},
        {QTime(22, 0), 60, QDate(2024, 3, 15), Time(23, 0, 0), Time(Time::kEndOfDay)},
    };
    for (const Case& c : cases) {
        FakeClock clock(QDateTime(QDate(2024, 3, 15), c.now));
        const ActivityMoment moment = NewActivityMoment(c.minutes);
        EXPECT_EQ(moment.date, Date(c.day.month(), c.day.day(), c.day.year())) << c.now.toString().toStdString();
        EXPECT_EQ(moment.start, c.start) << c.now.toString().toStdString();
        EXPECT_EQ(moment.end, c.end) << c.now.toString().toStdString();
    }
    FakeClock late(QDateTime(QDate(2024, 3, 15), QTime(23, 30)));
    EXPECT_EQ(TimeOneHourFromNow(), Time(0, 30, 0));
}

TEST(ActivityTimesTest, AnActivityEndsOnItsOwnDay)
{
    struct Case {
        Time start;
        int minutes;
        bool bSameDay;
        Time end;
    };
    // Midnight itself still belongs to the day: 23:00 plus 60 minutes ends at kEndOfDay, but 61
    // minutes is refused. A length of zero is accepted, a negative one is not.
    const Case cases[] = {
        {Time(9, 0, 0), 90, true, Time(10, 30, 0)},
        {Time(23, 0, 0), 60, true, Time(Time::kEndOfDay)},
        {Time(23, 0, 0), 61, false, Time(0u)},
        {Time(0u), 0, true, Time(0u)},
        {Time(9, 0, 0), -15, false, Time(0u)},
    };
    for (const Case& c : cases) {
        Time end;
        EXPECT_EQ(ActivityEnd(c.start, c.minutes, end), c.bSameDay) << c.minutes;
        // The end is compared just for accepted lengths; the Time(0u) in the refused rows is a
        // filler.
        if (c.bSameDay) {
            EXPECT_EQ(end, c.end) << c.minutes;
        }
    }
}

}  // namespace
