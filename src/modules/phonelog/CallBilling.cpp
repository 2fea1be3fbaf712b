/*
 * Works out what a call costs from its whole minutes.
 */
#include "modules/phonelog/CallBilling.h"

double BillingTotal(std::int64_t durationSeconds, const CallBilling& billing)
{
    const double rate = billing.rate > 0.0 ? billing.rate : 0.0;
    const std::int64_t period = billing.periodMinutes > 0 ? billing.periodMinutes : 1;
    std::int64_t minutes = durationSeconds > 0 ? durationSeconds / 60 : 0;
    // With a period of 15, 20 minutes are billed as 30, while 30 stay 30.
    if (!billing.bExactTime && minutes % period != 0)
        minutes = (minutes / period + 1) * period;
    return rate * static_cast<double>(minutes) / static_cast<double>(period);
}
