/*
 * Supplies the hook used by default: it answers success at once and leaves the copied contact
 * untouched.
 */
#include "modules/contacts/ContactReminderHook.h"

namespace {

class NoReminders final : public ContactReminderHook {
public:
    DbResult ScheduleForCopy(ContactRec&, bool, bool) override { return kDbOk; }
};

}  // namespace

template <>
ContactReminderHook& Seam<ContactReminderHook>::Default()
{
    static NoReminders none;
    return none;
}
