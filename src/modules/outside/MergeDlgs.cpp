/*
 * Runs the dialogs that collect the choices for a mail or fax merge and for a broadcast fax.
 * InitControls fills the controls from the saved settings, with the shared base part first and the
 * derived part after it. CheckOK saves the settings, then has CheckDocument read the scope, the
 * prompt and the document into members, which the caller reads through the accessors. A document
 * that is not found makes CheckOK return false, and the members are complete only after it has
 * returned true.
 */
#include "modules/outside/MergeDlgs.h"

#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/stddialogs/FileDlg.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/outside/MergeDocumentPicker.h"
#include "modules/outside/OutsideTexts.h"
#include "util/ResString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>

namespace {

constexpr unsigned kInternalWPTextId = 21103;   // "Internal Word Processor"
constexpr unsigned kBrowseHelpId = 4734;

// The rows both templates begin with; only the caption of the group differs. They take grid rows 0
// to 4 of the left columns, so each template goes on from row 5. The last entry has no comma
// because the line that uses the macro supplies it.
#define TESSARY_SCOPE_ROWS(first)                                                                                      \
    {.id = 0, .kind = CtrlKind::Label, .caption = "Directory:", .row = 0, .col = 0},                                   \
    {.id = MergeDocumentDlg::kIdDirectory, .kind = CtrlKind::Label, .row = 0, .col = 1, .colSpan = 2},                  \
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = first, .row = 1, .col = 0},                                        \
    {.id = MergeDocumentDlg::kIdAllRows, .kind = CtrlKind::Radio, .caption = "&All Rows", .style = kCtlGroup, .row = 2, .col = 0}, \
    {.id = MergeDocumentDlg::kIdSelectedRows, .kind = CtrlKind::Radio, .caption = "Se&lected Rows", .row = 3, .col = 0}, \
    {.id = MergeDocumentDlg::kIdTaggedRows, .kind = CtrlKind::Radio, .caption = "Tagged &Rows", .row = 4, .col = 0}

// Select starts disabled here and is enabled in InitControls only when a document picker is
// available.
constexpr CtrlSpec kMergeControls[] = {
    TESSARY_SCOPE_ROWS("Send Document to"),
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Options", .row = 5, .col = 0},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Merge Document:", .row = 6, .col = 0},
    {.id = MergeDocumentDlg::kIdDocument, .kind = CtrlKind::Combo, .limit = 260, .row = 6, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Word Processor:", .row = 7, .col = 0},
    {.id = MailFaxMergeDlg::kIdWordProcessor, .kind = CtrlKind::DropList, .row = 7, .col = 1},
    {.id = MailFaxMergeDlg::kIdOutputGroup, .kind = CtrlKind::GroupBox, .caption = "Output to", .row = 8, .col = 0},
    {.id = MailFaxMergeDlg::kIdPrinter, .kind = CtrlKind::Radio, .caption = "&Printer", .style = kCtlGroup, .row = 9, .col = 0},
    {.id = MailFaxMergeDlg::kIdFax, .kind = CtrlKind::Radio, .caption = "&Fax", .row = 9, .col = 1},
    {.id = MergeDocumentDlg::kIdPrompt, .kind = CtrlKind::CheckBox, .caption = "Prompt for Fa&x Number if not available", .row = 10, .col = 0, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 1, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 2},
    {.id = MergeDocumentDlg::kIdBrowse, .kind = CtrlKind::Button, .caption = "&Browse...", .row = 3, .col = 2},
    {.id = MergeDocumentDlg::kIdSelect, .kind = CtrlKind::Button, .caption = "&Select", .style = kCtlDisabled, .row = 4, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 5, .col = 2},
};

constexpr CtrlSpec kBroadcastControls[] = {
    TESSARY_SCOPE_ROWS("Send Fax to"),
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Options", .row = 5, .col = 0},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Document to Fax:", .row = 6, .col = 0},
    {.id = MergeDocumentDlg::kIdDocument, .kind = CtrlKind::Combo, .limit = 260, .row = 6, .col = 1},
    {.id = MergeDocumentDlg::kIdPrompt, .kind = CtrlKind::CheckBox, .caption = "Prompt for Fa&x Number if not available", .row = 7, .col = 0, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 1, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 2},
    {.id = MergeDocumentDlg::kIdBrowse, .kind = CtrlKind::Button, .caption = "&Browse...", .row = 3, .col = 2},
    {.id = MergeDocumentDlg::kIdSelect, .kind = CtrlKind::Button, .caption = "&Select", .style = kCtlDisabled, .row = 4, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 5, .col = 2},
};
#undef TESSARY_SCOPE_ROWS

