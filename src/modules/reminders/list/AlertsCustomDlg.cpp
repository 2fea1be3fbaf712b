/*
 * Shows the reminder controls for the dialog's row and stores them back, all through one
 * ReminderCtls helper. InitControls binds the helper to the page and the table, so it has to run
 * before UpdatePage loads anything. ValidatePage writes the settings to the row, and its answer is
 * the helper's own.
 */
#include "modules/reminders/list/AlertsCustomDlg.h"

#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/list/AddAlertsDlg.h"

namespace {

constexpr auto kControls = ReminderCtls::Controls("Set re&minder on", "Set re&minder", 0);
constexpr DialogTemplate kTemplate{.id = AlertsCustomDlg::kTemplateId, .controls = kControls};

}  // namespace

AlertsCustomDlg::AlertsCustomDlg() : AlertsPageDlg(kTemplate) {}

unsigned AlertsCustomDlg::InitControls()
{
    m_ctls.Init(this, dynamic_cast<AlertsVol*>(&Owner().GetVolume()));
    return 0;
}

void AlertsCustomDlg::OnUnhandledCommand(const CommandRecord& command) { (void)m_ctls.OnCommand(command); }

void AlertsCustomDlg::UpdatePage()
{
    AlertsRec& row = Row();
    const Date date = row.GetDate(AlertsVol::kAlertDate);
    const Time time = row.GetTime(AlertsVol::kAlertTime);
    if (m_bLoaded) {
        // Shown again: the user's settings stay, the form follows the moment.
        m_ctls.SetEventMoment(date, time);
        return;
    }
    m_bLoaded = true;
    // The flag is true for a new or duplicated row, false only for one in the stored state.
    m_ctls.Load(date, time, Owner().GetState() != DbDialog::kStateStored, row.GetUid(), &row,
                ReminderCtls::kOwnerReminder);
    // The reminder of a reminder row is always set.
    for (unsigned id : {ReminderCtls::kIdSet, ReminderCtls::kIdSetOn})
        EnableItem(id, false);
}

bool AlertsCustomDlg::ValidatePage() { return m_ctls.SaveToRow(Row()); }
