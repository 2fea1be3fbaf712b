/*
 * Carries out one DDE execute command: RunDdeCommand checks the length, lets ParseDDECommand cut
 * the text and calls the handler that kHandlers holds at the command's row. Some handlers put up a
 * record picker through RunPicker and do their work in its accept callback; others find or insert
 * a record directly in a table opened with Open. The fax and merge commands end in
 * RunContactsAction, which hands the chosen contacts to the registered PickedContactsAction.
 * Several handlers answer true once their dialog or picker has run, even if the user cancelled it.
 */
#include "interapp/DdeExecute.h"

#include "browser/links/LinkOps.h"
#include "browser/links/ShowLinksDlg.h"
#include "browser/view/TableDoc.h"
#include "db/Blob.h"
#include "db/Volume.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"
#include "folders/SelectFolderDlg.h"
#include "framework/base/WaitCursor.h"
#include "framework/base/WinApp.h"
#include "framework/mdi/DocTemplate.h"
#include "interapp/DdeCommands.h"
#include "interapp/RecordPicker.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactVol.h"
#include "modules/documents/AddFileMgtDlg.h"
#include "modules/documents/DocumentFiles.h"
#include "modules/documents/DocumentNotice.h"
#include "modules/documents/FileMgtFields.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtVol.h"
#include "modules/phonelog/DialerDlg.h"
#include "util/AbandonOperation.h"
#include "util/Date.h"
#include "util/MessageBox.h"
#include "util/Seam.h"

#include <QFileInfo>

#include <array>

