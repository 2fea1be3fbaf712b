/*
 * Schedules the requested reminders for a copied contact through one alerts table opened for the
 * call. A failed call back skips the birthdays, yet the table is still closed before the result is
 * returned.
 */
#include "modules/contacts/ContactCopyReminders.h"

#include "modules/contacts/ContactReminders.h"
#include "modules/reminders/AlertsVol.h"

DbResult ContactCopyReminders::ScheduleForCopy(ContactRec& copy, bool bCallBack, bool bBirthdays)
{
    AlertsVol alerts;
    if (!alerts.Open())
        return kDbErrIo;
    bool bDone = true;
    if (bCallBack)
        bDone = ScheduleCallBack(copy, alerts);
    if (bDone && bBirthdays)
        bDone = ScheduleBirthdays(copy, alerts);
    (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    return bDone ? kDbOk : kDbErrIo;
}
