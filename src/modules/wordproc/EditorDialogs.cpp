/*
 * Lays out the Print, Document Info and Find/Replace dialogs as constant control tables and
 * carries values between their controls and one public result member per dialog. InitControls
 * fills the controls from the starting values, and CheckOK reads them back and answers whether the
 * input is accepted. The caller then takes m_range, m_summary or m_search. Replace and Replace All
 * go another way: they reach OnUnhandledCommand, which reads the controls and ends the dialog
 * itself.
 */
#include "modules/wordproc/EditorDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Tries the single-line class, then the multi-line one, since a template can hold both.
// qobject_cast gives null for a null or differently typed item, so an id that the current template
// lacks yields an empty string.
QString TextOf(const Dialog& dlg, unsigned id)
{
    if (auto* edit = qobject_cast<QLineEdit*>(dlg.Item(id)))
        return edit->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(dlg.Item(id)))
        return edit->toPlainText();
    return {};
}

// A control that is absent or is not a button counts as unchecked.
bool IsChecked(const Dialog& dlg, unsigned id)
{
    auto* box = qobject_cast<QAbstractButton*>(dlg.Item(id));
    return box && box->isChecked();
}

void SetChecked(const Dialog& dlg, unsigned id, bool bChecked)
{
    if (auto* box = qobject_cast<QAbstractButton*>(dlg.Item(id)))
        box->setChecked(bChecked);
}

