/*
 * Both queries go through Convert, which refreshes the cached second when needed.
 */
#include "util/LocalSecondCache.h"

namespace {

// Rounds down before 1970 too: -1 ms belongs to second -1, so TimeOfDay adds 999 ms, never a
// negative amount.
std::int64_t SecondOf(std::int64_t ms) { return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000); }

} // namespace

void LocalSecondCache::Convert(std::int64_t utcMs)
{
    const std::int64_t second = SecondOf(utcMs);
    if (m_bKnown && second == m_second)
        return;
    const QDateTime local = m_toLocal(second * 1000);
    ++m_conversions;
    m_bKnown = true;
    m_second = second;
    m_date = local.date();
    m_time = local.time();
}

QDate LocalSecondCache::Today(std::int64_t utcMs)
{
    Convert(utcMs);
    return m_date;
}

QTime LocalSecondCache::TimeOfDay(std::int64_t utcMs)
{
    Convert(utcMs);
    return m_time.addMSecs(static_cast<int>(utcMs - m_second * 1000));
}
