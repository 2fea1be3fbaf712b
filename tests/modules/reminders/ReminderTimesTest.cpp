/*
 * Checks the arithmetic that turns an event and its lead into a due moment, the moment after a
 * snooze, the test for whether a moment is still ahead, and the nesting of the scan lock. The time
 * cases are mostly tables of plain Moment values, which DateOf and TimeOf convert. A FakeClock
 * fixes the current time, and the daylight saving test also switches the zone of the process
 * through LocalZone.
 */
#include "modules/reminders/ReminderScanLock.h"
#include "modules/reminders/ReminderTimes.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

struct Moment { int year, month, day; int hour, minute; };   // hour -1: no time

Date DateOf(const Moment& m) { return Date(m.month, m.day, m.year); }
// A negative hour gives a null Time, meaning an event without a time; that is not the same as
// midnight, which is hour 0.
Time TimeOf(const Moment& m)
{
    Time t(0u);
    if (m.hour < 0)
        t.SetNull();
    else
        t.Set(static_cast<unsigned>(m.hour), static_cast<unsigned>(m.minute), 0);
    return t;
}

// The local zone of the process for a scope.
class LocalZone {
public:
    // Both members are filled in the initializer list, so the old state is saved before the body
    // overwrites the variable.
    explicit LocalZone(const char* zone) : m_saved(qgetenv("TZ")), m_bHad(qEnvironmentVariableIsSet("TZ"))
    {
        // The C library takes up a changed TZ at tzset, so the call follows each change, here and
        // in the destructor.
        qputenv("TZ", zone);
        ::tzset();
    }
    ~LocalZone()
    {
        // An unset TZ differs from an empty one, so a variable that did not exist before is
        // removed, not set to an empty value.
        if (m_bHad)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        ::tzset();
    }

private:
    QByteArray m_saved;
    bool m_bHad;
};

