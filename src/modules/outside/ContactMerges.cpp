/*
 * Merges a letter with the contacts of a grid scope and prints it or faxes it, or faxes one
 * finished document to all of them. ReadContacts first copies what is needed from the table, and
 * the later steps work on those copies. A mail merge gathers the filled letters in one file, while
 * a fax merge saves and sends one per contact. An entry in a contact's history is linked only
 * after the outside program has taken the document. The two public runs hold a ReminderScanLock
 * until they return.
 */
#include "modules/outside/ContactMerges.h"

#include "browser/io/RowExport.h"
#include "browser/links/LinkInfo.h"
#include "browser/links/LinkOps.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/print/PrintSetup.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/dial/DialString.h"
#include "modules/outside/ContactNumbers.h"
#include "modules/outside/OutsideRun.h"
#include "modules/outside/OutsideTexts.h"
#include "modules/reminders/ReminderScanLock.h"
#include "modules/wordproc/MergeFields.h"
#include "modules/wordproc/RichTextPrinter.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RichTextProperties.h"
#include "util/Clock.h"
#include "util/Directories.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr unsigned kIdsNotRtf = 21006;   // "Not an RTF file."

// One contact of the scope, read before anything is shown: a dialog lets
// the grid paint, and painting moves the table under a walk of its rows.
struct MergeContact {
    QHash<QString, QString> values;
    LinkInfo link;
    QString name;
    QString company;
    // Used to name the contact when its fax number is asked for; the fax command itself gets name
    // and company apart.
    QString nameAtCompany;
    QString faxNumber;                  // found among the phones, as stored
    // Belongs to faxNumber: BuildDialString needs the two together.
    std::uint16_t faxFormat = 0;
};

std::vector<MergeContact> ReadContacts(TableGrid& grid, Volume& contacts, int scope)
{
    std::vector<MergeContact> out;
    // A volume that is no contact table gives an empty list, which both callers treat as nothing
    // to do.
    auto* table = dynamic_cast<ContactVol*>(&contacts);
    if (!table)
        return out;
    const QList<MergeFieldDef> fields = ContactMergeFields(contacts);
    RowCursor rows(grid, scope, false);
    if (!rows.IsStarted())
        return out;
    for (std::int32_t row = rows.CurrentRow(); row >= 0; row = rows.Next()) {
        ContactRec contact(*table);
        // The continue still runs rows.Next, so one unreadable row is left out and the walk goes
        // on.
        if (contact.Read() != kDbOk)
            continue;
        MergeContact c;
        c.values = ContactMergeValues(fields, contact);
        c.link = BuildContactLinkInfo(contact);
        c.name = contact.GetName();
        c.company = contact.GetString(FID_CONTACT_COMPANY);
        c.nameAtCompany = contact.GetNameAtCompany();
        c.faxNumber = FindContactFaxNumber(contact, &c.faxFormat);
        out.push_back(std::move(c));
    }
    return out;
}

std::unique_ptr<QTextDocument> LoadMergeDocument(QWidget* parent, const QString& path)
{
    auto doc = std::make_unique<QTextDocument>();
    const RichText::FileStatus status = RichText::LoadRtfFile(path, *doc);
    // A damaged file is accepted with whatever could be read from it. Of the other results NotRtf
    // has its own message, and the rest are reported as a document that cannot be located.
    if (status != RichText::FileStatus::Ok && status != RichText::FileStatus::Damaged) {
        (void)WndMsgBox(parent, MB_OK | MB_ICONEXCLAMATION, 0,
                        status == RichText::FileStatus::NotRtf ? kIdsNotRtf : kIdsUnableToLocateDoc, qUtf8Printable(path));
        return nullptr;
    }
    return doc;
}

