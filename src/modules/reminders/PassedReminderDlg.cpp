/*
 * Builds the question about a reminder that is already due and stores its "Disable this message"
 * choice. The layout is a constant template; InitControls adds what is known only at run time, the
 * title and the font, and binds the check box. CheckOK then reads that box and saves the setting.
 */
#include "modules/reminders/PassedReminderDlg.h"

#include "modules/reminders/ReminderSettings.h"
#include "util/AppIdentity.h"

#include <QCheckBox>
#include <QFontDatabase>

namespace {

using Dlg = PassedReminderDlg;

constexpr CtrlSpec kControls[] = {
    {.id = Dlg::kIdText, .kind = CtrlKind::Label,
     .caption = "The time set for this reminder has already passed.  Set reminder anyway?", .row = 0, .col = 0, .colSpan = 3},
    {.id = Dlg::kIdDisable, .kind = CtrlKind::CheckBox, .caption = "&Disable this message", .row = 1, .col = 0, .colSpan = 3},
    {.id = Dlg::kIdNote, .kind = CtrlKind::Label, .caption = "(Use Reminders Setup dialog box to enable it back)",
     .row = 2, .col = 0, .colSpan = 3},
    {.id = Dlg::kIdYes, .kind = CtrlKind::DefButton, .caption = "&Yes", .row = 3, .col = 0},
    {.id = Dlg::kIdNo, .kind = CtrlKind::Button, .caption = "&No", .row = 3, .col = 1},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "", .controls = kControls};

}   // namespace

PassedReminderDlg::PassedReminderDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned PassedReminderDlg::InitControls()
{
    setWindowTitle(AppIdentity::Title());
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    SetItemFont(kIdNote, &font);
    m_disable.Attach(this, kIdDisable);
    m_disable.SetTriState(true, false);
    return kIdYes;
}

bool PassedReminderDlg::CheckOK()
{
    // Without a box the setting is stored as not disabled. The result of storing is ignored, so a
    // setting that cannot be saved does not stop the user's Yes.
    const auto* box = m_disable.Box();
    (void)SetDisableReminderWarning(box && box->isChecked());
    return true;
}
