#include "framework/print/PrintSetup.h"

#include "framework/base/WinApp.h"
#include "framework/print/PrintSetupDlg.h"
#include "util/Directories.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

bool HasSystemPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

QString GetDefaultPrinterName()
{
    WinApp* app = WinApp::TheApp();
    if (app && !app->GetDevNames().isEmpty())
        return app->GetDevNames();
    return QPrinterInfo::defaultPrinterName();
}

QString GetDefaultPrinterPort()
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(GetDefaultPrinterName());
    return info.isNull() ? QString() : info.location();
}

std::unique_ptr<QPrinter> CreateDefaultPrinter(const QString& pdfPath)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    WinApp* app = WinApp::TheApp();
    const QString name = GetDefaultPrinterName();
    if (!pdfPath.isEmpty() || !HasSystemPrinter() || name.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath.isEmpty() ? GetDocsDir() + QStringLiteral("print.pdf") : pdfPath);
    } else {
        printer->setPrinterName(name);
    }
    if (app && app->GetDevMode().isValid())
        printer->setPageLayout(app->GetDevMode());
    return printer;
}

void RunPrintSetup(QWidget* parent)
{
    PrintSetupDlg dlg(parent);
    dlg.Execute();
}