// The letter of one contact: the fields' values in, no field left behind.
std::unique_ptr<QTextDocument> FilledLetter(const QTextDocument& doc, const QHash<QString, QString>& values)
{
    // Filled in a clone, because the same loaded document serves every contact and must keep its
    // fields for the next one.
    std::unique_ptr<QTextDocument> copy(doc.clone());
    RichTextPrinter::FillFields(*copy, values);
    // The values stay as text: a run keeps its format without the field's marks.
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // FillFields has put the values in by now; what is looked for here are the runs that
            // still carry a field's mark.
            if (!fragment.charFormat().hasProperty(RichText::kMergeFieldName))
                continue;
            QTextCursor run(copy.get());
            run.setPosition(fragment.position());
            run.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat format = fragment.charFormat();
            format.clearProperty(RichText::kMergeFieldName);
            format.clearProperty(RichText::kMergeFieldId);
            // The whole format is set anew, since merging a format can add or change properties
            // but not take one away.
            run.setCharFormat(format);
        }
    }
    return copy;
}

// A new file name in the data directory that nothing else uses.
QString NewDataFile(const QString& base, const QString& suffix)
{
    const QString stamp = ClockNow().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir dir(GetDataDir());
    // The stamp goes down to seconds only, so several faxes can share one. The first gets "FAX-",
    // the stamp and ".rtf", the next the same with "-1" before the suffix, then "-2".
    for (int n = 0;; ++n) {
        // All four texts go into one arg call, so a "%1" inside one of them would not be replaced
        // in turn.
        const QString name = QStringLiteral("%1-%2%3.%4").arg(base, stamp, n ? QStringLiteral("-%1").arg(n) : QString(), suffix);
        // Nothing reserves the name, so a letter has to be saved before the next name is asked
        // for; otherwise both would get the same one.
        if (!dir.exists(name))
            return dir.filePath(name);
    }
}

bool SaveLetter(QWidget* parent, const QTextDocument& doc, const QString& path)
{
    if (RichText::SaveRtfFile(path, doc) != RichText::FileStatus::Ok) {
        (void)WndMsgBox(parent, MB_OK | MB_ICONEXCLAMATION, 0, kIdsMergeWriteFailed, qUtf8Printable(path));
        return false;
    }
    return true;
}

bool RichTextToPdf(const QTextDocument& doc, const QString& pdf) { return RichTextPrinter::WritePdf(doc, {}, pdf); }

// The faxes' history: each contact's entry names its own document.
bool AddHistory(const LinkInfo& contact, const QString& document, bool bFax)
{
    // CreateLink answers 0 on success, which becomes true here.
    return CreateLink(contact, GetMergeDocumentLinkInfo(document, bFax), false) == 0;
}

bool RunMailMerge(QWidget* parent, TableGrid& grid, const std::vector<MergeContact>& contacts,
                  const WPInfo& wordProcessor, const QTextDocument& doc)
{
    QTextDocument merged;
    QTextCursor out(&merged);
    bool bFirst = true;
    for (const MergeContact& contact : contacts) {
        const std::unique_ptr<QTextDocument> letter = FilledLetter(doc, contact.values);
        // The break belongs to the block that starts a letter, so three letters get two breaks and
        // the first begins without an empty page.
        if (!bFirst) {
            QTextBlockFormat pageBreak;
            pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            out.insertBlock(pageBreak);
        }
        // The fragment holds a copy of the content, so the letter may be freed at the end of this
        // round.
        out.insertFragment(QTextDocumentFragment(letter.get()));
        bFirst = false;
    }
    const QString path = NewDataFile(QStringLiteral("MERGE"), QStringLiteral("rtf"));
    if (!SaveLetter(parent, merged, path))
        return false;
    // An empty list means there is no print command for this word processor; the merged file is
    // then opened in it instead of printed.
    const QStringList print = GetWPPrintCommandLine(wordProcessor, path, GetDefaultPrinterName());
    const bool bHanded = print.isEmpty() ? StartOutsideProgram(parent, GetWPCommandLine(wordProcessor, path))
                                         : RunOutsideProgram(parent, print, kOutsideRunTimeoutMs);
    if (!bHanded)
        return false;
    (void)grid;
    // The links follow the hand-over, so a merge that could not be started leaves no history. All
    // of them name the one merged file. The first that fails ends the loop, and those made before
    // it stay.
    for (const MergeContact& contact : contacts)
        if (!AddHistory(contact.link, path, false))
            return false;
    return true;
}

