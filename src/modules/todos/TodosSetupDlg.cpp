/*
 * Shows one check box for the automatic reminder option, filled from the INI file when the
 * controls are set up and written back when the dialog checks OK.
 */
#include "modules/todos/TodosSetupDlg.h"

#include "modules/todos/TodosSettings.h"

#include <QCheckBox>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "New To-Do Option", .row = 0, .col = 0, .colSpan = 2},
    {.id = TodosSetupDlg::kIdReminder, .kind = CtrlKind::CheckBox, .caption = "Set &Reminder Automatically", .row = 1, .col = 0, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = TodosSetupDlg::kTemplateId, .caption = "To-Do List Setup", .controls = kControls};

}  // namespace

TodosSetupDlg::TodosSetupDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned TodosSetupDlg::InitControls()
{
    m_reminder.Attach(this, kIdReminder);
    // A nonzero value of any size in the INI file shows as checked.
    m_reminder.SetTriState(true, GetReminderForNewTodos() != 0);
    return kIdReminder;
}

bool TodosSetupDlg::CheckOK()
{
    // Stores 1 or 0, with 0 also when no box is attached; the outcome of the write is the answer.
    return SetReminderForNewTodos(m_reminder.Box() && m_reminder.Box()->isChecked() ? 1 : 0);
}