namespace {

enum : unsigned {
    kNoWordProcessorId = 5071,   // "Word Processor type is missing from argument list."
    kBadWordProcessorId = 5072,  // "\"%s\" is not a valid Word Processor."
    kNoDocumentNameId = 5073,    // "Document name is missing from argument list."
    kUnsupportedId = 5091,       // "DDE Execute command \"%s\" is not supported."
    kNotLoggedId = 5100,         // "Document \"%s\" is not logged in Tessary."
    kNoFaxSoftwareId = 4969,
    kCannotLocateId = 4973,      // "Unable to locate document \"%s\"."
    kSelectContactId = 4653,
    kSelectDocumentId = 4657,
    kSelectFaxRecipientsId = 4672,
    kSelectContactsId = 4673,
};
constexpr std::int16_t kPhoneBookType = 0;
constexpr std::int16_t kDocumentType = 5;

QWidget* MainWindow() { return WinApp::TheApp() ? WinApp::TheApp()->GetMainWnd() : nullptr; }

void TellTemplate(int viewType, Volume& table)
{
    if (WinApp* app = WinApp::TheApp())
        if (DocTemplate* tmpl = app->GetDocTemplate(viewType))
            TableDoc::UpdateTemplateDocs(tmpl, table, nullptr);
}

// Turns the AbandonOperation that opening may throw into false, so a handler has one failure path
// and the exception does not leave the command. The key picks the order the table is opened on:
// the document handlers pass the File Name field.
bool Open(Volume& table, std::uint16_t key = 0)
{
    try {
        return table.Open(key);
    } catch (const AbandonOperation&) {
        return false;
    }
}

// Fills a PickerSetup and runs the registered picker on it. The accept callback gets the chosen
// records while the picker is still up: true closes it, false leaves it open for another choice.
bool RunPicker(RecordKind kind, PickerMode mode, unsigned caption, bool bRows, bool bFaxPrompt,
               const std::function<bool(PickedRecords&)>& accept)
{
    const RecordKindRow* row = FindRecordKind(kind);
    if (!row)
        return false;   // the kind's module is not part of the program
    PickerSetup setup;
    setup.kind = row;
    setup.mode = mode;
    setup.captionId = caption;
    setup.bRows = bRows;
    setup.bFaxPrompt = bFaxPrompt;
    return Seam<RecordPicker>::Get().Pick(setup, accept);
}

bool AddEdit(RecordKind kind)
{
    return RunPicker(kind, PickerMode::AddEdit, 0, false, false, [](PickedRecords&) { return true; });
}

// Stands in until an outside program registers its own action. Run tells the user what is lacking,
// fax software for the two fax modes and a word processor for the others, and returns false so
// that the picker stays open.
class NoContactsAction final : public PickedContactsAction {
public:
    bool Run(Mode mode, int, const QString&, bool, const QString&, std::span<const std::int32_t>) override
    {
        if (mode == Mode::FaxMerge || mode == Mode::FaxDocument)
            WarningBox(kNoFaxSoftwareId);
        else
            ErrorBox("No outside word processor is set up for this command.");
        return false;
    }
};

// The document's record in the Document Manager: the table open on the
// File Name order and positioned on it; none (after the message) when the
// document is not logged or the table does not open.
struct LoggedDocument {
    // Declared before the record, so it is destroyed after it: the record is built on this table.
    FileMgtVol table;
    std::unique_ptr<FileMgtRec> record;
};
// Callers get the table and its record together on the heap, because the record refers to the
// table, which must neither move nor go away while the record is in use.
std::unique_ptr<LoggedDocument> FindLoggedDocument(const QString& fileName)
{
    auto doc = std::make_unique<LoggedDocument>();
    if (!Open(doc->table, FID_FILEMGT_FILE_NAME))
        return nullptr;
    doc->record = std::make_unique<FileMgtRec>(doc->table);
    bool bNew = false;
    if (!FindDocumentRecord(doc->table, fileName, *doc->record, bNew))
        return nullptr;
    // FindDocumentRecord succeeds for an unknown file too and reports it through bNew, so its
    // return value alone does not say that the document is logged.
    if (bNew) {
        WarningBox(kNotLoggedId, qUtf8Printable(fileName));
        return nullptr;
    }
    return doc;
}

// ---- the handlers ----

bool AddEditContact(const QString&) { return AddEdit(RecordKind::Contacts); }
bool AddEditTodo(const QString&) { return AddEdit(RecordKind::Todos); }
bool AddEditAlert(const QString&) { return AddEdit(RecordKind::Alerts); }
bool AddEditEvent(const QString&) { return AddEdit(RecordKind::Events); }
bool AddEditPhoneLog(const QString&) { return AddEdit(RecordKind::PhoneLogs); }

// Without a name this is the plain document picker. With one, the dialog opens directly on that
// document's record, or on a new one that is given the file name when the document is not logged
// yet.
bool AddEditDocument(const QString& fileName)
{
    if (fileName.isEmpty())
        return AddEdit(RecordKind::Documents);
    FileMgtVol table;
    if (!Open(table, FID_FILEMGT_FILE_NAME))
        return false;
    FileMgtRec record(table);
    bool bNew = false;
    if (!FindDocumentRecord(table, fileName, record, bNew))
        return false;
    if (AddFileMgtDlg::RunOnTable(table, bNew, nullptr, bNew ? fileName : QString(), MainWindow()))
        NotifyDocumentsChanged(table);
    return true;
}

// The contact fields of [AddContact]'s parts, in order; a part 18 is the notes.
constexpr std::array<std::uint16_t, 17> kAddContactFields = {
    FID_CONTACT_FIRST_NAME,   FID_CONTACT_LAST_NAME,    FID_CONTACT_TITLE,        FID_CONTACT_COMPANY,
    FID_CONTACT_CATEGORY,     FID_CONTACT_DEPARTMENT,   FID_CONTACT_POSITION,     FID_CONTACT_WORK_STREET1,
    FID_CONTACT_WORK_STREET2, FID_CONTACT_WORK_CITY,    FID_CONTACT_WORK_STATE,   FID_CONTACT_WORK_ZIP,
    FID_CONTACT_WORK_COUNTRY, FID_CONTACT_WORK_PHONE,   FID_CONTACT_WORK_EXTENSION, FID_CONTACT_PHONE3,
    FID_CONTACT_MAIL_ADDRESS,
};

// Inserts one contact from a tab-separated argument, part n going into kAddContactFields[n]. The
// parts "Ann" and "Lee" alone set the first and last name and leave the other fields as Init left
// them. A part that cannot be stored ends the command before the Insert, so no half-filled contact
// is written.
bool AddContactTo(const QString& tablePath, const QString& argument)
{
    WaitCursor wait;
    ContactVol table(tablePath);
    if (!Open(table))
        return false;
    Record& record = table.GetRecord();
    record.Init();
    const QStringList parts = argument.split(u'\t');
    for (std::size_t n = 0; n < kAddContactFields.size() && qsizetype(n) < parts.size(); ++n)
        if (record.SetString(kAddContactFields[n], parts[qsizetype(n)]) != kDbOk)
            return false;
    if (record.Insert(true) != 0) {
        (void)table.Close();
        return false;
    }
    // Index 17 is the eighteenth part, just past the seventeen entries of kAddContactFields; parts
    // after it are ignored.
    constexpr qsizetype kNotesPart = 17;
    if (parts.size() > kNotesPart)
        (void)Blob(record, FID_CONTACT_NOTES).SetText(parts[kNotesPart]);   // the contact stands without them
    TellTemplate(kPhoneBookType, table);
    (void)table.Close();
    return true;
}

// Adds the contact to the phone book folder used last, without asking. The folder pool is opened
// just to look up that folder's file and is closed again before the contact table is opened.
bool AddContact(const QString& argument)
{
    FolderPoolVol pool;
    if (!Open(pool))
        return false;
    QString path;
    const QString file = GetFolderFile(pool, GetLastFolder(GetViewTitle(kPhoneBookType)), kPhoneBookType, nullptr, &path);
    (void)pool.Close();
    if (file.isEmpty())
        return false;
    return AddContactTo(path.isEmpty() ? file : path, argument);
}

// Does the same insert as AddContact, but the user picks the phone book first; a cancelled dialog
// or a folder whose file cannot be resolved adds nothing.
bool AddContactQ(const QString& argument)
{
    SelectFolderDlg dlg(MainWindow(), kPhoneBookType, 0, QStringLiteral("Phone Book"), QStringLiteral("Phone Books"),
                        GetViewTitle(kPhoneBookType));
    if (!dlg.Execute())
        return false;
    const std::optional<QString> path = ResolveFolderFile(dlg.GetFileName());
    return path && AddContactTo(*path, argument);
}

// A path another program logs may be opened later from the Document
// Manager: only a plain file that is not a program is taken.
bool IsLoggableFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    // isFile is false for a folder and for a path that does not exist, so both are refused here; a
    // symbolic link is judged by its target.
    return info.isFile() && !info.isExecutable();
}

