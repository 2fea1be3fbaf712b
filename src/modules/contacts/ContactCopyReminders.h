#pragma once
// A copied contact's own reminders: a new call back and a new birthday series
// in place of the source's.
#include "modules/contacts/ContactReminderHook.h"

class ContactCopyReminders final : public ContactReminderHook {
public:
    DbResult ScheduleForCopy(ContactRec& copy, bool bCallBack, bool bBirthdays) override;
};