// Labels have id 0 because no code looks them up. The limits 5, 5 and 3 are the digit counts of
// the maxima 32767 and 999 that InitControls attaches, so a changed maximum has to be followed in
// both places.
constexpr CtrlSpec kPrintControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&From page:", .row = 0, .col = 0},
    {.id = EditorPrintDlg::kIdFrom, .kind = CtrlKind::Edit, .limit = 5, .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&To page (0 = last):", .row = 1, .col = 0},
    {.id = EditorPrintDlg::kIdTo, .kind = CtrlKind::Edit, .limit = 5, .row = 1, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Copies:", .row = 2, .col = 0},
    {.id = EditorPrintDlg::kIdCopies, .kind = CtrlKind::Edit, .limit = 3, .row = 2, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
};
constexpr DialogTemplate kPrintTemplate{.id = EditorPrintDlg::kTemplateId, .caption = "Print", .controls = kPrintControls};

// The comment is the one MultiEdit: it has no length limit, takes two rows, and is a
// QPlainTextEdit where the other boxes are line edits.
constexpr CtrlSpec kInfoControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Title:", .row = 0, .col = 0},
    {.id = DocumentInfoDlg::kIdTitle, .kind = CtrlKind::Edit, .limit = 255, .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Subject:", .row = 1, .col = 0},
    {.id = DocumentInfoDlg::kIdSubject, .kind = CtrlKind::Edit, .limit = 255, .row = 1, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Author:", .row = 2, .col = 0},
    {.id = DocumentInfoDlg::kIdAuthor, .kind = CtrlKind::Edit, .limit = 255, .row = 2, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Keywords:", .row = 3, .col = 0},
    {.id = DocumentInfoDlg::kIdKeywords, .kind = CtrlKind::Edit, .limit = 255, .row = 3, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Comment:", .row = 4, .col = 0},
    {.id = DocumentInfoDlg::kIdComment, .kind = CtrlKind::MultiEdit, .row = 4, .col = 1, .rowSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
};
constexpr DialogTemplate kInfoTemplate{.id = DocumentInfoDlg::kTemplateId, .caption = "Document Info",
                                       .controls = kInfoControls};

// There is no replacement box here, which is why every access to kIdReplaceText depends on
// m_bReplace. The shared boxes have the same ids as in the Replace table, so one class serves both
// layouts.
constexpr CtrlSpec kFindControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Fi&nd What:", .row = 0, .col = 0},
    {.id = EditorFindDlg::kIdFindText, .kind = CtrlKind::Edit, .limit = 127, .row = 0, .col = 1},
    {.id = EditorFindDlg::kIdMatchCase, .kind = CtrlKind::CheckBox, .caption = "Match &Case", .row = 2, .col = 0},
    {.id = EditorFindDlg::kIdBackward, .kind = CtrlKind::CheckBox, .caption = "Search &Backwards", .row = 2, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "&Find Next", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
};
constexpr DialogTemplate kFindTemplate{.id = EditorFindDlg::kFindTemplateId, .caption = "Find", .controls = kFindControls};

// No button here has id 1. The default button is Replace, and it and Replace All are handled in
// OnUnhandledCommand.
constexpr CtrlSpec kReplaceControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Fi&nd What:", .row = 0, .col = 0},
    {.id = EditorFindDlg::kIdFindText, .kind = CtrlKind::Edit, .limit = 127, .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Re&place With:", .row = 1, .col = 0},
    {.id = EditorFindDlg::kIdReplaceText, .kind = CtrlKind::Edit, .limit = 127, .row = 1, .col = 1},
    {.id = EditorFindDlg::kIdMatchCase, .kind = CtrlKind::CheckBox, .caption = "Match &Case", .row = 2, .col = 0},
    {.id = EditorFindDlg::kIdBackward, .kind = CtrlKind::CheckBox, .caption = "Search &Backwards", .row = 2, .col = 1},
    {.id = EditorFindDlg::kIdReplace, .kind = CtrlKind::DefButton, .caption = "&Replace", .row = 0, .col = 2},
    {.id = EditorFindDlg::kIdReplaceAll, .kind = CtrlKind::Button, .caption = "Replace &All", .row = 1, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 2},
};
constexpr DialogTemplate kReplaceTemplate{.id = EditorFindDlg::kReplaceTemplateId, .caption = "Replace",
                                          .controls = kReplaceControls};

} // namespace

EditorPrintDlg::EditorPrintDlg(QWidget* parent) : Dialog(parent, kPrintTemplate) {}

unsigned EditorPrintDlg::InitControls()
{
    // Only the last page may be 0, which stands for the end of the document. The starting values
    // 1, 0 and 1 therefore print everything once.
    m_from.Attach(this, kIdFrom, 5, 1, 32767);
    m_from.SetValue(1, false);
    m_to.Attach(this, kIdTo, 5, 0, 32767);
    m_to.SetValue(0, false);
    m_copies.Attach(this, kIdCopies, 3, 1, 999);
    m_copies.SetValue(1, false);
    return 0;
}

bool EditorPrintDlg::CheckOK()
{
    // The fields are tested in the order first page, last page, copies. The first invalid one gets
    // the focus and the dialog is refused before m_range is touched, so m_range never holds a
    // half-checked mix.
    for (ShortEdit* edit : {&m_from, &m_to, &m_copies}) {
        if (!edit->IsValid()) {
            if (edit->Widget())
                edit->Widget()->setFocus();
            return false;
        }
    }
    // The order must match the members of PrintRange: first page, last page, copies. Untouched
    // fields give {1, 0, 1}.
    m_range = {m_from.GetValue(), m_to.GetValue(), m_copies.GetValue()};
    return true;
}

// Edits a copy of the summary, so the caller's own stays as it was until the caller takes
// m_summary after an accepted dialog.
DocumentInfoDlg::DocumentInfoDlg(QWidget* parent, const RichText::Summary& summary)
    : Dialog(parent, kInfoTemplate), m_summary(summary)
{
}

unsigned DocumentInfoDlg::InitControls()
{
    SetItemText(kIdTitle, m_summary.title);
    SetItemText(kIdSubject, m_summary.subject);
    SetItemText(kIdAuthor, m_summary.author);
    SetItemText(kIdKeywords, m_summary.keywords);
    // Filled through the widget class that TextOf reads back. setPlainText keeps line breaks and
    // shows markup as ordinary characters.
    if (auto* comment = qobject_cast<QPlainTextEdit*>(Item(kIdComment)))
        comment->setPlainText(m_summary.comment);
    return 0;
}

bool DocumentInfoDlg::CheckOK()
{
    // Nothing is checked: an emptied box is a valid answer and clears that field of the summary.
    m_summary.title = TextOf(*this, kIdTitle);
    m_summary.subject = TextOf(*this, kIdSubject);
    m_summary.author = TextOf(*this, kIdAuthor);
    m_summary.keywords = TextOf(*this, kIdKeywords);
    m_summary.comment = TextOf(*this, kIdComment);
    return true;
}

// The template is chosen from the parameter, not from m_bReplace, because the base class is
// constructed before the members are set.
EditorFindDlg::EditorFindDlg(QWidget* parent, bool bReplace, const EditorQuestions::Search& initial)
    : Dialog(parent, bReplace ? kReplaceTemplate : kFindTemplate), m_search(initial), m_bReplace(bReplace)
{
}

unsigned EditorFindDlg::InitControls()
{
    SetItemText(kIdFindText, m_search.find);
    if (m_bReplace)
        SetItemText(kIdReplaceText, m_search.replace);
    SetChecked(*this, kIdMatchCase, m_search.bMatchCase);
    SetChecked(*this, kIdBackward, m_search.bBackward);
    return kIdFindText;
}

// The one place where the controls are read, shared by CheckOK and OnUnhandledCommand. In the Find
// layout the replacement text is left alone, so the one passed in with the initial search survives
// a plain find.
void EditorFindDlg::Take()
{
    m_search.find = TextOf(*this, kIdFindText);
    if (m_bReplace)
        m_search.replace = TextOf(*this, kIdReplaceText);
    m_search.bMatchCase = IsChecked(*this, kIdMatchCase);
    m_search.bBackward = IsChecked(*this, kIdBackward);
}

bool EditorFindDlg::CheckOK()
{
    Take();
    // Set explicitly because the initial search may still carry Replace or ReplaceAll from an
    // earlier round. An empty search text then refuses the dialog.
    m_search.action = EditorQuestions::Search::Action::Find;
    return !m_search.find.isEmpty();
}

void EditorFindDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // Commands other than the two replace buttons are ignored, so they neither read the controls
    // nor end the dialog.
    if (command.id != kIdReplace && command.id != kIdReplaceAll)
        return;
    Take();
    // With nothing to look for the dialog stays open, the same rule CheckOK applies to a find.
    if (m_search.find.isEmpty())
        return;
    m_search.action = command.id == kIdReplace ? EditorQuestions::Search::Action::Replace
                                               : EditorQuestions::Search::Action::ReplaceAll;
    // Ends as accepted, so that the caller takes m_search together with the action chosen above.
    EndDialog(QDialog::Accepted);
}