constexpr DialogTemplate kMergeTemplate{.id = MailFaxMergeDlg::kTemplateId, .caption = "Mail/Fax Merge", .controls = kMergeControls};
constexpr DialogTemplate kBroadcastTemplate{.id = BroadcastFaxDlg::kTemplateId, .caption = "Broadcast Faxing", .controls = kBroadcastControls};

// The cast gives null when the item is not a W, so the type asked for must fit the control kind in
// the template: QCheckBox for CheckBox, QRadioButton for Radio.
template <class W>
W* Control(const Dialog& dialog, unsigned id)
{
    return qobject_cast<W*>(dialog.Item(id));
}

QString CurrentDirectoryText() { return QDir::toNativeSeparators(QDir::currentPath()) + QLatin1Char('/'); }

}  // namespace

MergeDocumentDlg::MergeDocumentDlg(QWidget* parent, const DialogTemplate& tmpl, TableGrid& grid,
                                   const QString& documentList)
    : Dialog(parent, tmpl), m_grid(grid), m_documentList(documentList)
{
}

unsigned MergeDocumentDlg::InitControls()
{
    // The group covers three consecutive ids, 12849 to 12851. Its positions are used directly as
    // RowCursor scopes, so the order of the ids must follow those constants.
    m_scopeGroup.Init(this, kIdAllRows, 3);
    // Without tagged rows that scope would be empty, so it cannot be chosen.
    m_scopeGroup.EnableButton(RowCursor::kTaggedRows, m_grid.NumTags() > 0);
    m_scopeGroup.SetCheck(RowCursor::kSelectedRows);
    m_documentBox.Attach(this, kIdDocument, m_documentList);
    SetItemText(kIdDirectory, CurrentDirectoryText());
    EnableItem(kIdSelect, Seam<MergeDocumentPicker>::Get().IsAvailable());
    return 0;
}

void MergeDocumentDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdSelect) {
        // The picked name only replaces the text in the box. It is checked on OK like a typed one,
        // and a cancelled pick leaves the text as it was.
        if (const std::optional<QString> picked = Seam<MergeDocumentPicker>::Get().PickDocument(this))
            if (auto* box = m_documentBox.Combo())
                box->setEditText(*picked);
        return;
    }
    if (command.id != kIdBrowse)
        return;
    OpenFileDlg dialog(this, QString(),
                       QStringLiteral("Documents Files (*.DOC)|*.doc|RTF Files (*.RTF)|*.rtf|All Files (*.*)|*.*|"),
                       QString(), QString(), QStringLiteral("*.doc;*.rtf"), kBrowseHelpId);
    if (dialog.Execute()) {
        if (auto* box = m_documentBox.Combo())
            box->setEditText(dialog.GetPathName());
    }
    // Shown afresh whether or not a file was chosen, because CheckDocument resolves names against
    // the current directory and the label has to show that same one.
    SetItemText(kIdDirectory, CurrentDirectoryText());
}

// Scope and prompt are stored before the document is looked at, so they are set even when the
// result is false; m_document changes only on success.
bool MergeDocumentDlg::CheckDocument()
{
    m_scope = m_scopeGroup.GetCheck();
    auto* prompt = Control<QCheckBox>(*this, kIdPrompt);
    m_bPrompt = prompt && prompt->isChecked();
    const QString typed = m_documentBox.GetEditText().trimmed();
    // A name without a directory is looked for in the directory shown.
    const QFileInfo file(QDir::current(), typed);
    // With C:/Letters as the current directory, "offer.rtf" is looked for as C:/Letters/offer.rtf,
    // while a full path is taken as it is. A directory does not pass, since isFile is true for
    // files only.
    if (typed.isEmpty() || !file.isFile()) {
        (void)WndMsgBox(this, MB_OK | MB_ICONEXCLAMATION, 0, kIdsUnableToLocateDoc, qUtf8Printable(typed));
        return false;
    }
    // Reached only for a document that exists, so mistyped names are not learned.
    m_documentBox.LearnTypedText();
    // Kept as an absolute path, so a later change of the current directory cannot make it mean
    // another file.
    m_document = file.absoluteFilePath();
    return true;
}

