#pragma once
// One timed activity of a day as the day grid shows it: its AGENDA row's
// uid (0 until a new entry is written), the rows it is placed on, and the
// stored times it was read with.
#include "util/Time.h"

#include <QString>

#include <cstdint>

struct DayEntry {
    std::uint32_t uid = 0;
    int startSlot = 0;
    int slotCount = 1;
    QString text;                  // at most 250 characters
    std::int32_t reminderUid = 0;  // above 0: the activity has a reminder
    bool bHasNotes = false;
    bool bRecurring = false;
    bool bChanged = false;         // set by every change, cleared when written
    // Set by whoever fills the entry (Time() would read the clock for each).
    Time start{0u};
    Time end{0u};
    bool bPainted = false;         // drawn in the present paint pass
};
