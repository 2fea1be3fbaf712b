#pragma once
// What a copied contact needs of the reminders: the copy gets reminders of
// its own (a new call back, a new birthday series) in place of the source's.
// The reminder scheduling lives beside the reminders and registers itself;
// the default schedules nothing, and the copy is then left without reminders
// rather than sharing the source's.
#include "platform/dbengine/DbTypes.h"
#include "util/Seam.h"

class ContactRec;

class ContactReminderHook {
public:
    virtual ~ContactReminderHook() = default;
    // The copy is the table's current record, already stored without
    // reminder ids; each schedule stores its new uid into it. The last result.
    [[nodiscard]] virtual DbResult ScheduleForCopy(ContactRec& copy, bool bCallBack, bool bBirthdays) = 0;
};

template <>
ContactReminderHook& Seam<ContactReminderHook>::Default();
