#include "modules/reminders/ReminderTimes.h"

#include "util/Clock.h"

#include <cstdlib>

namespace {

// Moves the time back by the lead (forward for a negative one) and the date by
// the days borrowed or carried.
void MoveBack(Date& d, Time& t, std::int16_t lead, bool bHours)
{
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

bool IsNotifyMomentAhead(const Date& notifyDate, const Time& notifyTime)
{
    const QDate today = ClockToday();
    const Date now(today.month(), today.day(), today.year());
    if (notifyDate < now)
        return false;
    if (notifyDate > now)
        return true;
    if (notifyTime.IsNull())
        return true;
    return static_cast<std::uint32_t>(ClockTimeOfDay().msecsSinceStartOfDay() / 1000) < notifyTime.GetSeconds();
}