// The fax number of the contact, asked for when allowed; none ends the
// merge (the user cancelled it), an empty text counts the contact.
std::optional<QString> FaxNumberOf(QWidget* parent, const MergeContact& contact, bool bAsk)
{
    // Copies, because the question may fill in both while the contact itself stays as it was read.
    std::uint16_t format = contact.faxFormat;
    QString number = contact.faxNumber;
    // The cases differ in their result: a stored number is used without a question, a cancelled
    // question gives nullopt, and no number without permission to ask falls through as an empty
    // text.
    if (number.isEmpty() && bAsk && !AskFaxNumber(parent, contact.nameAtCompany, number, format))
        return std::nullopt;
    // An empty number is returned as it is, since BuildDialString might put something around it
    // and hide that there is none.
    return number.isEmpty() ? number : BuildDialString(number, format);
}

bool SendFax(QWidget* parent, const QString& pdf, const QString& number, const MergeContact& contact)
{
    // The number arrives as the finished dial string from FaxNumberOf, so it must not be formatted
    // again.
    return RunOutsideProgram(parent, GetFaxCommandLine(pdf, number, contact.name, contact.company), kOutsideRunTimeoutMs);
}

void TellWithoutFax(QWidget* parent, long count, bool bAsked)
{
    // When the user was asked, an empty number was their own answer and needs no message. The
    // count is told only when contacts were passed over silently.
    if (count != 0 && !bAsked)
        (void)WndMsgBox(parent, MB_OK | MB_ICONEXCLAMATION, 0, kIdsContactsWithoutFax, count);
}

bool RunFaxMerge(QWidget* parent, const std::vector<MergeContact>& contacts, const QTextDocument& doc, bool bAsk)
{
    long withoutFax = 0;
    for (const MergeContact& contact : contacts) {
        const std::optional<QString> number = FaxNumberOf(parent, contact, bAsk);
        // A cancelled question ends the loop but not as a failure: the faxes already sent keep
        // their history and the result is true.
        if (!number)
            break;
        if (number->isEmpty()) {
            ++withoutFax;
            continue;
        }
        // Made only once a number is known, so passed-over contacts cost no letter and leave no
        // files.
        const std::unique_ptr<QTextDocument> letter = FilledLetter(doc, contact.values);
        const QString rtf = NewDataFile(QStringLiteral("FAX"), QStringLiteral("rtf"));
        // Same directory and base name as the letter. completeBaseName cuts just the last suffix,
        // so the PDF also keeps the number that made the name unique.
        const QString pdf = QFileInfo(rtf).path() + QLatin1Char('/') + QFileInfo(rtf).completeBaseName() + QStringLiteral(".pdf");
        // Both files come from the same filled letter: the PDF is what gets faxed, the RTF is what
        // the history names.
        if (!SaveLetter(parent, *letter, rtf) || !RichTextToPdf(*letter, pdf)) {
            return false;
        }
        // The history is written only if the fax was accepted. A failure of either ends the merge
        // at this contact, and the later ones get nothing.
        if (!SendFax(parent, pdf, *number, contact) || !AddHistory(contact.link, rtf, true))
            return false;
    }
    TellWithoutFax(parent, withoutFax, bAsk);
    return true;
}

}  // namespace

QString GetMergeDataFileName() { return QDir(GetDataDir()).filePath(QStringLiteral("CONTACT.TXT")); }

bool WriteMergeDataFile(TableGrid& grid, int scope)
{
    ExportOptions options;
    options.scope = scope;
    options.bFieldDescription = true;
    options.bAllFields = true;
    return ExportRows(grid, GetMergeDataFileName(), options);
}

