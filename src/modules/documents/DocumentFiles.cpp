/*
 * Opens, prints or mails document files with the help of other programs. OpenOrPrintDocument
 * checks the file and offers RTF to the registered handler first; opening then goes to the default
 * application, and printing to lp, either directly or by way of a PDF made by an office program.
 * The checks and program runs show their own message before they return false, so a caller need
 * not report again. SelectedDocumentFiles gathers paths from a grid, and OpenDocuments and
 * SendDocuments each take such a list.
 */
#include "modules/documents/DocumentFiles.h"

#include "browser/grid/GridBase.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "framework/base/WaitCursor.h"
#include "framework/comms/MailSession.h"
#include "framework/print/PrintSetup.h"
#include "modules/documents/FileMgtFields.h"
#include "modules/documents/FileMgtStrings.h"
#include "platform/shell/DesktopExec.h"
#include "platform/shell/Shell.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Used when no rich text handler is registered. The empty answer means "not handled", which
// differs from false: the RTF file then takes the same way as other types.
class NoRichText final : public RichTextDocuments {
public:
    std::optional<bool> OpenRichText(const QString&, bool) override { return std::nullopt; }
};

// The types the printing system's own filters print.
constexpr std::array<std::string_view, 9> kPrintedAsIs = {
    "application/pdf", "application/postscript", "text/plain", "image/png", "image/jpeg",
    "image/gif", "image/tiff", "image/x-portable-anymap", "image/bmp",
};

// Programs with a headless conversion to PDF (--convert-to pdf).
constexpr std::array<std::string_view, 8> kConverters = {
    "libreoffice", "soffice", "lowriter", "localc", "loimpress", "lodraw", "ooffice", "oowriter",
};

QString Verb(bool bPrint) { return LoadResString(bPrint ? kIdsVerbPrint : kIdsVerbOpen); }

// A program run for a document: started and, when it ended in the time, with
// status 0. Failures are shown with the program and the document.
bool RunForDocument(const QStringList& argv, const QString& document, bool bPrint, int timeoutMs)
{
    const QString program = TheShell().FindProgram(argv.first());
    if (program.isEmpty()) {
        WarningBox(kIdsProgramNotStarted, qUtf8Printable(argv.first()), qUtf8Printable(Verb(bPrint)),
                   qUtf8Printable(document));
        return false;
    }
    // The path found replaces the bare name at the front of the arguments; the rest are passed on
    // unchanged.
    const ProgramResult result = TheShell().RunProgram(QStringList(program) + argv.mid(1), QByteArray(), timeoutMs);
    if (!result.started) {
        WarningBox(kIdsProgramNotStarted, qUtf8Printable(program), qUtf8Printable(Verb(bPrint)),
                   qUtf8Printable(document));
        return false;
    }
    // A program still running at the time limit counts as success, since a viewer stays open while
    // the user reads. A conversion that runs out of time also passes here, and PrintDocument then
    // looks for its PDF.
    if (result.finished && result.exitCode != 0) {
        WarningBox(kIdsProgramFailed, qUtf8Printable(program), qUtf8Printable(Verb(bPrint)),
                   qUtf8Printable(document), result.exitCode);
        return false;
    }
    return true;
}

// A type without a default application and one whose Exec line yields no arguments end in the same
// message.
bool OpenThroughDesktop(const QString& path)
{
    const std::optional<DesktopApp> app = TheShell().DefaultApplication(TheShell().MimeTypeOf(path));
    const std::optional<QStringList> argv =
        app ? DesktopExecArguments(app->exec, path, app->name, app->path) : std::nullopt;
    if (!argv) {
        WarningBox(kIdsNoAssociation, qUtf8Printable(path));
        return false;
    }
    return RunForDocument(*argv, path, false, kDocumentStartWatchMs);
}

// The file is what gets printed; the document only names the job and the messages. They differ
// after a conversion, when letter.pdf from the temporary directory prints under the title
// letter.odt.
bool PrintThroughCups(const QString& file, const QString& document, const QString& queue)
{
    const QString lp = TheShell().FindProgram(QStringLiteral("lp"));
    if (lp.isEmpty()) {
        WarningBox(kIdsProgramNotStarted, "lp", qUtf8Printable(Verb(true)), qUtf8Printable(document));
        return false;
    }
    // "--" ends the options: the file is never read as one.
    const QStringList argv = {lp, QStringLiteral("-d"), queue, QStringLiteral("-t"), QFileInfo(document).fileName(),
                              QStringLiteral("--"), file};
    const ProgramResult result = TheShell().RunProgram(argv, QByteArray(), kPrintTimeoutMs);
    if (!result.started) {
        WarningBox(kIdsProgramNotStarted, qUtf8Printable(lp), qUtf8Printable(Verb(true)), qUtf8Printable(document));
        return false;
    }
    // Stricter than RunForDocument: lp hands the job over and ends, so one still running at the
    // limit is a failure.
    if (!result.finished || result.exitCode != 0) {
        WarningBox(kIdsPrintRefused, qUtf8Printable(document), qUtf8Printable(queue), result.exitCode);
        return false;
    }
    return true;
}

