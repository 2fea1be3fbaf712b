/*
 * Shows the word processor's settings and stores them when the dialog is confirmed. InitControls
 * loads the stored values into the controls and CheckOK writes them back; in between only the
 * controls change. The check box for adding document info governs the two summary radio buttons,
 * whose state is set once at the start and again after each command from that box.
 */
#include "modules/wordproc/WordProcessorSetupDlg.h"

#include "modules/wordproc/WordProcessorSettings.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

using Dlg = WordProcessorSetupDlg;

// The undo label and edit are hidden and disabled, yet the edit still takes part in loading and
// saving. Its limit of 2 characters fits the largest depth, 99.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Document Manager Options", .row = 0, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdAddDocumentInfo, .kind = CtrlKind::CheckBox,
     .caption = "Add &Document Info Automatically to Document Manager", .row = 1, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdSummaryGroup, .kind = CtrlKind::GroupBox, .caption = "Summary Info Field Selection", .row = 2, .col = 0,
     .colSpan = 2},
    {.id = Dlg::kIdAddAll, .kind = CtrlKind::Radio, .caption = "Add &all the Document Info fields to Document Manager",
     .style = kCtlGroup, .row = 3, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdAddTitleOnly, .kind = CtrlKind::Radio, .caption = "Add only the &Title to Document Manager", .row = 4,
     .col = 0, .colSpan = 2},
    {.id = 153, .kind = CtrlKind::GroupBox, .caption = "Miscellaneous Options", .row = 5, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdRestoreLastFile, .kind = CtrlKind::CheckBox,
     .caption = "&Restore last file used when starting Word Processor", .row = 6, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Undo levels:", .style = kCtlHidden | kCtlDisabled, .row = 7, .col = 0},
    {.id = Dlg::kIdUndoLevels, .kind = CtrlKind::Edit, .style = kCtlHidden | kCtlDisabled, .limit = 2, .row = 7, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Word Processor Setup", .controls = kControls};

// A check box that has no widget counts as unchecked.
bool Checked(const CheckBox& box) { return box.Box() && box.Box()->isChecked(); }

} // namespace

WordProcessorSetupDlg::WordProcessorSetupDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned WordProcessorSetupDlg::InitControls()
{
    m_restore.Attach(this, kIdRestoreLastFile);
    m_restore.SetTriState(true, GetRestoreLastFile());
    m_addInfo.Attach(this, kIdAddDocumentInfo);
    m_addInfo.SetTriState(true, GetAddDocumentInfo());
    m_summary.Init(this, kIdAddAll, 2);
    // Two buttons stand for one stored flag: on selects the title only, off selects all fields.
    m_summary.SetCheckedId(GetAddTitleOnly() ? kIdAddTitleOnly : kIdAddAll);
    // The bounds 1 and 99 are those GetUndoLevels accepts, so a value within them reads back
    // unchanged.
    m_undo.Attach(this, kIdUndoLevels, 2, 1, 99);
    m_undo.SetValue(GetUndoLevels(), false);
    // Has to come after the check box is attached and loaded, because it reads the box's state.
    EnableSummaryChoice();
    return 0;
}

void WordProcessorSetupDlg::EnableSummaryChoice()
{
    // Only the enabled state follows the box. CheckOK stores the radio choice whether or not the
    // box is checked.
    const bool bOn = Checked(m_addInfo);
    m_summary.EnableAll(bOn);
    EnableItem(kIdSummaryGroup, bOn);
}

void WordProcessorSetupDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdAddDocumentInfo)
        EnableSummaryChoice();
}

bool WordProcessorSetupDlg::CheckOK()
{
    // The undo depth keeps its value when the hidden edit holds none.
    const int undo = m_undo.IsValid() ? m_undo.GetValue() : GetUndoLevels();
    (void)SetAddDocumentInfo(Checked(m_addInfo));
    (void)SetAddTitleOnly(m_summary.GetCheckedId() == kIdAddTitleOnly);
    (void)SetRestoreLastFile(Checked(m_restore));
    (void)SetUndoLevels(undo);
    // No input is refused: an undo edit without a valid number falls back to the stored depth, so
    // the answer is always true.
    return true;
}
