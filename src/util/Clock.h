#pragma once
// The program's one source of time: today, now, and a monotonic clock for
// intervals. Nothing else asks the system for the date or the time, so that a
// test can run the calendar, the reminders and the timers against a fixed clock.
#include "util/Seam.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time.
    virtual QDateTime Now() const = 0;
    // Milliseconds of a clock that never goes back and does not follow changes
    // of the wall clock; its origin means nothing.
    virtual std::int64_t MonotonicMs() const = 0;
    // Now()'s date and time of day, which a clock may answer without a whole
    // local-time conversion each.
    virtual QDate Today() const { return Now().date(); }
    virtual QTime TimeOfDay() const { return Now().time(); }
};

template <> Clock& Seam<Clock>::Default();

inline QDateTime ClockNow() { return Seam<Clock>::Get().Now(); }
inline QDate ClockToday() { return Seam<Clock>::Get().Today(); }
inline QTime ClockTimeOfDay() { return Seam<Clock>::Get().TimeOfDay(); }
inline std::int64_t ClockMonotonicMs() { return Seam<Clock>::Get().MonotonicMs(); }