TEST(ReminderTimes, LeadsAndSnoozesAcrossADaylightSavingChangeAreElapsedTime)
{
    // In Berlin the clocks go from 02:00 to 03:00 on 31 March 2024 and from
    // 03:00 back to 02:00 on 27 October 2024.
    const LocalZone berlin("Europe/Berlin");
    // Built after berlin, so this local QDateTime and those below are made under the Berlin zone.
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    struct Case { const char* what; Moment event; int unit; std::int16_t lead; Moment due; };
    // Minutes and hours count as elapsed time, days by the calendar. 24 hours before 12:00 on 27
    // October is 13:00 the day before, because the clocks went back in between, while one day
    // before 12:00 on 31 March stays at 12:00. A negative lead falls after the event: 60 minutes
    // after 01:30 on the spring day shows as 03:30.
    const Case cases[] = {
        {"an hour before 03:30 on the spring day", {2024, 3, 31, 3, 30}, kLeadMinutes, 60, {2024, 3, 31, 1, 30}},
        {"two hours before 04:00 on the spring day", {2024, 3, 31, 4, 0}, kLeadHours, 2, {2024, 3, 31, 1, 0}},
        {"24 hours before noon after the autumn change", {2024, 10, 27, 12, 0}, kLeadHours, 24, {2024, 10, 26, 13, 0}},
        {"24 hours before noon after the spring change", {2024, 3, 31, 12, 0}, kLeadHours, 24, {2024, 3, 30, 11, 0}},
        {"90 minutes before 04:00 on the autumn day", {2024, 10, 27, 4, 0}, kLeadMinutes, 90, {2024, 10, 27, 2, 30}},
        {"an hour after 01:30 on the spring day", {2024, 3, 31, 1, 30}, kLeadMinutes, -60, {2024, 3, 31, 3, 30}},
        {"a day before, by the calendar", {2024, 3, 31, 12, 0}, kLeadDays, 1, {2024, 3, 30, 12, 0}},
        {"an ordinary day", {2024, 6, 10, 9, 0}, kLeadMinutes, 30, {2024, 6, 10, 8, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReminderMoment m = ComputeReminderTimes(DateOf(c.event), TimeOf(c.event), c.unit, c.lead, Time(0u));
        EXPECT_EQ(m.notifyDate, DateOf(c.due));
        EXPECT_EQ(m.notifyTime.GetSeconds(), TimeOf(c.due).GetSeconds());
    }

    struct Snooze { const char* what; QDateTime now; int minutes; Moment due; };
    // 02:58 occurs twice on the autumn day, so the middle case starts from UTC: 00:58 UTC is the
    // first pass, in summer time. Five minutes later it is 01:03 UTC, which the clock shows as
    // 02:03.
    const Snooze snoozes[] = {
        {"over the spring gap", QDateTime(QDate(2024, 3, 31), QTime(1, 58)), 5, {2024, 3, 31, 3, 3}},
        {"into the repeated hour", QDateTime::fromSecsSinceEpoch(QDateTime(QDate(2024, 10, 27), QTime(0, 58), Qt::UTC).toSecsSinceEpoch()), 5,
         {2024, 10, 27, 2, 3}},
        {"over midnight", QDateTime(QDate(2024, 6, 10), QTime(23, 58)), 5, {2024, 6, 11, 0, 3}},
    };
    for (const Snooze& s : snoozes) {
        SCOPED_TRACE(s.what);
        const ReminderMoment m = SnoozedMoment(s.now, s.minutes);
        EXPECT_EQ(m.notifyDate, DateOf(s.due));
        EXPECT_EQ(m.notifyTime.GetSeconds(), TimeOf(s.due).GetSeconds());
    }
}

TEST(ReminderTimes, LeadTimesInEveryUnit)
{
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    // storedUnit and storedLead are what the result reports back, which differs from the request
    // when minutes or hours meet an event without a time.
    struct Case { Moment event; int unit; std::int16_t lead; Moment due; int storedUnit; std::int16_t storedLead; };
    // 26 hours before 01:00 on 1 January 2025 crosses the year to 23:00 on 30 December. A month
    // before 31 March has no 31st to land on, so it takes the last day of February: the 29th in
    // 2024, the 28th in 2023.
    const Case cases[] = {
        {{2024, 6, 10, 9, 0}, kLeadMinutes, 30, {2024, 6, 10, 8, 30}, kLeadMinutes, 30},
        {{2024, 6, 10, 9, 0}, kLeadHours, 10, {2024, 6, 9, 23, 0}, kLeadHours, 10},
        {{2024, 6, 10, 9, 0}, kLeadMinutes, 0, {2024, 6, 10, 9, 0}, kLeadMinutes, 0},
        {{2024, 3, 1, 0, 15}, kLeadMinutes, 30, {2024, 2, 29, 23, 45}, kLeadMinutes, 30},
        {{2025, 1, 1, 1, 0}, kLeadHours, 26, {2024, 12, 30, 23, 0}, kLeadHours, 26},
        {{2024, 6, 10, 23, 30}, kLeadMinutes, -45, {2024, 6, 11, 0, 15}, kLeadMinutes, -45},
        {{2024, 3, 1, 9, 0}, kLeadDays, 1, {2024, 2, 29, 9, 0}, kLeadDays, 1},
        {{2024, 3, 1, 9, 0}, kLeadWeeks, 2, {2024, 2, 16, 9, 0}, kLeadWeeks, 2},
        {{2024, 3, 31, 9, 0}, kLeadMonths, 1, {2024, 2, 29, 9, 0}, kLeadMonths, 1},
        {{2023, 3, 31, 9, 0}, kLeadMonths, 1, {2023, 2, 28, 9, 0}, kLeadMonths, 1},
        // No event time: the row's held time (blank: now); minutes and hours become the day itself.
        {{2024, 6, 10, -1, 0}, kLeadMinutes, 15, {2024, 6, 10, 10, 30}, kLeadDays, 0},
        {{2024, 6, 10, -1, 0}, kLeadHours, 3, {2024, 6, 10, 10, 30}, kLeadDays, 0},
        {{2024, 6, 10, -1, 0}, kLeadDays, 3, {2024, 6, 7, 10, 30}, kLeadDays, 3},
    };
    for (const Case& c : cases) {
        Time blank(0u);
        blank.SetNull();
        const ReminderMoment m = ComputeReminderTimes(DateOf(c.event), TimeOf(c.event), c.unit, c.lead, blank);
        EXPECT_EQ(m.notifyDate, DateOf(c.due)) << c.event.month << "/" << c.event.day << " unit " << c.unit;
        EXPECT_EQ(m.notifyTime.GetSeconds(), TimeOf(c.due).GetSeconds()) << "unit " << c.unit;
        EXPECT_EQ(m.leadUnit, c.storedUnit);
        EXPECT_EQ(m.leadTime, c.storedLead);
    }
}

TEST(ReminderTimes, AnEventWithoutTimeKeepsTheTimeTheRowHeld)
{
    FakeClock clock;
    Time noTime(0u);
    noTime.SetNull();
    // The 15 minutes have no effect, as there is no event time to count back from. The last
    // argument supplies 07:05 and the date stays as it is.
    const ReminderMoment m = ComputeReminderTimes(Date(6, 10, 2024), noTime, kLeadMinutes, 15, Time(7, 5, 0));
    EXPECT_EQ(m.notifyDate, Date(6, 10, 2024));
    EXPECT_EQ(m.notifyTime.GetSeconds(), Time(7, 5, 0).GetSeconds());
}

TEST(ReminderTimes, WhetherTheMomentIsAhead)
{
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    Time noTime(0u);
    noTime.SetNull();
    struct Case { Date date; Time time; bool bAhead; };
    // The comparison is strict: at 10:30 a moment of 10:30 is no longer ahead, 10:31 is. A null
    // time counts as ahead on the current day but not on an earlier one.
    const Case cases[] = {
        {Date(3, 14, 2024), noTime, false},
        {Date(3, 14, 2024), Time(23, 59, 0), false},
        {Date(3, 16, 2024), Time(0, 0, 0), true},
        {Date(3, 15, 2024), Time(10, 29, 0), false},
        {Date(3, 15, 2024), Time(10, 30, 0), false},
        {Date(3, 15, 2024), Time(10, 31, 0), true},
        {Date(3, 15, 2024), noTime, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNotifyMomentAhead(c.date, c.time), c.bAhead) << c.date.GetDay() << " " << c.time.GetSeconds();
}

// IsHeld is static, so it reports on the locks of all holders together. The end of the inner one
// must not clear it while the outer one lives, and it must be clear again once both are gone.
TEST(ReminderScanLock, ANestedHolderKeepsTheOuterOnesLock)
{
    EXPECT_FALSE(ReminderScanLock::IsHeld());
    {
        ReminderScanLock outer;
        {
            ReminderScanLock inner;
            EXPECT_TRUE(ReminderScanLock::IsHeld());
        }
        EXPECT_TRUE(ReminderScanLock::IsHeld());
    }
    EXPECT_FALSE(ReminderScanLock::IsHeld());
}

}  // namespace
