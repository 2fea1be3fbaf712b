#pragma once
// The application's printer: Print Setup (PrintSetupDlg), the default printer's name and port, and
// the printer a print job prints on: the chosen printer, else the system's
// default, else its first printer; a PDF file of its own when the system has
// no printer at all.
#include "framework/print/PrinterCatalog.h"

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// The Print Setup command: on OK the choice becomes the application's printer.
void RunPrintSetup(QWidget* parent = nullptr);
QString GetDefaultPrinterName();
QString GetDefaultPrinterPort();
bool HasSystemPrinter();

// Where a job goes: a printer of the system, a PDF file (no printer at all),
// or nowhere, because the chosen printer is gone from the system.
struct JobPrinter {
    enum class Kind { Printer, Pdf, Missing };
    Kind kind = Kind::Pdf;
    PrinterEntry printer;   // the printer, or only the name of the missing one
};
JobPrinter ChooseJobPrinter();

// A printer for the application's settings, or nullptr (reported when asked)
// when the chosen printer is gone. Without a system printer it writes a PDF
// file: the path given, else a new "<title> <n>.pdf" in the Docs directory.
std::unique_ptr<QPrinter> CreateDefaultPrinter(bool bReport, const QString& pdfPath = QString(),
                                               const QString& title = QString());
// The first "<title> <n>.pdf" (n from 1) that does not exist in the folder;
// characters a file name cannot hold become "_".
QString NextPdfPath(const QString& folder, const QString& title);
