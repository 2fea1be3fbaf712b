#include "modules/calendar/AgendaReminderOwners.h"

#include "browser/links/LinkOps.h"
#include "modules/calendar/ActivityOperations.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/ReminderDlg.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/reminders/ReminderTypes.h"

#include <functional>

namespace {

// The row's file name came from the table (or an import): it is looked up
// as a link's table file is, and only a table inside the data or private
// directory is ever opened.
DbResult ChangeActivity(std::int16_t ownerType, const QString& file, std::int32_t uid,
                        const std::function<DbResult(AgendaRec&)>& change)
{
    if ((ownerType != kOwnerActivity && ownerType != kOwnerActivityAlso) || file.isEmpty() || uid <= 0)
        return kDbOk;
    const QString path = ResolveLinkFile(AgendaVol::kViewType, file);
    if (path.isEmpty() || !IsAllowedLinkPath(path))
        return kDbOk;
    AgendaVol agenda(path);
    if (!agenda.TableExists() || !agenda.Open())
        return kDbOk;
    AgendaRec activity(agenda);
    DbResult r = kDbOk;
    if (agenda.FindUid(uid) == 0 && activity.Read() == kDbOk)
        r = change(activity);
    (void)agenda.Close();   // a short-lived cursor; a failure is reported inside
    return r;
}

}   // namespace

DbResult AgendaReminderOwners::ClearReminderField(std::int16_t ownerType, const QString& ownerFile,
                                                  std::int32_t ownerUid)
{
    return ChangeActivity(ownerType, ownerFile, ownerUid, [](AgendaRec& a) {
        const DbResult r = a.SetLong(FID_AGENDA_REMINDER, 0);
        return r != kDbOk ? r : a.Modify();
    });
}

DbResult AgendaReminderOwners::MoveOwnerToDate(std::int16_t ownerType, const QString& ownerFile,
                                               std::int32_t ownerUid, const Date& date, const Time& time)
{
    bool bMoved = false;
    const DbResult r = ChangeActivity(ownerType, ownerFile, ownerUid, [&](AgendaRec& a) {
        // The row holds the new moment already: the activity follows it
        // without re-timing the row again.
        bMoved = ActivityOperations::MoveActivityToDate(a, date, time, false);
        return kDbOk;
    });
    if (bMoved)
        NotifyAgendaChanged(nullptr);
    return r;
}

bool CalendarReminderDialog::Run(QWidget* parent, std::int32_t uid)
{
    AlertsVol* alerts = GetAlertsVol();
    if (!alerts)
        return false;
    (void)alerts->Refresh();   // another window may have changed the row
    ReminderDlg dlg(parent, *alerts, uid);
    if (!dlg.Execute())
        return false;
    if (dlg.IsChanged())
        Seam<ReminderChangeNotice>::Get().RemindersChanged(true);
    return true;
}