MailFaxMergeDlg::MailFaxMergeDlg(QWidget* parent, TableGrid& grid)
    : MergeDocumentDlg(parent, kMergeTemplate, grid, QStringLiteral("__Mail Merge File__"))
{
}

unsigned MailFaxMergeDlg::InitControls()
{
    (void)MergeDocumentDlg::InitControls();
    m_wordProcessors.Attach(this, kIdWordProcessor);
    // The word processor's index travels as item data because positions shift with what is
    // installed: if only index 2 is installed, it is the first entry added but still carries 2.
    for (int index : {0, 2, 3}) {
        if (const WPInfo info = GetWPInfo(index); info.bInstalled)
            (void)m_wordProcessors.AddItem(info.name, static_cast<std::uint32_t>(index));
    }
    (void)m_wordProcessors.AddItem(LoadResString(kInternalWPTextId), kBuiltInWordProcessor);
    // The last choice may be missing from the list, for instance after it was uninstalled. The
    // first entry is taken then, and there is always one because the built-in word processor is
    // added unconditionally.
    if (m_wordProcessors.FindItemData(static_cast<std::uint32_t>(GetLastMailMergeWP()), true) < 0)
        m_wordProcessors.SetCurSel(0);
    const bool bFaxManager = HasFaxManager();
    // Without a fax manager Printer is checked whatever was saved, and the group is disabled
    // below, so CheckOK then reads m_bFax as false.
    Control<QRadioButton>(*this, bFaxManager && GetOutputToFax() != 0 ? kIdFax : kIdPrinter)->setChecked(true);
    for (unsigned id : {kIdOutputGroup, kIdPrinter, kIdFax})
        EnableItem(id, bFaxManager);
    Control<QCheckBox>(*this, kIdPrompt)->setChecked(bFaxManager && GetAskForFax());
    // Brings the prompt in line with the button just checked; later changes come through
    // OnUnhandledCommand.
    UpdatePrompt();
    return 0;
}

void MailFaxMergeDlg::UpdatePrompt() { EnableItem(kIdPrompt, Control<QRadioButton>(*this, kIdFax)->isChecked()); }

void MailFaxMergeDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // Only the two output buttons are handled here. Everything else has to reach the base class,
    // or Browse and Select would do nothing.
    if (command.id == kIdPrinter || command.id == kIdFax)
        UpdatePrompt();
    else
        MergeDocumentDlg::OnUnhandledCommand(command);
}

bool MailFaxMergeDlg::CheckOK()
{
    // The choices are kept even when the document keeps the dialog open.
    m_bFax = !Control<QRadioButton>(*this, kIdPrinter)->isChecked();
    (void)SetOutputToFax(m_bFax ? 1 : 0);
    (void)SetAskForFax(Control<QCheckBox>(*this, kIdPrompt)->isChecked());
    // Item data is read only when an entry is selected; -1 stands for no selection and is not
    // saved as the last word processor.
    const int selected = m_wordProcessors.GetCurSel() >= 0 ? static_cast<int>(m_wordProcessors.GetItemData()) : -1;
    if (selected >= 0)
        (void)SetLastMailMergeWP(selected);
    if (!CheckDocument())
        return false;
    m_bInternal = selected == kBuiltInWordProcessor;
    // Only an outside word processor needs its WPInfo. For the built-in one m_wordProcessor is
    // left untouched, so callers should ask IsInternal first. Any other value keeps the dialog
    // open.
    if (selected == 0 || selected == 2 || selected == 3)
        m_wordProcessor = GetWPInfo(selected);
    else if (!m_bInternal)
        return false;
    return true;
}

// The list name differs from the merge dialog's, which keeps the remembered documents of the two
// apart.
BroadcastFaxDlg::BroadcastFaxDlg(QWidget* parent, TableGrid& grid)
    : MergeDocumentDlg(parent, kBroadcastTemplate, grid, QStringLiteral("__FAX Document__"))
{
}

unsigned BroadcastFaxDlg::InitControls()
{
    (void)MergeDocumentDlg::InitControls();
    // Every broadcast goes out as a fax, so the prompt follows the saved setting alone and is not
    // tied to an output button.
    Control<QCheckBox>(*this, kIdPrompt)->setChecked(GetAskForFax());
    return 0;
}

// The prompt setting is saved first, so it is kept even when the document is refused and the
// dialog stays open.
bool BroadcastFaxDlg::CheckOK()
{
    (void)SetAskForFax(Control<QCheckBox>(*this, kIdPrompt)->isChecked());
    return CheckDocument();
}
