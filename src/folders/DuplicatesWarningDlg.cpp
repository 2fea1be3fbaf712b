/*
 * Asks whether to add a record that has duplicates, and lets the user change the duplicate options
 * on the way. InitControls checks the radio button of the stored options; Add and Don't Add arrive
 * in OnUnhandledCommand, which stores the options, sets the result and closes the dialog. The
 * caller reads GetResult afterwards.
 */
#include "folders/DuplicatesWarningDlg.h"

#include "folders/DuplicateOptions.h"

namespace {

using namespace DuplicateOptions;

constexpr CtrlSpec kControls[] = {
    {.id = 0xFFFF, .kind = CtrlKind::Label,
     .caption = "One or more duplicates were found.  Press Add to add the record or press Don't Add to not add it.",
     .row = 0, .col = 0, .colSpan = 2},
    {.id = 102, .kind = CtrlKind::GroupBox, .caption = "Check Duplicates Options", .row = 1, .col = 0, .rowSpan = 3},
    {.id = kDontCheck, .kind = CtrlKind::Radio, .caption = "Don't &check for duplicates", .style = kCtlGroup, .row = 1, .col = 0},
    {.id = kShowAll, .kind = CtrlKind::Radio, .caption = "Sho&w all duplicates", .row = 2, .col = 0},
    {.id = kSkipAll, .kind = CtrlKind::Radio, .caption = "S&kip all duplicates (dont prompt)", .row = 3, .col = 0},
    {.id = 1013, .kind = CtrlKind::Label, .caption = "(Use Preferences dialog box to modify these options)", .row = 4, .col = 0},
    {.id = kAdd, .kind = CtrlKind::DefButton, .caption = "&Add", .row = 1, .col = 1},
    {.id = kDontAdd, .kind = CtrlKind::Button, .caption = "&Don't Add", .row = 2, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 3, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 4, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = DuplicatesWarningDlg::kTemplateId, .caption = "Duplicates Warning", .controls = kControls};

}  // namespace

DuplicatesWarningDlg::DuplicatesWarningDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned DuplicatesWarningDlg::InitControls()
{
    Load(*this);
    return kAdd;
}

void DuplicatesWarningDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // Other commands leave the options unstored and m_result at its initial 2, which is how the
    // caller tells them from an answer.
    if (command.id != kAdd && command.id != kDontAdd)
        return;
    Store(*this);
    // Set before OnOK, because both answers close the dialog as accepted and only m_result tells
    // Add from Don't Add.
    m_result = command.id == kAdd ? 1 : 0;
    OnOK();
}
