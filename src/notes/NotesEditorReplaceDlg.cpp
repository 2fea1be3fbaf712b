/*
 * Runs the Replace dialog on top of the Find dialog's controls and commands. The base class
 * attaches what both dialogs share; this one adds the replacement combo and sends a replace
 * request to the editor. Commands come here first, and those it does not know go on to the base.
 */
#include "notes/NotesEditorReplaceDlg.h"

#include <QComboBox>

namespace {

using Find = NotesEditorFindDlg;
using Replace = NotesEditorReplaceDlg;

// The shared controls carry the Find dialog's ids, so the base class finds them here too.
// kCtlGroup marks the first radio button of each pair. Each access key is used once: Close takes L
// because Match Case has C.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Fi&nd What:", .row = 0, .col = 0},
    {.id = Find::kIdFindText, .kind = CtrlKind::Combo, .row = 0, .col = 1, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Re&place With:", .row = 1, .col = 0},
    {.id = Replace::kIdReplaceText, .kind = CtrlKind::Combo, .row = 1, .col = 1, .colSpan = 2},
    {.id = Find::kIdMatchCase, .kind = CtrlKind::CheckBox, .caption = "Match &Case", .row = 2, .col = 0},
    {.id = Find::kIdUp, .kind = CtrlKind::Radio, .caption = "&Up", .style = kCtlGroup, .row = 3, .col = 0},
    {.id = Find::kIdDown, .kind = CtrlKind::Radio, .caption = "&Down", .row = 4, .col = 0},
    {.id = Find::kIdFromTop, .kind = CtrlKind::Radio, .caption = "From &Top", .style = kCtlGroup, .row = 3, .col = 1},
    {.id = Find::kIdFromCursor, .kind = CtrlKind::Radio, .caption = "Fro&m Cursor", .row = 4, .col = 1},
    {.id = Find::kIdFindNext, .kind = CtrlKind::DefButton, .caption = "&Find Next", .row = 0, .col = 3},
    {.id = Replace::kIdReplace, .kind = CtrlKind::Button, .caption = "&Replace", .row = 1, .col = 3},
    {.id = Replace::kIdReplaceAll, .kind = CtrlKind::Button, .caption = "Replace &All", .row = 2, .col = 3},
    {.id = Replace::kIdClose, .kind = CtrlKind::Button, .caption = "C&lose", .row = 3, .col = 3},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 4, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = Replace::kReplaceTemplateId, .caption = "Replace", .controls = kControls};

}  // namespace

NotesEditorReplaceDlg::NotesEditorReplaceDlg(NotesEditDlg& editor, const NotesSearchRequest& initial)
    : NotesEditorFindDlg(editor, initial, kTemplate)
{
}

unsigned NotesEditorReplaceDlg::InitControls()
{
    m_replaceText.AttachWithListId(this, kIdReplaceText, 10320);
    m_replaceText.Combo()->setEditText(m_initial.replaceText);
    const unsigned focus = NotesEditorFindDlg::InitControls();
    // Needs the text set above, since the buttons follow what the combo holds.
    EnableWhileText(m_replaceText, {kIdReplace, kIdReplaceAll}, kIdClose);
    return focus;
}

void NotesEditorReplaceDlg::Replace(bool bAll)
{
    m_findText.LearnTypedText();
    m_replaceText.LearnTypedText();
    NotesSearchRequest request = Request();
    // The base class has no replacement control, so the text is added here.
    request.replaceText = m_replaceText.GetEditText();
    // After a nonzero result the start moves to the cursor; left at From Top, the next press would
    // search from the beginning again.
    if (m_editor.ReplaceRequest(request, bAll) != 0)
        m_start.SetCheckedId(kIdFromCursor);
}

void NotesEditorReplaceDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdReplace: Replace(false); break;
    case kIdReplaceAll: Replace(true); break;
    // A replacement of blanks only leaves both buttons disabled.
    case kIdReplaceText: EnableWhileText(m_replaceText, {kIdReplace, kIdReplaceAll}, kIdClose); break;
    default: NotesEditorFindDlg::OnUnhandledCommand(command); break;
    }
}
