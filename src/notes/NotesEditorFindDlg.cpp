/*
 * Collects a search request from its controls and has the editor it was opened on carry it out.
 * InitControls fills the controls from the initial request; after that, commands from the button
 * and the text box reach OnUnhandledCommand, which searches or updates the button. The constructor
 * with a template and EnableWhileText with its list of ids let a dialog with other controls build
 * on the same steps.
 */
#include "notes/NotesEditorFindDlg.h"

#include "util/MessageBox.h"

#include <QComboBox>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Fi&nd What:", .row = 0, .col = 0},
    {.id = NotesEditorFindDlg::kIdFindText, .kind = CtrlKind::Combo, .row = 0, .col = 1, .colSpan = 2},
    {.id = NotesEditorFindDlg::kIdMatchCase, .kind = CtrlKind::CheckBox, .caption = "Match &Case", .row = 1, .col = 0},
    {.id = NotesEditorFindDlg::kIdUp, .kind = CtrlKind::Radio, .caption = "&Up", .style = kCtlGroup, .row = 2, .col = 0},
    {.id = NotesEditorFindDlg::kIdDown, .kind = CtrlKind::Radio, .caption = "&Down", .row = 3, .col = 0},
    {.id = NotesEditorFindDlg::kIdFromTop, .kind = CtrlKind::Radio, .caption = "From &Top", .style = kCtlGroup, .row = 2, .col = 1},
    {.id = NotesEditorFindDlg::kIdFromCursor, .kind = CtrlKind::Radio, .caption = "Fro&m Cursor", .row = 3, .col = 1},
    {.id = NotesEditorFindDlg::kIdFindNext, .kind = CtrlKind::DefButton, .caption = "&Find Next", .row = 0, .col = 3},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 3},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = NotesEditorFindDlg::kFindTemplateId, .caption = "Find", .controls = kControls};

}  // namespace

NotesEditorFindDlg::NotesEditorFindDlg(NotesEditDlg& editor, const NotesSearchRequest& initial)
    : NotesEditorFindDlg(editor, initial, kTemplate)
{
}

NotesEditorFindDlg::NotesEditorFindDlg(NotesEditDlg& editor, const NotesSearchRequest& initial,
                                       const DialogTemplate& tmpl)
    : Dialog(&editor, tmpl), m_editor(editor), m_initial(initial)
{
}

unsigned NotesEditorFindDlg::InitControls()
{
    m_findText.AttachWithListId(this, kIdFindText, 10321);
    m_findText.Combo()->setEditText(m_initial.findText);
    m_matchCase.Attach(this, kIdMatchCase);
    m_matchCase.SetTriState(true, m_initial.bMatchCase);
    m_direction.Init(this, kIdUp, 2);
    m_direction.SetCheckedId(m_initial.bSearchDown ? kIdDown : kIdUp);
    m_start.Init(this, kIdFromTop, 2);
    // The dialog opens at From Top whatever the initial request says; FindNext moves the choice on
    // after a hit.
    m_start.SetCheckedId(kIdFromTop);
    EnableButtons();
    return 0;
}

NotesSearchRequest NotesEditorFindDlg::Request() const
{
    NotesSearchRequest request;
    bool bChecked = false;
    // The call must stand first: it fills bChecked, which the right side of the && then reads.
    request.bMatchCase = m_matchCase.GetTriState(&bChecked) && bChecked;
    request.bSearchDown = m_direction.GetCheckedId() == kIdDown;
    request.bFromTop = m_start.GetCheckedId() == kIdFromTop;
    request.findText = m_findText.GetEditText();
    return request;
}

void NotesEditorFindDlg::EnableWhileText(const ComboBox& combo, std::initializer_list<unsigned> ids, unsigned focusTo)
{
    // Blanks alone count as no text here, although Request hands the text on untrimmed.
    const bool bText = !combo.GetEditText().trimmed().isEmpty();
    for (unsigned id : ids) {
        QWidget* button = Item(id);
        if (!button)
            continue;
        // The focus moves while the button is still enabled, so that it lands on focusTo and not
        // wherever Qt would send it once the button is disabled.
        if (!bText && button->hasFocus() && Item(focusTo))
            Item(focusTo)->setFocus();
        EnableItem(id, bText);
    }
}

void NotesEditorFindDlg::EnableButtons() { EnableWhileText(m_findText, {kIdFindNext}, IDCANCEL); }

void NotesEditorFindDlg::FindNext()
{
    m_findText.LearnTypedText();
    if (!m_editor.FindNextRequest(Request()))
        return;
    // If the dialog stays open after a hit, the start changes to the cursor; left at the top, the
    // next search down would select the same first hit again.
    if (EndsWhenFound())
        EndDialog(IDCANCEL);
    else
        m_start.SetCheckedId(kIdFromCursor);
}

void NotesEditorFindDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdFindNext)
        FindNext();
    else if (command.id == kIdFindText)
        EnableButtons();
}