bool RunWordProcessorMerge(QWidget* parent, TableGrid& grid, Volume& contacts, const WPInfo& wordProcessor, bool bFax,
                           bool bAskForFax, const QString& document, int scope)
{
    ReminderScanLock scanLock;
    // Checked before the document is loaded, so without a fax manager nothing is read or written.
    if (bFax && !HasFaxManager()) {
        (void)WndMsgBox(parent, MB_OK | MB_ICONEXCLAMATION, 0, kIdsNoFaxManager);
        return false;
    }
    // Loaded before the export, so a document that cannot be used leaves the data file untouched.
    const std::unique_ptr<QTextDocument> doc = LoadMergeDocument(parent, document);
    if (!doc)
        return false;
    if (!bFax && !WriteMergeDataFile(grid, scope))
        return false;   // the export has told why; no letters without their data
    // Everything is read at this point, before the fax questions and outside programs of the
    // merges below.
    const std::vector<MergeContact> rows = ReadContacts(grid, contacts, scope);
    if (rows.empty())
        return false;
    return bFax ? RunFaxMerge(parent, rows, *doc, bAskForFax) : RunMailMerge(parent, grid, rows, wordProcessor, *doc);
}

QString DocumentAsPdf(QWidget* parent, const QString& document, const QString& dir)
{
    // There are three ways to the PDF. A document that is one already is used where it lies, an
    // RTF is rendered here, and anything else is converted by the word processor's program. An
    // empty result means failure.
    const QFileInfo info(document);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return info.absoluteFilePath();
    // Must match the name the converter picks itself, as it is told only the directory:
    // "report.v2.doc" becomes "report.v2.pdf".
    const QString pdf = QDir(dir).filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    if (suffix == QLatin1String("rtf")) {
        const std::unique_ptr<QTextDocument> doc = LoadMergeDocument(parent, document);
        if (!doc || !RichTextToPdf(*doc, pdf)) {
            return {};
        }
        return pdf;
    }
    const WPInfo writer = GetWPInfo(0);
    // Only the program is kept from the word processor's command line; its other arguments are for
    // opening a document and would get in the way of the conversion.
    QStringList convert = GetWPCommandLine(writer).mid(0, 1);
    convert << QStringLiteral("--headless") << QStringLiteral("--convert-to") << QStringLiteral("pdf")
            << QStringLiteral("--outdir") << dir << info.absoluteFilePath();
    // A run that ends well may still have written nothing, so the file itself is checked too.
    if (!RunOutsideProgram(parent, convert, kOutsideRunTimeoutMs) || !QFileInfo::exists(pdf))
        return {};
    return pdf;
}

bool BroadcastFaxDocument(QWidget* parent, TableGrid& grid, Volume& contacts, int scope, const QString& document,
                          bool bAskForFax)
{
    ReminderScanLock scanLock;
    if (!HasFaxManager()) {
        (void)WndMsgBox(parent, MB_OK | MB_ICONEXCLAMATION, 0, kIdsNoFaxManager);
        return false;
    }
    const std::vector<MergeContact> rows = ReadContacts(grid, contacts, scope);
    // Converted once for all contacts, and only if there is at least one to send it to.
    const QString pdf = rows.empty() ? QString() : DocumentAsPdf(parent, document, GetDataDir());
    if (pdf.isEmpty())
        return false;
    // Names the original document and not the PDF made from it, so every contact's history leads
    // to the file the user chose.
    const LinkInfo docLink = GetMergeDocumentLinkInfo(document, true);
    long withoutFax = 0;
    for (const MergeContact& contact : rows) {
        const std::optional<QString> number = FaxNumberOf(parent, contact, bAskForFax);
        // As in the fax merge, cancelling stops the remaining contacts and keeps what was sent.
        if (!number)
            break;
        if (number->isEmpty()) {
            ++withoutFax;
            continue;
        }
        if (!SendFax(parent, pdf, *number, contact))
            break;
        // Linked contact by contact right after each fax, so the history of those already served
        // stands even if a later one fails.
        if (CreateLink(contact.link, docLink, false) != 0)
            return false;
    }
    TellWithoutFax(parent, withoutFax, bAskForFax);
    return true;
}
