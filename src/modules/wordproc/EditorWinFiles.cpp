// The editor's file and print commands: new, open, save, save as, insert and
// append a file, the recent files, printing with and without the Print
// dialog, print preview, page setup, and the document information with its
// entry in the Document Manager.
#include "modules/wordproc/EditorWin.h"

#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/print/PageSetupDlg.h"
#include "framework/print/PrintJob.h"
#include "modules/wordproc/DocumentLog.h"
#include "modules/wordproc/EditorQuestions.h"
#include "modules/wordproc/RichTextPrinter.h"
#include "modules/wordproc/WordProcStrings.h"
#include "modules/wordproc/WordProcessorSettings.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RichTextProperties.h"
#include "util/AppIdentity.h"
#include "util/Date.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/ResString.h"
#include "util/Time.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>

#include <memory>

namespace {

constexpr int kDateLength = 10;   // "YYYY-MM-DD"

QString FormatPrintDate()
{
    const Date today;
    return QStringLiteral("%1 %2, %3").arg(Date::MonthName(today.GetMonth(), true)).arg(today.GetDay()).arg(today.GetYear());
}

} // namespace

// The status is a RichText::FileStatus passed as an int. Ok shows nothing, so callers may pass on
// a result without testing it first. A damaged file gets the same message as an unreadable one.
void EditorWin::ReportFileStatus(int status, const QString& path)
{
    switch (static_cast<RichText::FileStatus>(status)) {
    case RichText::FileStatus::Ok: break;
    case RichText::FileStatus::Damaged:
    case RichText::FileStatus::CannotRead: (void)WarningBox(kIdsReadError); break;
    case RichText::FileStatus::NotRtf: (void)WarningBox(kIdsNotRtf); break;
    case RichText::FileStatus::HedFormat:
        (void)WarningBox(kIdsHedFile, qUtf8Printable(QFileInfo(path).fileName()));
        break;
    case RichText::FileStatus::CannotWrite: (void)WarningBox(kIdsWriteError); break;
    }
}

// True means that the caller may discard the document. Answering No leaves the modified flag set,
// and a save that fails or is cancelled counts as false, so the caller stops and the text is kept.
bool EditorWin::AskSaveChanges()
{
    if (!document()->isModified())
        return true;
    const int answer = ShowMessageBox(MB_YESNOCANCEL | MB_ICONEXCLAMATION, AppIdentity::Title(),
                                      FormatResString(kIdsSaveChanges, qUtf8Printable(ShownFileName())));
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        return Save();
    return true;
}

// Replaces the window's document by the file's. False means that the user cancelled or the file
// was refused; a damaged file still counts as loaded, and the outcome of printing does not affect
// the result.
bool EditorWin::LoadFile(const QString& path, bool bPrint)
{
    if (!AskSaveChanges())
        return false;
    // Read into a document of its own: a file refused keeps the window's document.
    auto read = std::make_unique<QTextDocument>();
    read->setDefaultFont(document()->defaultFont());
    const RichText::FileStatus status = RichText::LoadRtfFile(path, *read);
    if (status != RichText::FileStatus::Ok && status != RichText::FileStatus::Damaged) {
        ReportFileStatus(static_cast<int>(status), path);
        return false;
    }
    if (status == RichText::FileStatus::Damaged)
        ReportFileStatus(static_cast<int>(status), path);   // what could be read is shown
    // The editor deletes the document it made or owned before.
    QPointer<QTextDocument> old = document();
    old->disconnect(this);
    // The window becomes the parent before the unique_ptr lets go, so the document has an owner
    // throughout.
    read->setParent(this);
    setDocument(read.release());
    if (old && old->parent() == this)
        delete old.data();
    ConnectDocument();
    const RichText::PageLayout page = RichText::GetPageLayout(*document());
    // The text wraps at the printable width. Paper 12240 twips wide with margins of 1440 on both
    // sides leaves 9360 twips, or 6.5 inches.
    setLineWrapColumnOrWidth(static_cast<int>(
        RichText::TwipsToPixels(page.paperWidth - page.marginLeft - page.marginRight)));
    m_fileName = QFileInfo(path).absoluteFilePath();
    LoadHeaderFooterAreas();
    // Cleared after the header and footer areas are filled, so that nothing done while loading
    // leaves the new document marked as changed.
    document()->setModified(false);
    SetFileName(true);
    // -1 matches no block, so what was shown for a block of the old document is not taken as still
    // current.
    m_shownBlock = -1;
    UpdateCaretState();
    if (bPrint)
        (void)Print(false);
    return true;
}

void EditorWin::New()
{
    if (!AskSaveChanges())
        return;
    // The document object stays the same here, unlike in LoadFile(). Its page layout, summary,
    // headers and footers are therefore put back to their defaults one by one.
    clear();
    RichText::SetPageLayout(*document(), RichText::PageLayout{});
    RichText::SetSummary(*document(), RichText::Summary{});
    RichText::SetHeaderFooterGroups(*document(), {});
    RichText::ClearEditedHeadersFooters(*document());
    LoadHeaderFooterAreas();
    m_fileName.clear();
    document()->setModified(false);
    if (parentWidget())
        PostWinMessage(parentWidget(), kMsgFileNameChanged, 0);
}

