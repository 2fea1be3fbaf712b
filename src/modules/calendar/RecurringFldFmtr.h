#pragma once
// The "Recurring" column that activities and reminders share: "No" for a
// one-time record (code 0), "Yes" with the recurring bitmap for any other
// recurrence code.
#include "db/formatters/BoolFldFmtr.h"

class RecurringFldFmtr : public BoolFldFmtr {
public:
    static constexpr std::uint16_t kNoTextId = 4944;   // "No", then 4945 "Yes" (also the bitmaps)

    RecurringFldFmtr() : BoolFldFmtr(kNoTextId, 2, 3) {}
};
