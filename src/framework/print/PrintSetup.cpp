/*
 * Decides which printer a job uses and builds a QPrinter for it. ChooseJobPrinter makes the
 * decision afresh on each call from the printer catalog and the application's stored name; the
 * name, the port and CreateDefaultPrinter all follow it, so they agree as long as neither changes.
 * RunPrintSetup opens the dialog that changes the stored name and layout.
 */
#include "framework/print/PrintSetup.h"

#include "framework/base/WinApp.h"
#include "framework/print/PrintSetupDlg.h"
#include "util/Directories.h"
#include "util/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace {

constexpr int kMaxTitleLength = 100;   // of a PDF file's name, before its number

} // namespace

bool HasSystemPrinter() { return !Seam<PrinterCatalog>::Get().Printers().empty(); }

JobPrinter ChooseJobPrinter()
{
    const std::vector<PrinterEntry> printers = Seam<PrinterCatalog>::Get().Printers();
    WinApp* app = WinApp::TheApp();
    const QString chosen = app ? app->GetDevNames() : QString();
    if (!chosen.isEmpty()) {
        for (const PrinterEntry& printer : printers) {
            if (printer.name == chosen)
                return {JobPrinter::Kind::Printer, printer};
        }
        // Never another printer in its place: the user chose this one.
        PrinterEntry missing;
        missing.name = chosen;
        // Kind::Missing still carries the name, so it can be shown although no such printer
        // exists.
        return {JobPrinter::Kind::Missing, missing};
    }
    for (const PrinterEntry& printer : printers) {
        if (printer.bDefault)
            return {JobPrinter::Kind::Printer, printer};
    }
    if (!printers.empty())
        return {JobPrinter::Kind::Printer, printers.front()};
    // A default JobPrinter has Kind::Pdf: no name is stored and the catalog is empty.
    return {};
}

QString GetDefaultPrinterName()
{
    const JobPrinter job = ChooseJobPrinter();
    // Empty stands for a PDF file; for a missing printer the chosen name is returned.
    return job.kind == JobPrinter::Kind::Pdf ? QString() : job.printer.name;
}

QString GetDefaultPrinterPort()
{
    const JobPrinter job = ChooseJobPrinter();
    return job.kind == JobPrinter::Kind::Printer ? job.printer.where : QString();
}

// The path is found but not reserved: two calls before a file is written give the same one.
QString NextPdfPath(const QString& folder, const QString& title)
{
    QString base;
    // The title "a/b" gives "a_b 1.pdf", or "a_b 2.pdf" when the first exists.
    for (QChar c : title.trimmed().left(kMaxTitleLength))
        base += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) ? QChar(u'_') : c;
    // An empty title becomes "print", and ".x" becomes "print.x", since a leading dot would hide
    // the file on Unix systems.
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        base.prepend(QStringLiteral("print"));
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString path = dir.filePath(QStringLiteral("%1 %2.pdf").arg(base).arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

std::unique_ptr<QPrinter> CreateDefaultPrinter(bool bReport, const QString& pdfPath, const QString& title)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A given path skips the choice, so a missing printer cannot make an export fail.
    const JobPrinter job = pdfPath.isEmpty() ? ChooseJobPrinter() : JobPrinter{};
    switch (job.kind) {
    case JobPrinter::Kind::Missing:
        if (bReport)
            ErrorBox("%s", "Unable to create default printer DC.");
        return nullptr;
    case JobPrinter::Kind::Pdf:
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath.isEmpty() ? NextPdfPath(GetDocsDir(), title) : pdfPath);
        break;
    case JobPrinter::Kind::Printer:
        printer->setPrinterName(job.printer.name);
        // Qt puts its default printer in the place of one it does not know.
        if (printer->printerName() != job.printer.name) {
            if (bReport)
                ErrorBox("%s", "Unable to create default printer DC.");
            return nullptr;
        }
        break;
    }
    WinApp* app = WinApp::TheApp();
    // Applied last, to the printer or file finally selected; without a valid stored layout the
    // QPrinter keeps its own.
    if (app && app->GetDevMode().isValid())
        printer->setPageLayout(app->GetDevMode());
    return printer;
}

void RunPrintSetup(QWidget* parent)
{
    PrintSetupDlg dlg(parent);
    dlg.Execute();
}