void EditorWin::Open()
{
    if (!AskSaveChanges())
        return;
    const std::optional<QString> path = Seam<EditorQuestions>::Get().AskFile(EditorQuestions::FileUse::Open, this);
    if (!path)
        return;
    // Answering No leaves the flag set, and LoadFile() would then ask the same question a second
    // time.
    document()->setModified(false);   // the question has been answered
    (void)LoadFile(*path, false);
}

// Writes the file and reports a failure, but touches neither the file name nor the modified flag.
// Save() and SaveAs() change those after it has succeeded.
bool EditorWin::SaveTo(const QString& path)
{
    const RichText::FileStatus status = RichText::SaveRtfFile(path, *document());
    if (status != RichText::FileStatus::Ok) {
        ReportFileStatus(static_cast<int>(status), path);
        return false;
    }
    return true;
}

// Writes to the known path, or asks for one if the document is untitled. False covers both a
// cancelled question and a failed write, and AskSaveChanges() relies on that to stop its caller.
bool EditorWin::Save()
{
    bool bNewlyNamed = false;
    QString path = m_fileName;
    if (path.isEmpty()) {
        const std::optional<QString> chosen =
            Seam<EditorQuestions>::Get().AskFile(EditorQuestions::FileUse::SaveAs, this);
        if (!chosen)
            return false;
        path = QFileInfo(*chosen).absoluteFilePath();
        bNewlyNamed = true;
    }
    // The names change only once the file is written: a failed first save
    // leaves the document untitled and modified.
    if (!SaveTo(path))
        return false;
    if (bNewlyNamed) {
        // The name must be set before ShowDocumentInfo(), which can lead to
        // AddDocumentToManager(); that calls Save() again for as long as the name is empty.
        m_fileName = path;
        SetFileName(true);
        if (GetAddDocumentInfo())
            (void)ShowDocumentInfo();
    }
    document()->setModified(false);
    return true;
}

bool EditorWin::SaveAs()
{
    const std::optional<QString> chosen = Seam<EditorQuestions>::Get().AskFile(EditorQuestions::FileUse::SaveAs, this);
    if (!chosen)
        return false;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    if (!SaveTo(path))
        return false;   // the window keeps its old name and stays modified
    m_fileName = path;
    SetFileName(true);
    if (GetAddDocumentInfo())
        (void)ShowDocumentInfo();
    document()->setModified(false);
    return true;
}

void EditorWin::InsertFile(bool bAppend)
{
    const std::optional<QString> path = Seam<EditorQuestions>::Get().AskFile(
        bAppend ? EditorQuestions::FileUse::AppendFile : EditorQuestions::FileUse::InsertFile, this);
    if (!path)
        return;
    QTextCursor cursor = textCursor();
    // Only this copy of the cursor moves for now; the window's caret follows once the insertion is
    // done.
    if (bAppend)
        cursor.movePosition(QTextCursor::End);
    const QString suffix = QFileInfo(*path).suffix();
    RichText::FileStatus status;
    // The edit block makes the whole insertion one undo step. It is closed before any message box
    // appears.
    cursor.beginEditBlock();
    // The suffix decides how the file is read, in either case of letters, so "LETTER.RTF" is read
    // as RTF. A HED file is refused without being opened, and anything else is taken as plain
    // text.
    if (suffix.compare(u"rtf", Qt::CaseInsensitive) == 0)
        status = RichText::InsertRtfFile(*path, cursor);
    else if (RichText::IsHedPath(*path))
        status = RichText::FileStatus::HedFormat;
    else
        status = RichText::InsertTextFile(*path, cursor);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ReportFileStatus(static_cast<int>(status), *path);
}

// The index counts from 0 to kRecentFileCount - 1. An index outside that range or an empty entry
// is ignored without a message.
void EditorWin::OpenRecentFile(int index)
{
    WinApp* app = WinApp::TheApp();
    if (!app || index < 0 || index >= WinApp::kRecentFileCount)
        return;
    QString path = app->GetRecentFile(index);
    if (path.isEmpty())
        return;
    // A bare name: the current directory, then the documents directory.
    if (!path.contains(u'/')) {
        if (!QFileInfo::exists(path))
            path = QDir(GetDocsDir()).filePath(path);
    }
    // isFile() also turns down a directory of that name, which an exists() test would let through.
    if (QFileInfo(path).isFile())
        (void)LoadFile(path, false);
    else
        (void)WarningBox(kIdsUnableToLocate, qUtf8Printable(path));
}

QString EditorWin::PrintDocumentName() const
{
    return m_fileName.isEmpty() ? LoadResString(kIdsUntitled) : QFileInfo(m_fileName).fileName();
}

// The date and time are taken once per call, so all pages of one print or preview carry the same
// values, even if the clock moves on meanwhile.
QHash<QString, QString> EditorWin::SystemFieldValues() const
{
    QHash<QString, QString> values;
    values.insert(QStringLiteral("Print Date"), FormatPrintDate());
    values.insert(QStringLiteral("Print Time"), Time().Format(false));
    return values;
}

