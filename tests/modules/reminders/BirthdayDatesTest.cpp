/*
 * Checks the birthday dates on a fake clock: the next anniversary, which may be today itself, and
 * the series of ten yearly dates that starts with it.
 */
#include "modules/reminders/BirthdayDates.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace {

TEST(BirthdayDates, NextAnniversary)
{
    // On March 1, 2026 a February 29 birthday has gone by, and 2027 has no such day, so February
    // 28, 2027 is expected. A year later the leap year 2028 gives the 29th again.
    struct Case { QDate today; Date birthday; Date expected; };
    const Case cases[] = {
        {QDate(2026, 4, 1), Date(3, 2, 1970), Date(3, 2, 2027)},
        {QDate(2026, 4, 1), Date(4, 1, 1970), Date(4, 1, 2026)},     // today has not passed
        {QDate(2026, 4, 1), Date(4, 2, 1970), Date(4, 2, 2026)},
        {QDate(2026, 3, 1), Date(2, 29, 1968), Date(2, 28, 2027)},
        {QDate(2027, 3, 1), Date(2, 29, 1968), Date(2, 29, 2028)},
        {QDate(2026, 12, 31), Date(12, 30, 1999), Date(12, 30, 2027)},
    };
    for (const Case& c : cases) {
        FakeClock clock(QDateTime(c.today, QTime(9, 0)));
        EXPECT_EQ(NextAnniversaryDate(c.birthday), c.expected)
            << c.today.toString(Qt::ISODate).toStdString() << " " << c.birthday.GetMonth() << "/" << c.birthday.GetDay();
    }
}

TEST(BirthdayDates, ASeriesIsTheNextAnniversaryAndNineMore)
{
    FakeClock clock(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    const std::vector<Date> dates = BirthdaySeriesDates(Date(3, 2, 1970));
    ASSERT_EQ(dates.size(), 10u);
    for (std::size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(dates[i], Date(3, 2, 2027 + static_cast<int>(i)));
}

}  // namespace
