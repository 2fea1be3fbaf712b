#include "util/Clock.h"

#include <chrono>

namespace {

class SystemClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    std::int64_t MonotonicMs() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

} // namespace

template <>
Clock& Seam<Clock>::Default()
{
    static SystemClock clock;
    return clock;
}