bool EditorWin::Print(bool bDialog) { return PrintWithValues(SystemFieldValues(), bDialog); }

// Print() passes the system fields here, while other callers can bring their own values. Without
// the dialog the range keeps its defaults. True needs both the pages and the end of the job to
// succeed.
bool EditorWin::PrintWithValues(const QHash<QString, QString>& values, bool bDialog)
{
    // Printing works on the live document, so its modified flag is remembered and put back
    // afterwards: printing is not an edit.
    const bool bModified = document()->isModified();
    RichTextPrintRange range;
    if (bDialog) {
        const std::optional<EditorQuestions::PrintRange> asked = Seam<EditorQuestions>::Get().AskPrintRange(this);
        if (!asked)
            return false;
        range = {asked->firstPage, asked->lastPage, asked->copies};
    }
    PrintJob job;
    if (!job.Start(this, PrintDocumentName(), Seam<EditorQuestions>::Get().PrintToPdfPath()))
        return false;
    m_pageCounter = range.firstPage;
    const bool bPrinted = RichTextPrinter::Print(*document(), values, job, range, false);
    // Kept apart from the return expression, where a failed print would skip EndDoc() and leave
    // the started job open.
    const bool bEnded = job.EndDoc();
    document()->setModified(bModified);
    return bPrinted && bEnded;
}

void EditorWin::TogglePreview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    const QHash<QString, QString> values = SystemFieldValues();
    // The dialog asks for painting again whenever its settings change, so each call paints the
    // whole document anew. Capturing by reference works because exec() returns only after the
    // dialog has closed, while the locals still exist.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
        QPainter painter(target);
        // A new page is begun only when asked for, and a failing newPage() is passed back to
        // PaintPages() as false.
        RichTextPrinter::PaintPages(*document(), values, painter, RichTextPrintRange{},
                                    [target](int, bool bNewPage) { return !bNewPage || target->newPage(); });
    });
    m_preview = true;
    preview.exec();
    m_preview = false;
}

void EditorWin::PageSetup()
{
    RichText::PageLayout page = RichText::GetPageLayout(*document());
    // An inch has 1440 twips, so 14.4 twips make a hundredth of an inch: 1440 becomes 100. Adding
    // 0.5 before the cast rounds to the nearest step, so 1000 twips, or 69.4 hundredths, show as
    // 69.
    const auto hundredths = [](int twips) { return static_cast<int>(twips / 14.4 + 0.5); };
    PageSetupDlg dlg(this, hundredths(page.marginLeft), hundredths(page.marginTop), hundredths(page.marginRight),
                     hundredths(page.marginBottom));
    if (!dlg.Execute())
        return;
    // The way back, again rounded: 75 hundredths become 1080 twips.
    const auto twips = [](int value) { return static_cast<int>(value * 14.4 + 0.5); };
    page.marginLeft = twips(dlg.m_left);
    page.marginTop = twips(dlg.m_top);
    page.marginRight = twips(dlg.m_right);
    page.marginBottom = twips(dlg.m_bottom);
    RichText::SetPageLayout(*document(), page);
    setLineWrapColumnOrWidth(static_cast<int>(
        RichText::TwipsToPixels(page.paperWidth - page.marginLeft - page.marginRight)));
    document()->setModified(true);
    m_shownBlock = -1;   // the ruler shows the new width
    UpdateCaretState();
}

// Asks for the summary and stores it in the document, which counts as a change. False means that
// the user cancelled and the old summary stands.
bool EditorWin::ShowDocumentInfo()
{
    const std::optional<RichText::Summary> summary =
        Seam<EditorQuestions>::Get().AskDocumentInfo(RichText::GetSummary(*document()), this);
    if (!summary)
        return false;
    RichText::SetSummary(*document(), *summary);
    document()->setModified(true);
    if (GetAddDocumentInfo())
        AddDocumentToManager();
    return true;
}

void EditorWin::AddDocumentToManager()
{
    // An entry needs a path, so an untitled document is saved first. If that is cancelled or
    // fails, nothing is added.
    if (m_fileName.isEmpty() && !Save())
        return;
    // Read after Save(), which may itself have shown the document information and changed the
    // summary.
    const RichText::Summary summary = RichText::GetSummary(*document());
    DocumentLogEntry entry;
    entry.path = m_fileName;
    entry.description = summary.title;
    if (!GetAddTitleOnly()) {
        // A missing creation date leaves the entry's date unset. A valid one such as "2024-03-05
        // 14:30" is cut to its first ten characters, "2024-03-05", and parsed from those.
        if (summary.created.isValid()) {
            // The creation date as text, cut to "YYYY-MM-DD" before it is read.
            const QString text = summary.created.toString(QStringLiteral("yyyy-MM-dd hh:mm")).left(kDateLength);
            entry.userDate = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        }
        entry.userText = summary.subject;
        entry.userList1 = summary.keywords;
        entry.userList2 = summary.author;
        entry.notes = summary.comment;
    }
    (void)Seam<DocumentLog>::Get().AddOrUpdate(entry);
}
