#pragma once
// The local date and time of day of the wall clock, converted from UTC once a
// second. A local-time conversion looks at the time zone file on disk each
// time, and every Date made without a value asks for today: a view that opens
// asks some dozens of times. Within one second of UTC the zone's offset cannot
// change (offsets and their changes fall on whole seconds), so the second's
// local date and time answer every question of that second; a time zone
// changed on the system (its file replaced) is seen from the next second on.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <functional>

class LocalSecondCache {
public:
    // toLocal: the local date and time of an instant (milliseconds of UTC
    // since 1970), which this converts at most once a second.
    explicit LocalSecondCache(std::function<QDateTime(std::int64_t)> toLocal) : m_toLocal(std::move(toLocal)) {}

    // The local date and time of day at the instant utcMs.
    QDate Today(std::int64_t utcMs);
    QTime TimeOfDay(std::int64_t utcMs);

    // How many conversions this has asked for.
    std::uint64_t Conversions() const { return m_conversions; }

private:
    // Converts the second holding utcMs unless it is the one converted last.
    void Convert(std::int64_t utcMs);

    std::function<QDateTime(std::int64_t)> m_toLocal;
    bool m_bKnown = false;
    std::int64_t m_second = 0;   // of UTC since 1970, the one m_date and m_time are of
    QDate m_date;
    QTime m_time;                // at the second's start
    std::uint64_t m_conversions = 0;
};