// The printer is settled first, so no conversion is run when there is nothing to print on.
bool PrintDocument(const QString& path)
{
    const JobPrinter job = ChooseJobPrinter();
    if (job.kind == JobPrinter::Kind::Missing) {
        WarningBox(kIdsPrinterMissing, qUtf8Printable(job.printer.name), qUtf8Printable(path));
        return false;
    }
    if (job.kind != JobPrinter::Kind::Printer) {
        WarningBox(kIdsNoPrinter, qUtf8Printable(path));
        return false;
    }
    const QString mimeType = TheShell().MimeTypeOf(path);
    if (IsPrintedAsIs(mimeType))
        return PrintThroughCups(path, path, job.printer.name);
    const std::optional<DesktopApp> app = TheShell().DefaultApplication(mimeType);
    // The directory is deleted with its contents when this function returns, so the PDF must be
    // handed over before then. PrintThroughCups does that by waiting for lp.
    QTemporaryDir outDir;
    const std::optional<QStringList> convert =
        app && outDir.isValid() ? PdfConversionArgs(app->exec, path, outDir.path()) : std::nullopt;
    if (!convert) {
        WarningBox(kIdsCannotPrintKind, qUtf8Printable(path));
        return false;
    }
    if (!RunForDocument(*convert, path, true, kConversionTimeoutMs))
        return false;
    // The converter names its output after the input with the last suffix replaced: report.v2.odt
    // becomes report.v2.pdf, hence completeBaseName, where baseName would give only "report".
    const QString pdf = QDir(outDir.path()).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".pdf"));
    // Success from RunForDocument does not prove that a PDF was written.
    if (!QFileInfo(pdf).isFile()) {
        WarningBox(kIdsConversionFailed, qUtf8Printable(path));
        return false;
    }
    return PrintThroughCups(pdf, path, job.printer.name);
}

}  // namespace

template <>
RichTextDocuments& Seam<RichTextDocuments>::Default()
{
    static NoRichText none;
    return none;
}

// An exact match in the list is tried first, then the type's ancestry: text/x-csrc descends from
// text/plain and passes. A type name the MIME database does not know is invalid and answers false.
bool IsPrintedAsIs(const QString& mimeType)
{
    const auto listed = [](const QString& type) {
        return std::any_of(kPrintedAsIs.begin(), kPrintedAsIs.end(),
                           [&type](std::string_view t) { return type == QLatin1String(t.data(), qsizetype(t.size())); });
    };
    if (listed(mimeType))
        return true;
    // Source code, logs and the like are text to the printing system; marked-up
    // text (HTML, XML) is another program's to lay out.
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    return type.isValid() && type.inherits(QStringLiteral("text/plain")) && !type.inherits(QStringLiteral("text/html"))
           && !type.inherits(QStringLiteral("application/xml"));
}

// Only the program is taken from the Exec line; its own arguments are dropped for the conversion
// options. It is matched by file name, so /usr/bin/soffice counts as soffice. Any other program
// gives no arguments, and the caller reports that this kind cannot be printed.
std::optional<QStringList> PdfConversionArgs(const QString& exec, const QString& file, const QString& outDir)
{
    // The file and names can be empty, as only the first argument is used.
    const std::optional<QStringList> argv = DesktopExecArguments(exec, QString(), QString(), QString());
    if (!argv)
        return std::nullopt;
    const QString program = argv->first();
    const QString name = QFileInfo(program).fileName();
    if (std::none_of(kConverters.begin(), kConverters.end(), [&name](std::string_view c) {
            return name == QLatin1String(c.data(), qsizetype(c.size()));
        }))
        return std::nullopt;
    // A profile of its own, so that a running office program neither takes the
    // conversion over nor is disturbed by it.
    const QString profile = QUrl::fromLocalFile(QDir(outDir).filePath(QStringLiteral("profile"))).toString();
    return QStringList{program,
                       QStringLiteral("-env:UserInstallation=") + profile,
                       QStringLiteral("--headless"),
                       QStringLiteral("--convert-to"),
                       QStringLiteral("pdf"),
                       QStringLiteral("--outdir"),
                       outDir,
                       file};
}

// Existence is checked first, then RTF is offered to its handler, and only then does the suffix
// matter.
bool OpenOrPrintDocument(const QString& path, bool bPrint)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        WarningBox(kIdsLocateDocument, qUtf8Printable(path));
        return false;
    }
    // The programs get the whole path: never one that reads as an option.
    const QString file = info.absoluteFilePath();
    // The case is ignored, so LETTER.RTF goes this way too. An answer of true or false is final;
    // an empty one falls through to the code below.
    if (info.suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
        if (const std::optional<bool> done = Seam<RichTextDocuments>::Get().OpenRichText(file, bPrint))
            return *done;
    if (info.suffix().isEmpty()) {
        WarningBox(kIdsDocumentNeedsExtension);
        return false;
    }
    WaitCursor wait;
    return bPrint ? PrintDocument(file) : OpenThroughDesktop(file);
}

// BeginPositioned must come before the first NextPositioned, which answers a negative row at the
// end. The volume must be the one behind the grid, since its record is read for the row just
// reached.
QStringList SelectedDocumentFiles(GridBase& grid, Volume& volume)
{
    QStringList files;
    grid.BeginPositioned(false);
    for (std::int32_t row = grid.NextPositioned(); row >= 0; row = grid.NextPositioned()) {
        Record& record = volume.GetRecord();
        // A row that cannot be read is left out, so the list may be shorter than the selection.
        if (record.Read() == kDbOk)
            files.append(record.GetString(FID_FILEMGT_FILE_NAME));
    }
    return files;
}

// Stops at the first failure: if the second of three files does not open, the third is not tried.
// An empty list answers true.
bool OpenDocuments(const QStringList& paths, bool bPrint)
{
    return std::all_of(paths.begin(), paths.end(), [bPrint](const QString& path) { return OpenOrPrintDocument(path, bPrint); });
}

bool SendDocuments(const QStringList& paths)
{
    QStringList files;
    // Relative names are resolved against this program's current directory, which the receiving
    // side need not share.
    for (const QString& path : paths)
        files.append(QFileInfo(path).absoluteFilePath());
    return TheMailSession.SendDocumentFiles(files);
}
