/*
 * A dialog built from a static control table that edits two settings held by MDIFrame: whether to
 * ask when a new child opens, and whether to activate the earlier window instead. InitControls
 * shows the stored choice and CheckOK writes both settings back, so the dialog keeps no state of
 * its own.
 */
#include "framework/mdi/OpenViewOptionsDlg.h"

#include "framework/base/ControlId.h"
#include "framework/mdi/MDIFrame.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QRadioButton>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label,
     .caption = "There are one or more windows from the same view that are already open.", .row = 0, .col = 0},
    {.id = OpenViewOptionsDlg::kIdOpenNew, .kind = CtrlKind::Radio,
     .caption = "&Open a New Window for the Selected View", .style = kCtlGroup, .row = 1, .col = 0},
    {.id = OpenViewOptionsDlg::kIdActivate, .kind = CtrlKind::Radio,
     .caption = "&Activate the First Window for the Selected View", .row = 2, .col = 0},
    {.id = OpenViewOptionsDlg::kIdDisable, .kind = CtrlKind::CheckBox, .caption = "Disable this &Message", .row = 3, .col = 0},
    {.id = OpenViewOptionsDlg::kIdNote, .kind = CtrlKind::Label, .caption = "(Use Preferences dialog box to enable it back)",
     .row = 4, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 1},
};
constexpr DialogTemplate kTemplate {.id = OpenViewOptionsDlg::kTemplateId, .caption = "Open View Options",
                                    .controls = kControls};

} // namespace

OpenViewOptionsDlg::OpenViewOptionsDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned OpenViewOptionsDlg::InitControls()
{
    // The radio button follows the stored setting, so the dialog opens on the choice now in force.
    // The check box is not touched here.
    const bool bActivate = MDIFrame::GetActivatePrevChild();
    if (auto* button = FindControlAs<QRadioButton>(this, bActivate ? kIdActivate : kIdOpenNew))
        button->setChecked(true);
    const QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    SetItemFont(kIdNote, &small);
    return 0;
}

// The check box means the reverse of the setting: ticked, it stores false for asking. A control
// that is not found counts as unchecked, which leaves the question on and selects a new window.
// Nothing here refuses the OK.
bool OpenViewOptionsDlg::CheckOK()
{
    auto* disable = FindControlAs<QCheckBox>(this, kIdDisable);
    auto* activate = FindControlAs<QRadioButton>(this, kIdActivate);
    MDIFrame::SetAskOnNewChild(!(disable && disable->isChecked()));
    MDIFrame::SetActivatePrevChild(activate && activate->isChecked());
    return true;
}
