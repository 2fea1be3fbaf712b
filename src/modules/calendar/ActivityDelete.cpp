/*
 * Deletes the record the agenda table stands on, once the user has agreed. A member of a series
 * gets a choice dialog, any other activity a yes/no question. A single row is then deleted here or
 * left to the caller, while a series is deleted as a whole; the change notices come last.
 */
#include "modules/calendar/ActivityDelete.h"

#include "db/Volume.h"
#include "modules/calendar/ActivitySeries.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/DeleteSeriesChoiceDlg.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

namespace {

constexpr unsigned kDeleteActivityId = 4954;   // "Delete selected activity?"

}   // namespace

bool DeleteActivity(Volume& agenda, bool bBroadcast, bool* pbDeferred, QWidget* parent)
{
    AgendaRec activity(agenda);
    if (activity.Read() != kDbOk)
        return false;
    // Read now, because the notice at the end needs it when the record is already gone.
    const bool bReminder = activity.GetLong(FID_AGENDA_REMINDER) > 0;
    if (pbDeferred)
        *pbDeferred = false;
    const std::int32_t series = activity.GetLong(FID_AGENDA_RECURRING_UID);
    bool bDeleteThis = false;
    if (activity.GetShort(FID_AGENDA_RECURRING) != 0 && series != 0) {
        DeleteSeriesChoiceDlg choice(parent, DeleteSeriesChoiceDlg::kActivitiesTemplateId);
        if (!choice.Execute())
            return false;
        if (choice.GetChoice() == DeleteSeriesChoiceDlg::kCurrentOnly) {
            bDeleteThis = true;
        } else {
            (void)DeleteRecurringActivities(agenda, series, choice.GetChoice() == DeleteSeriesChoiceDlg::kAllUpcoming);
            (void)agenda.Refresh();   // the series went through a cursor of its own
        }
    } else {
        // No is the default button, so a stray Enter deletes nothing.
        if (ShowMessageBox(MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION, AppIdentity::Title(),
                           LoadResString(kDeleteActivityId))
            != IDYES)
            return false;
        bDeleteThis = true;
    }
    if (bDeleteThis) {
        if (pbDeferred) {
            *pbDeferred = true;
            // False also stands for a cancel; the caller tells the two apart by *pbDeferred.
            return false;
        }
        if (agenda.DeleteRecord() != kDbOk)
            return false;
    }
    if (bBroadcast) {
        NotifyAgendaChanged(nullptr);
        if (bReminder)
            NotifyAlertsChanged();
    }
    return true;
}
