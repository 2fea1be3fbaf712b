#pragma once
// Told after a scan pass changed reminders (shown and retired, snoozed, or
// acted on), so that the views showing reminders or their owners (the
// calendar, the reminders list, the to-dos, the contacts) read them again.
// Those modules live above this one and register a notice; the default tells
// nobody.
#include "util/Seam.h"

class ReminderChangeNotice {
public:
    virtual ~ReminderChangeNotice() = default;
    // bPopups: the pop-up pass (every owner's view); else the action pass
    // (the calendar and the reminders list).
    virtual void RemindersChanged(bool bPopups) = 0;
};

template <>
ReminderChangeNotice& Seam<ReminderChangeNotice>::Default();

// Reminders changed outside a scan pass (a dialog saved one, an activity was
// copied with its own): the calendar and the reminders list read them again.
void NotifyAlertsChanged();
