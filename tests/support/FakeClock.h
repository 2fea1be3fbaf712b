#pragma once
// A clock that stands still until a test moves it; registered while it lives.
#include "util/Clock.h"

class FakeClock final : public Clock {
public:
    explicit FakeClock(const QDateTime& now = QDateTime(QDate(2024, 3, 15), QTime(10, 30)))
        : m_now(now), m_scope(*this) {}

    QDateTime Now() const override { return m_now; }
    std::int64_t MonotonicMs() const override { return m_monotonicMs; }

    // Moves the wall clock alone, as a user setting the system time would.
    void SetNow(const QDateTime& now) { m_now = now; }
    // Lets time pass: both clocks move on.
    void Advance(std::int64_t ms)
    {
        m_now = m_now.addMSecs(ms);
        m_monotonicMs += ms;
    }

private:
    QDateTime m_now;
    std::int64_t m_monotonicMs = 1'000'000;
    SeamScope<Clock> m_scope;
};
