#pragma once
// The billing of a call: rate per period of minutes, the minutes exact or
// rounded up to whole periods. A period of 0 bills per minute.
#include <cstdint>

struct CallBilling {
    double rate = 0.0;
    int periodMinutes = 60;
    bool bExactTime = true;
};

// Whole minutes of the duration (seconds dropped), rounded up to a whole
// number of periods unless exact; the total is rate x minutes / period.
// Rates and periods below 0 are refused by the billing page and the
// settings: here they count as 0.
double BillingTotal(std::int64_t durationSeconds, const CallBilling& billing);
