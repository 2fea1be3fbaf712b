#include "modules/calendar/ActivityTimes.h"

#include "util/Clock.h"

namespace {

Time PresentTimeOfDay() { return Time(static_cast<std::uint32_t>(ClockTimeOfDay().msecsSinceStartOfDay() / 1000)); }

}  // namespace

Time TimeOneHourFromNow()
{
    Time t = PresentTimeOfDay();
    (void)t.AddHours(1);
    return t;
}

Date GetToday()
{
    const QDate today = ClockToday();
    return Date(today.month(), today.day(), today.year());
}

ActivityMoment NewActivityMoment(int lengthMinutes)
{
    ActivityMoment moment{GetToday(), PresentTimeOfDay(), Time(0u)};
    // Seconds are not part of a time the dialog shows.
    moment.start.SetSecond(0);
    // An hour that reaches the next day starts the activity on that day.
    moment.date += moment.start.AddHours(1);
    moment.end = ActivityEndWithinDay(moment.start, lengthMinutes);
    return moment;
}

bool ActivityEnd(const Time& start, int minutes, Time& end)
{
    if (start.IsNull() || minutes < 0) {
        end = start;
        return minutes >= 0;
    }
    Time t = start;
    const int days = t.AddMinutes(static_cast<std::uint32_t>(minutes));
    if (days == 0) {
        end = t;
        return true;
    }
    // Exactly midnight is the end of the start's own day.
    if (days == 1 && t.GetSeconds() == 0) {
        end = Time(Time::kEndOfDay);
        return true;
    }
    return false;
}

Time ActivityEndWithinDay(const Time& start, int minutes)
{
    Time end;
    if (!ActivityEnd(start, minutes, end))
        end = Time(Time::kEndOfDay);
    return end;
}
