/*
 * Works out the next yearly date of a birthday and, from that, the dates of its reminder series.
 */
#include "modules/reminders/BirthdayDates.h"

#include "modules/recurrence/Recurrence.h"
#include "util/Clock.h"

namespace {

constexpr int kTenYearsSpan = 31;

}  // namespace

Date NextAnniversaryDate(const Date& birthday)
{
    const QDate now = ClockToday();
    const Date today(now.month(), now.day(), now.year());
    Date d = birthday;
    d.SetYear(today.GetYear());
    // For 29 February 1980 on 10 March 2027, this year's date is 28 February, already past, so the
    // result is 29 February 2028.
    if (d < today) {
        // From the birthday itself, so that 29 February comes back in a leap year.
        d = birthday;
        d.SetYear(today.GetYear() + 1);
    }
    return d;
}

std::vector<Date> BirthdaySeriesDates(const Date& birthday)
{
    const Date first = NextAnniversaryDate(birthday);
    std::vector<Date> dates{first};
    const std::vector<Date> rest = ExpandSeries(first, kRecurYearly, 1, kTenYearsSpan);
    dates.insert(dates.end(), rest.begin(), rest.end());
    return dates;
}
