/*
 * Edits document rows one at a time on top of DbDialog, either from a browse view or straight on a
 * table. Both static runners build the dialog on the stack, run it modally and answer from its
 * changed flag. RecordToControls and ControlsToRecord carry the description and the file name
 * between m_record and the two edits, while the added pages look after the rest. Run goes through
 * the base's save before it opens the file, so a row that cannot be stored is not opened either.
 */
#include "modules/documents/AddFileMgtDlg.h"

#include "browser/view/BrowseView.h"
#include "browser/dialog/NotesTabDlg.h"
#include "framework/stddialogs/FileDlg.h"
#include "modules/documents/ContactPicker.h"
#include "modules/documents/DocumentFiles.h"
#include "modules/documents/FileMgtCustomDlg.h"
#include "modules/documents/FileMgtStrings.h"
#include "modules/documents/FileMgtVol.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"

#include <QFileInfo>

namespace {

using Dlg = AddFileMgtDlg;

// The last argument is 0 to leave room for __LINE__, which is or-ed in where an error is reported.
constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 162, 0);

// Captions have id 0 because no code refers to them. The limit on the File Name edit only bounds
// typing; whether the name fits the table's field is checked in ControlsToRecord.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&File Name:", .row = 0, .col = 0},
    {.id = Dlg::kIdFileName, .kind = CtrlKind::Edit, .limit = Dlg::kFileNameTypingLimit, .row = 0, .col = 1, .colSpan = 2},
    {.id = Dlg::kIdRun, .kind = CtrlKind::Button, .caption = "&Run", .row = 0, .col = 3},
    {.id = Dlg::kIdBrowse, .kind = CtrlKind::Button, .caption = "&Browse...", .row = 0, .col = 4},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Description:", .row = 1, .col = 0},
    {.id = Dlg::kIdDescription, .kind = CtrlKind::Edit, .limit = kFileMgtDescriptionLength, .row = 1, .col = 1, .colSpan = 2},
    {.id = Dlg::kIdContact, .kind = CtrlKind::Button, .caption = "Contact...", .row = 1, .col = 3},
    {.id = TabDlg::kTabAreaId, .kind = CtrlKind::Frame, .row = 2, .col = 0, .colSpan = 5},
    {.id = TabDlg::kPageAreaId, .kind = CtrlKind::Frame, .row = 3, .col = 0, .colSpan = 5},
    {.id = DbDialog::kIdTagBox, .kind = CtrlKind::CheckBox, .caption = "&Tag this Document for frequent access", .row = 4, .col = 0, .colSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 5, .col = 0},
    {.id = DbDialog::kIdClose, .kind = CtrlKind::Button, .caption = "Cancel", .row = 5, .col = 1},
    {.id = DbDialog::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add", .row = 5, .col = 2},
    {.id = DbDialog::kIdLinks, .kind = CtrlKind::Button, .caption = "Lin&ks...", .row = 5, .col = 3},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 5, .col = 4},
    {.id = DbDialog::kIdFirst, .kind = CtrlKind::Button, .caption = "|<", .row = 6, .col = 0},
    {.id = DbDialog::kIdPrevious, .kind = CtrlKind::Button, .caption = "&<", .row = 6, .col = 1},
    {.id = DbDialog::kIdNext, .kind = CtrlKind::Button, .caption = "&>", .row = 6, .col = 2},
    {.id = DbDialog::kIdLast, .kind = CtrlKind::Button, .caption = ">|", .row = 6, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Document", .controls = kControls};

constexpr CtrlSpec kNotesControls[] = {
    {.id = NotesTabDlg::kIdNotesEdit, .kind = CtrlKind::MultiEdit, .style = kCtlWantReturn, .row = 0, .col = 0, .colSpan = 2},
    {.id = NotesTabDlg::kIdZoom, .kind = CtrlKind::Button, .caption = "&Zoom Notepad", .row = 1, .col = 0},
    {.id = NotesTabDlg::kIdInsertDateTime, .kind = CtrlKind::Button, .caption = "&Insert Date and Time", .row = 1, .col = 1},
};
constexpr DialogTemplate kNotesTemplate{.id = 5138, .controls = kNotesControls};

constexpr unsigned kBrowseHelpId = 4734;

// Precondition: the view shows a FileMgtVol. A view on another kind of table is a program error,
// not something the user can cause by input, hence ReportError and no message box.
FileMgtVol& DocumentTableOf(BrowseView& view)
{
    auto* table = dynamic_cast<FileMgtVol*>(&view.GetVolume());
    if (!table)
        ReportError(kSite | __LINE__, "%s", "poVol->IsKindOf(RUNTIME_CLASS(FileMgtVol))");
    return *table;
}

bool RunToChange(AddFileMgtDlg& dlg)
{
    (void)dlg.Execute();   // Cancel may follow saves of other records: the changed flag tells
    return dlg.IsChanged();
}

}  // namespace

