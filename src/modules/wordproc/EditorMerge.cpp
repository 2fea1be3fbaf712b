// The merge of contact rows into the editor's letter, and the rows dropped
// on the editor from a record browser.
#include "modules/wordproc/EditorWin.h"

#include "browser/view/BrowseView.h"
#include "browser/grid/GridBase.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/links/LinkOps.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableDoc.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/print/PrintJob.h"
#include "platform/dbengine/DbTypes.h"
#include "modules/contacts/ContactRec.h"
#include "modules/reminders/ReminderScanLock.h"
#include "modules/contacts/ContactFields.h"
#include "modules/wordproc/EditorQuestions.h"
#include "modules/wordproc/FaxService.h"
#include "modules/wordproc/MergeFields.h"
#include "modules/wordproc/RichTextPrinter.h"
#include "modules/wordproc/WordProcStrings.h"
#include "util/Clock.h"
#include "util/Directories.h"
#include "util/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <vector>

namespace {

// The record types a drop is accepted for. Type 0 is a real one, so a drop without a source view
// needs another marker, 0xFFFF in event().
constexpr std::uint16_t kContactRecordType = 0;
constexpr std::uint16_t kDocumentRecordType = 5;
constexpr std::uint16_t kFileNameField = 3;

// Starts at the grid itself and climbs the parent chain to the nearest BrowseView. A null grid, or
// one outside such a view, gives null.
BrowseView* ViewOfGrid(GridBase* grid)
{
    for (QWidget* parent = grid; parent; parent = parent->parentWidget()) {
        if (auto* view = dynamic_cast<BrowseView*>(parent))
            return view;
    }
    return nullptr;
}

} // namespace

// The name carries the time to the second, and a counter is added while the name is taken: the
// second fax within one second ends in "-1.pdf", the third in "-2.pdf". The file is not created
// here, so a caller must write it before asking for another path, or it gets the same one again.
QString NewFaxPdfPath()
{
    const QString stamp = ClockNow().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir dir(GetDataDir());
    for (int n = 0;; ++n) {
        const QString name = n ? QStringLiteral("FAX-%1-%2.pdf").arg(stamp).arg(n) : QStringLiteral("FAX-%1.pdf").arg(stamp);
        if (!dir.exists(name))
            return dir.filePath(name);
    }
}

// Asks for the recipient before any file is written, so a cancel leaves nothing behind. False also
// covers a missing fax setup, a failed PDF and a failed send.
bool EditorWin::FaxDocument()
{
    FaxService& fax = Seam<FaxService>::Get();
    if (!fax.IsConfigured()) {
        (void)WarningBox(kIdsNoFaxSoftware);
        return false;
    }
    const std::optional<FaxService::Recipient> to = fax.AskRecipient(this);
    if (!to)
        return false;
    ReminderScanLock scanLock;
    // Put back after the PDF is written, so that faxing alone neither marks the letter as changed
    // nor hides changes still to be saved.
    const bool bModified = document()->isModified();
    const QString pdf = NewFaxPdfPath();
    const bool bWritten = RichTextPrinter::WritePdf(*document(), SystemFieldValues(), pdf);
    document()->setModified(bModified);
    return bWritten && fax.Send(this, pdf, *to);
}

