#include "util/Clock.h"

#include "util/LocalSecondCache.h"

#include <chrono>

namespace {

// The system's clock and time zone. Today and the time of day come from the
// local second each thread converted last (LocalSecondCache.h).
class SystemClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    QDate Today() const override { return Seconds().Today(QDateTime::currentMSecsSinceEpoch()); }
    QTime TimeOfDay() const override { return Seconds().TimeOfDay(QDateTime::currentMSecsSinceEpoch()); }
    std::int64_t MonotonicMs() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

private:
    static LocalSecondCache& Seconds()
    {
        thread_local LocalSecondCache seconds(
            [](std::int64_t utcMs) { return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime); });
        return seconds;
    }
};

} // namespace

template <>
Clock& Seam<Clock>::Default()
{
    static SystemClock clock;
    return clock;
}
