/*
 * Works out when a reminder falls due and whether that moment is still to come.
 * ComputeReminderTimes settles a missing event time first, then applies the lead: minutes and
 * hours through MoveBack, longer units on the date alone. SnoozedMoment counts forward from a
 * given moment instead, and IsNotifyMomentAhead compares a result with the clock.
 */
#include "modules/reminders/ReminderTimes.h"

#include "util/Clock.h"

#include <cstdlib>

namespace {

Date DateOf(const QDate& date) { return Date(date.month(), date.day(), date.year()); }
Time TimeOf(const QTime& time) { return Time(static_cast<std::uint32_t>(time.msecsSinceStartOfDay() / 1000)); }

// Moves the time back by the lead (forward for a negative one) and the date by
// the days borrowed or carried: elapsed time in the local zone, so that an
// hour the clock skips or repeats counts once.
void MoveBack(Date& d, Time& t, std::int16_t lead, bool bHours)
{
    const QDateTime event(QDate(d.GetYear(), d.GetMonth(), d.GetDay()),
                          QTime::fromMSecsSinceStartOfDay(static_cast<int>(t.GetSeconds() * 1000)), Qt::LocalTime);
    // A valid local moment is moved in seconds: a lead of 90 minutes takes off 5400, one of -30
    // adds 1800.
    if (event.isValid()) {
        const QDateTime due = event.addSecs(-static_cast<qint64>(lead) * (bHours ? 3600 : 60)).toLocalTime();
        d = DateOf(due.date());
        t = TimeOf(due.time());
        return;
    }
    // Otherwise the clock time is moved by itself and the days it crossed go to the date: 00:10
    // less 15 minutes gives 23:55 and days = -1.
    const auto n = static_cast<std::uint32_t>(std::abs(static_cast<int>(lead)));
    int days = 0;
    if (lead >= 0)
        days = -(bHours ? t.SubtractHours(n) : t.SubtractMinutes(n));
    else
        days = bHours ? t.AddHours(n) : t.AddMinutes(n);
    d += days;
}

}  // namespace

ReminderMoment ComputeReminderTimes(const Date& eventDate, const Time& eventTime, int leadUnit,
                                    std::int16_t leadTime, const Time& heldNotifyTime)
{
    Date d = eventDate;
    Time t = eventTime;
    if (t.IsNull()) {
        t = heldNotifyTime.IsNull() ? Time() : heldNotifyTime;
        // Without an event time a short lead has nothing to count from; zero days makes the switch
        // leave the date alone.
        if (leadUnit == kLeadMinutes || leadUnit == kLeadHours) {
            leadUnit = kLeadDays;
            leadTime = 0;
        }
    }
    switch (leadUnit) {
    case kLeadMinutes: MoveBack(d, t, leadTime, false); break;
    case kLeadHours: MoveBack(d, t, leadTime, true); break;
    case kLeadDays: d -= leadTime; break;
    case kLeadWeeks: d.AddWeeks(-leadTime); break;
    case kLeadMonths: d.AddMonths(-leadTime); break;
    default: break;
    }
    return {d, t, static_cast<std::int16_t>(leadUnit), leadTime};
}

ReminderMoment SnoozedMoment(const QDateTime& now, int minutes)
{
    const QDateTime due = now.addSecs(static_cast<qint64>(minutes) * 60).toLocalTime();
    return {DateOf(due.date()), TimeOf(due.time()), kLeadMinutes, 0};
}

bool IsNotifyMomentAhead(const Date& notifyDate, const Time& notifyTime)
{
    const QDate today = ClockToday();
    const Date now(today.month(), today.day(), today.year());
    if (notifyDate < now)
        return false;
    if (notifyDate > now)
        return true;
    // The same day from here on. The comparison below is strict, so a moment equal to the present
    // second has passed.
    if (notifyTime.IsNull())
        return true;
    return static_cast<std::uint32_t>(ClockTimeOfDay().msecsSinceStartOfDay() / 1000) < notifyTime.GetSeconds();
}