AddFileMgtDlg::AddFileMgtDlg(BrowseView& view, bool bNew, const LinkInfo* linkHook, QWidget* parent)
    : DbDialog(parent, view, bNew, kTemplate, linkHook, true, DocumentManagerSection()),
      m_record(DocumentTableOf(view))
{
    AddPages();
}

// The initial file is only kept here; the first RecordToControls puts it in the File Name box.
AddFileMgtDlg::AddFileMgtDlg(FileMgtVol& table, bool bNew, const LinkInfo* linkHook, const QString& initialFile,
                             QWidget* parent)
    : DbDialog(parent, table, bNew, kTemplate, linkHook, true, DocumentManagerSection()),
      m_record(table),
      m_initialFile(initialFile)
{
    AddPages();
}

bool AddFileMgtDlg::RunFromView(BrowseView& view, bool bNew, const LinkInfo* linkHook)
{
    AddFileMgtDlg dlg(view, bNew, linkHook, &view);
    return RunToChange(dlg);
}

bool AddFileMgtDlg::RunOnTable(FileMgtVol& table, bool bNew, const LinkInfo* linkHook, const QString& initialFile,
                               QWidget* parent)
{
    AddFileMgtDlg dlg(table, bNew, linkHook, initialFile, parent);
    return RunToChange(dlg);
}

// The order follows CUSTOM_TAB = 0 and NOTES_TAB = 1; change both together.
void AddFileMgtDlg::AddPages()
{
    AddPage(std::make_unique<FileMgtCustomDlg>());
    AddPage(std::make_unique<NotesTabDlg>(kNotesTemplate, kIdsTabNotes));
}

// The base's own answer is dropped: this dialog names the File Name box as its control.
unsigned AddFileMgtDlg::InitControls()
{
    m_description.Attach(this, kIdDescription, kFileMgtDescriptionLength);
    m_fileName.Attach(this, kIdFileName, kFileNameTypingLimit);
    (void)DbDialog::InitControls();
    return kIdFileName;
}

void AddFileMgtDlg::RecordToControls(std::int16_t)
{
    m_description.SetText(m_record.GetString(FID_FILEMGT_DESCRIPTION));
    // A file handed in shows once, on the first record.
    m_fileName.SetText(m_initialFile.isEmpty() ? m_record.GetString(FID_FILEMGT_FILE_NAME) : m_initialFile);
    // Without this, stepping to another record would show the same file name there, and a save
    // would store it over that record's own.
    m_initialFile.clear();
    m_fileName.Widget()->setFocus();
}

// The name is checked before either field is set, so a refusal leaves m_record as it was and puts
// the user back in the box. The sets are chained with &&: when the description cannot be set, the
// file name is not tried.
bool AddFileMgtDlg::ControlsToRecord(bool)
{
    const QString file = m_fileName.GetText();
    if (!FitsFileNameField(file)) {
        WarningBox(kIdsFileNameTooLong, qUtf8Printable(file), kFileMgtFileNameLength);
        m_fileName.Widget()->setFocus();
        return false;
    }
    return m_record.SetString(FID_FILEMGT_DESCRIPTION, m_description.GetText()) == kDbOk
           && m_record.SetString(FID_FILEMGT_FILE_NAME, file) == kDbOk;
}

void AddFileMgtDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdBrowse: OnBrowse(); return;
    case kIdRun: OnRun(); return;
    case kIdContact: OnContact(); return;
    // The record buttons, such as Add, Links and Next, are the base's to handle, so this call must
    // stay.
    default: DbDialog::OnUnhandledCommand(command); return;
    }
}

// The chosen path goes only into the edit; the record takes it at the next save. Cancel leaves the
// box as it was.
void AddFileMgtDlg::OnBrowse()
{
    OpenFileDlg dlg(this, QString(), QStringLiteral("Documents Files (*.DOC)|*.doc|RTF Files (*.RTF)|*.rtf|All Files (*.*)|*.*|"),
                    QString(), QStringLiteral("Browse"), QStringLiteral("*.doc;*.rtf"), kBrowseHelpId);
    if (dlg.Execute())
        m_fileName.SetText(dlg.GetPathName());
}

// The path is read before the save, so the file opened is the one that stood in the box when Run
// was pressed.
void AddFileMgtDlg::OnRun()
{
    const QString file = m_fileName.GetText();
    // Tested first, so that nothing is saved for a name that cannot be opened: "report" has no
    // suffix and is refused, "report.doc" gives "doc" and goes on.
    if (QFileInfo(file).suffix().isEmpty()) {
        WarningBox(kIdsFileNeedsExtension);
        return;
    }
    if (!SaveRecord(true))
        return;
    // When the file does not open, the dialog stays up for a correction, with the row already
    // saved.
    if (OpenOrPrintDocument(file, false))
        OnOK();
}

// On Cancel the picker returns no descriptor and the link hook already in force stays.
void AddFileMgtDlg::OnContact()
{
    const std::optional<LinkInfo> contact = Seam<ContactPicker>::Get().PickContact(this);
    if (contact)
        SetLinkHook(&*contact);
}