// Logs a file from tab-separated parts: path, description, user text, two user lists, notes. A
// file not yet logged is inserted without a dialog; for one that is logged, the parts after the
// path are not used and its record opens for editing.
bool AddDocument(const QString& argument)
{
    WaitCursor wait;
    const QStringList parts = argument.split(u'\t');
    if (parts.isEmpty() || parts[0].isEmpty() || !IsLoggableFile(parts[0]))
        return false;
    FileMgtVol table;
    if (!Open(table, FID_FILEMGT_FILE_NAME))
        return false;
    FileMgtRec record(table);
    bool bNew = false;
    if (!FindDocumentRecord(table, parts[0], record, bNew))
        return false;
    if (!bNew) {
        if (AddFileMgtDlg::RunOnTable(table, false, nullptr, QString(), MainWindow()))
            NotifyDocumentsChanged(table);
        return true;
    }
    constexpr std::array<std::uint16_t, 4> kFields = {FID_FILEMGT_DESCRIPTION, FID_FILEMGT_USER_TEXT,
                                                      FID_FILEMGT_USER_LIST1, FID_FILEMGT_USER_LIST2};
    // Part n + 1 goes into field n because part 0 is the path. An empty part is skipped, so the
    // field keeps the value the record already has.
    for (std::size_t n = 0; n < kFields.size() && qsizetype(n + 1) < parts.size(); ++n)
        if (!parts[qsizetype(n + 1)].isEmpty() && record.SetString(kFields[n], parts[qsizetype(n + 1)]) != kDbOk)
            return false;
    Date today;
    today.SetToday();
    if (record.SetDate(FID_FILEMGT_USER_DATE, today) != kDbOk || record.Insert(true) != 0)
        return false;
    constexpr qsizetype kNotesPart = 5;
    if (parts.size() > kNotesPart && !parts[kNotesPart].isEmpty()) {
        QString notes = parts[kNotesPart];
        // Line breaks and other control characters become blanks, so the notes end up as one line.
        for (QChar& c : notes)
            if (c.unicode() < 32)
                c = u' ';
        (void)Blob(record, FID_FILEMGT_NOTES).SetText(notes);
    }
    NotifyDocumentsChanged(table);
    return true;
}

bool OpenDocument(const QString& argument)
{
    if (argument.isEmpty())
        WarningBox(kNoWordProcessorId);   // told, and the picker runs all the same
    RunPicker(RecordKind::Documents, PickerMode::Select, kSelectDocumentId, true, false, [](PickedRecords& picked) {
        QStringList paths;
        Record& record = picked.table->GetRecord();
        // A record that can no longer be found or read is left out, and the remaining documents
        // are still opened.
        for (const std::int32_t uid : picked.uids)
            if (picked.table->FindUid(uid) == 0 && record.Read() == kDbOk)
                paths << record.GetString(FID_FILEMGT_FILE_NAME);
        return OpenDocuments(paths, false);
    });
    return true;
}

