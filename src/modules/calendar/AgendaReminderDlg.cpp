/*
 * Connects the reminder controls to the activity being edited. LoadPage hands them the event's
 * moment, ValidatePage removes a reminder that is no longer wanted, and SavePage stores one that
 * is set. Either change is reported to the dialog.
 */
#include "modules/calendar/AgendaReminderDlg.h"

#include "modules/calendar/AddAgendaDlg.h"
#include "modules/calendar/AgendaDatesDlg.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"

namespace {

constexpr auto kControls = ReminderCtls::Controls("Set rem&inder on", "Set rem&inder", 0);
constexpr DialogTemplate kTemplate{.id = AgendaReminderDlg::kTemplateId, .controls = kControls};

}  // namespace

AgendaReminderDlg::AgendaReminderDlg() : AgendaPageDlg(kTemplate) {}

unsigned AgendaReminderDlg::InitControls()
{
    m_ctls.Init(this, GetAlertsVol());
    return 0;
}

void AgendaReminderDlg::OnUnhandledCommand(const CommandRecord& command) { (void)m_ctls.OnCommand(command); }

void AgendaReminderDlg::LoadPage(bool /*bFirst*/)
{
    AddAgendaDlg& owner = Owner();
    AgendaRec& activity = Activity();
    // The event as the Dates page shows it now, when the user has been there.
    Date date = activity.GetDate(FID_AGENDA_START_DATE);
    Time time = activity.GetTime(FID_AGENDA_START_TIME);
    // Edits on the Dates page reach the buffer at validation, so until then its controls are
    // asked. If that page was not used, the buffer's values stand.
    if (auto* dates = qobject_cast<AgendaDatesDlg*>(owner.GetPage(AddAgendaDlg::DATES_TAB)); dates && dates->IsActive()) {
        date = dates->ShownDate();
        time = dates->ShownTime();
    }
    // An activity not yet stored passes 0 in place of a reminder uid.
    const bool bNew = owner.GetState() != DbDialog::kStateStored;
    m_ctls.Load(date, time, bNew, bNew ? 0 : activity.GetLong(FID_AGENDA_REMINDER), nullptr,
                ReminderCtls::kOwnerActivity);
}

// Handles just the case of no reminder: it is deleted and the activity's field set to 0, so no uid
// of a deleted reminder stays behind. A reminder that is set waits for SavePage.
bool AgendaReminderDlg::ValidatePage()
{
    if (m_ctls.IsReminderSet())
        return true;
    m_ctls.DeleteReminder();
    if (m_ctls.IsSaved())
        Owner().SetReminderChanged();
    return Activity().SetLong(FID_AGENDA_REMINDER, 0) == kDbOk;
}

bool AgendaReminderDlg::SavePage()
{
    if (!m_ctls.IsReminderSet())
        return true;
    if (!m_ctls.SaveActivityReminder(Activity()))
        return false;
    Owner().SetReminderChanged();
    return true;
}
