/*
 * Passes the reminders' pop-up pass on to the contact views.
 */
#include "modules/contacts/ContactReminderNotice.h"

#include "modules/contacts/ContactView.h"

void ContactReminderNotice::RemindersChanged(bool bPopups)
{
    if (bPopups)
        NotifyContactsChanged(0);
}