// Shared end of the fax, merge and copy commands: contacts are chosen first and the action runs
// inside accept, so a refusal leaves the picker open. The two fax modes get their own caption and
// the fax prompt.
bool RunContactsAction(PickedContactsAction::Mode mode, int wordProcessor, const QString& document)
{
    const bool bFax = mode == PickedContactsAction::Mode::FaxMerge || mode == PickedContactsAction::Mode::FaxDocument;
    RunPicker(RecordKind::Contacts, PickerMode::Request, bFax ? kSelectFaxRecipientsId : kSelectContactsId, true, bFax,
              [&](PickedRecords& picked) {
                  if (mode == PickedContactsAction::Mode::FaxDocument && !QFileInfo::exists(document)) {
                      WarningBox(kCannotLocateId, qUtf8Printable(document));
                      return false;
                  }
                  return Seam<PickedContactsAction>::Get().Run(mode, wordProcessor, document, picked.bPromptFax,
                                                              picked.table->GetName(), picked.uids);
              });
    return true;
}

bool FaxDocument(const QString& document)
{
    if (document.isEmpty()) {
        WarningBox(kNoDocumentNameId);
        return false;
    }
    // Faxing a document needs no word processor; -1 just fills the parameter.
    return RunContactsAction(PickedContactsAction::Mode::FaxDocument, -1, document);
}

bool MergeCommand(PickedContactsAction::Mode mode, const QString& argument)
{
    const WordProcessorArgument split = SplitWordProcessorArgument(argument);
    // A missing number and a wrong one have separate messages: ",a.doc" gives the first, "1,a.doc"
    // and "x,a.doc" give the second, which quotes the number text as it was given.
    if (split.numberText.isEmpty()) {
        WarningBox(kNoWordProcessorId);
        return false;
    }
    if (!split.number || !IsValidMergeWordProcessor(*split.number)) {
        WarningBox(kBadWordProcessorId, qUtf8Printable(split.numberText));
        return false;
    }
    return RunContactsAction(mode, *split.number, split.document);
}

bool PrintMergeDocument(const QString& a) { return MergeCommand(PickedContactsAction::Mode::PrintMerge, a); }
bool FaxMergeDocument(const QString& a) { return MergeCommand(PickedContactsAction::Mode::FaxMerge, a); }
bool CopyContactInfo(const QString& a) { return MergeCommand(PickedContactsAction::Mode::CopyContactInfo, a); }

bool Dialer(const QString&)
{
    RunDialer(MainWindow());
    return true;
}

bool ShowDocLinks(const QString& fileName)
{
    const std::unique_ptr<LoggedDocument> doc = FindLoggedDocument(fileName);
    if (!doc)
        return false;
    const LinkInfo link = doc->record->GetLinkInfo();
    (void)RunShowLinksDlg(MainWindow(), link, true, nullptr);
    return true;
}

bool AddLinkToDoc(const QString& fileName)
{
    const std::unique_ptr<LoggedDocument> doc = FindLoggedDocument(fileName);
    if (!doc)
        return false;
    const LinkInfo document = doc->record->GetLinkInfo();
    RunPicker(RecordKind::Contacts, PickerMode::Select, kSelectContactId, false, false, [&](PickedRecords& picked) {
        (void)CreateLink(picked.chosen, document, true);
        return true;
    });
    return true;
}

// Nothing is switched for a fax on this system: there is no device to restore.
bool RestoreDevice(const QString&) { return true; }

using Handler = bool (*)(const QString& argument);
// Indexed by the command code, so the order must match DdeCommand and kDdeCommandNames. One
// handler too many does not compile, but one too few would leave a null pointer in the last place,
// and two swapped would run the wrong command unnoticed.
constexpr std::array<Handler, kDdeCommandCount> kHandlers = {
    AddEditContact,  AddEditTodo,        AddEditAlert,     AddEditEvent,    AddEditPhoneLog, AddEditDocument,
    AddContact,      AddContactQ,        AddDocument,      OpenDocument,    FaxDocument,     PrintMergeDocument,
    FaxMergeDocument, CopyContactInfo,   Dialer,           ShowDocLinks,    AddLinkToDoc,    RestoreDevice,
};

}  // namespace

template <>
PickedContactsAction& Seam<PickedContactsAction>::Default()
{
    static NoContactsAction action;
    return action;
}

bool IsDdeCommandTooLong(const QString& command) { return command.size() > kDdeCommandTextMax; }

bool RunDdeCommand(const QString& command)
{
    // A text of 519 characters still passes; one of 520 is refused without a message.
    if (IsDdeCommandTooLong(command))
        return false;
    QString argument;
    const DdeCommand code = ParseDDECommand(command, argument);
    // Unknown is 18, one past the last row, so it has to be turned away before kHandlers is
    // indexed.
    if (code == DdeCommand::Unknown) {
        WarningBox(kUnsupportedId, qUtf8Printable(command));
        return false;
    }
    return kHandlers[static_cast<std::size_t>(code)](argument);
}
