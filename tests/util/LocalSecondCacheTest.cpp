#include "util/LocalSecondCache.h"

#include <gtest/gtest.h>

namespace {

// A time zone whose offset the test sets, as a user changing the system's zone.
struct FakeZone {
    int offsetSeconds = 3600;
    int conversions = 0;

    QDateTime ToLocal(std::int64_t utcMs)
    {
        ++conversions;
        return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC).addSecs(offsetSeconds).toOffsetFromUtc(0);
    }
};

std::int64_t UtcMs(int year, int month, int day, int h, int m, int s, int ms)
{
    return QDateTime(QDate(year, month, day), QTime(h, m, s, ms), Qt::UTC).toMSecsSinceEpoch();
}

TEST(LocalSecondCache, ConvertsOnceASecondAndSeesAChangedZoneFromTheNextSecondOn)
{
    FakeZone zone;
    LocalSecondCache cache([&zone](std::int64_t ms) { return zone.ToLocal(ms); });
    const std::int64_t t = UtcMs(2024, 3, 15, 9, 30, 0, 0);

    // One second: one conversion, the milliseconds of each instant kept.
    for (int ms : {0, 1, 250, 999}) {
        EXPECT_EQ(cache.TimeOfDay(t + ms), QTime(10, 30, 0, ms));
        EXPECT_EQ(cache.Today(t + ms), QDate(2024, 3, 15));
    }
    EXPECT_EQ(zone.conversions, 1);
    EXPECT_EQ(cache.Conversions(), 1u);

    // The zone changes: the same second answers as before, the next one anew.
    zone.offsetSeconds = 7200;
    EXPECT_EQ(cache.TimeOfDay(t + 500), QTime(10, 30, 0, 500));
    EXPECT_EQ(cache.TimeOfDay(t + 1000), QTime(11, 30, 1, 0));
    EXPECT_EQ(zone.conversions, 2);

    // The wall clock set back: the earlier second is converted again.
    EXPECT_EQ(cache.TimeOfDay(t), QTime(11, 30, 0, 0));
    EXPECT_EQ(zone.conversions, 3);
}

TEST(LocalSecondCache, TheDayTurnsAtTheLocalMidnight)
{
    FakeZone zone;
    LocalSecondCache cache([&zone](std::int64_t ms) { return zone.ToLocal(ms); });
    struct Case {
        std::int64_t utcMs;
        QDate date;
        QTime time;
    };
    const Case cases[] = {
        {UtcMs(2024, 2, 28, 22, 59, 59, 999), QDate(2024, 2, 28), QTime(23, 59, 59, 999)},
        {UtcMs(2024, 2, 28, 23, 0, 0, 0), QDate(2024, 2, 29), QTime(0, 0, 0, 0)},   // a leap day
        {UtcMs(2024, 2, 29, 23, 0, 0, 1), QDate(2024, 3, 1), QTime(0, 0, 0, 1)},
        // Before 1970 the second is the one the instant falls in, not the next.
        {-1, QDate(1970, 1, 1), QTime(0, 59, 59, 999)},
        {-1000, QDate(1970, 1, 1), QTime(0, 59, 59, 0)},
        {-1001, QDate(1970, 1, 1), QTime(0, 59, 58, 999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utcMs);
        EXPECT_EQ(cache.Today(c.utcMs), c.date);
        EXPECT_EQ(cache.TimeOfDay(c.utcMs), c.time);
    }
}

} // namespace