// Works in two passes: every row is first copied into a Letter, then the letters are faxed one by
// one or printed as a single job. An empty mergeFile merges the letter already in the editor.
bool EditorWin::Merge(const QString& mergeFile, BrowseView* view, int scope, bool bFax, bool bPromptForFax)
{
    // Loading and saving can put questions to the user, and the view may be closed meanwhile. The
    // QPointer then turns null, which is tested before the view is used.
    QPointer<BrowseView> source(view);
    if (!mergeFile.isEmpty() && !LoadFile(mergeFile, false))
        return false;
    // The link entered for each contact is built from the letter's file name, so an unnamed letter
    // has to be saved first; if that fails, the merge ends.
    if (m_fileName.isEmpty() && !Save())
        return false;
    if (!source)
        return false;
    FaxService& fax = Seam<FaxService>::Get();
    if (bFax && !fax.IsConfigured()) {
        (void)WarningBox(kIdsNoFaxSoftware);
        return false;
    }
    const LinkInfo docLink = GetMergeDocumentLinkInfo(m_fileName, bFax);
    const bool bModified = document()->isModified();
    Volume& table = source->GetVolume();
    const QList<MergeFieldDef> fields = ContactMergeFields(table);

    ReminderScanLock scanLock;
    RowCursor rows(source->Grid(), scope, false);
    if (!rows.IsStarted() || rows.CurrentRow() < 0) {
        (void)WarningBox(kIdsNoFirstRecord);
        return false;
    }
    // The rows are read first: the print's progress lets the grid paint,
    // and painting moves the table under a walk of its rows.
    struct Letter {
        QHash<QString, QString> values;
        LinkInfo contact;
        FaxService::Recipient to;   // a fax: the number found among the phones
        QString nameAtCompany;
    };
    std::vector<Letter> letters;
    const QHash<QString, QString> system = SystemFieldValues();
    // The cursor moves the table's one record, so all that a letter needs is copied out before
    // Next(). A negative row ends the walk.
    for (std::int32_t row = rows.CurrentRow(); row >= 0; row = rows.Next()) {
        Record& record = table.GetRecord();
        Letter letter{system, BuildContactLinkInfo(record), {}, {}};
        // Inserted over the system values already in the hash: where both have a field of the same
        // name, the contact's value wins.
        letter.values.insert(ContactMergeValues(fields, record));
        if (bFax) {
            letter.to = {fax.ContactFaxNumber(record), BuildContactFullName(record),
                         record.GetString(FID_CONTACT_COMPANY)};
            letter.nameAtCompany = BuildContactSummary(record);
        }
        letters.push_back(std::move(letter));
    }
    if (bFax) {
        // Each letter is a PDF of its own, handed with its number to the fax manager.
        long skipped = 0;
        for (Letter& letter : letters) {
            // The user is asked only for contacts without a number. Cancelling ends the run for
            // this and all remaining letters, while those already sent stay sent; the count is
            // cleared so that no warning follows.
            if (letter.to.number.isEmpty() && bPromptForFax) {
                const std::optional<QString> asked = fax.AskContactFaxNumber(this, letter.nameAtCompany);
                if (!asked) {
                    skipped = 0;
                    break;
                }
                letter.to.number = *asked;
            }
            // Reached with no number when prompting is off, or when the user answered with an
            // empty one. Either way the letter is passed over and the run goes on.
            if (letter.to.number.isEmpty()) {
                ++skipped;
                continue;
            }
            const QString pdf = NewFaxPdfPath();
            // The order matters: the PDF must exist before it is sent, and the contact's link is
            // made only for a letter that was sent. The first failure ends the run.
            if (!RichTextPrinter::WritePdf(*document(), letter.values, pdf) || !fax.Send(this, pdf, letter.to)
                || CreateLink(letter.contact, docLink, false) != 0) {
                skipped = 0;
                break;
            }
        }
        document()->setModified(bModified);
        // Of five contacts with two lacking a number, three are faxed and the warning then reports
        // 2.
        if (skipped > 0 && !bPromptForFax)
            (void)WarningBox(kIdsNoFaxNumbers, skipped);
        return true;
    }
    // All letters are one print job, each starting on a page of its own. A
    // contact's history records the letter only once the job has ended well.
    PrintJob job;
    if (!job.Start(this, PrintDocumentName(), Seam<EditorQuestions>::Get().PrintToPdfPath()))
        return false;
    std::vector<LinkInfo> printed;
    bool bFailed = false;
    for (const Letter& letter : letters) {
        // Each letter counts its pages from 1 again, although all of them share one print job.
        m_pageCounter = 1;
        // The last argument is false for the first letter and true once one has been printed,
        // which puts each later letter on a new page.
        if (!RichTextPrinter::Print(*document(), letter.values, job, RichTextPrintRange{}, !printed.empty())) {
            bFailed = true;
            break;
        }
        printed.push_back(letter.contact);
    }
    // The job is ended even after a failed letter. If the third of three fails but the job ends
    // well, the first two still get their history and the merge returns false.
    const bool bEnded = job.EndDoc();
    document()->setModified(bModified);
    if (!bEnded)
        return false;   // nothing was printed: no history
    for (const LinkInfo& contact : printed) {
        if (CreateLink(contact, docLink, false) != 0) {
            bFailed = true;
            break;
        }
    }
    return !bFailed && !printed.empty();
}

// Takes the two row messages of a record browser, the question during the drag and the drop
// itself; all else goes on to QTextEdit.
bool EditorWin::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgRowsDragOver || message->Message() == kMsgRowsDropped) {
            auto* block = static_cast<RowDropBlock*>(message->Pointer());
            BrowseView* source = block && block->source ? ViewOfGrid(block->source) : nullptr;
            // 0xFFFF matches neither accepted type, so a missing block or view is refused below
            // and the later code can use source without testing it again.
            const std::uint16_t type = source ? source->GetDocument().GetRecordType() : 0xFFFF;
            // Contacts may come in any number, one letter each, but the editor can open only one
            // document.
            const bool bAccept = type == kContactRecordType || (type == kDocumentRecordType && block->rowCount <= 1);
            // During the drag only the answer is given. A drop goes further only if it is
            // acceptable; otherwise it is answered with 0.
            if (message->Message() == kMsgRowsDragOver || !bAccept) {
                message->SetResult(bAccept ? 1 : 0);
                return true;
            }
            if (type == kContactRecordType) {
                // Holding Ctrl while dropping faxes the letters instead of printing them. Contacts
                // without a number are then skipped, not asked for.
                const bool bFax = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
                (void)Merge(QString(), source, RowCursor::kSelectedRows, bFax, false);
            } else {
                // The document row's File Name (field 3 of FILEMGT), read where the grid stands.
                Record& record = source->GetVolume().GetRecord();
                // A failed read gives an empty path, which is no file and so ends in the same
                // warning as a file that has gone.
                const QString path = record.Read() == kDbOk ? record.GetText(kFileNameField) : QString();
                if (QFileInfo(path).isFile())
                    (void)LoadFile(path, false);
                else
                    (void)WarningBox(kIdsUnableToLocate, qUtf8Printable(path));
            }
            message->SetResult(1);
            return true;
        }
    }
    return QTextEdit::event(event);
}
