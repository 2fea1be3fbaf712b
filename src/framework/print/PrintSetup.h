#pragma once
// The application's printer: Print Setup (PrintSetupDlg), the default printer's name and port, and
// the printer a print job prints on: the chosen or default printer, or a PDF
// file when the system has no printer.
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// The Print Setup command: on OK the choice becomes the application's printer.
void RunPrintSetup(QWidget* parent = nullptr);
QString GetDefaultPrinterName();
QString GetDefaultPrinterPort();
bool HasSystemPrinter();
// A printer for the application's settings; without a system printer it
// writes a PDF file (the path given, else one in the Docs directory).
std::unique_ptr<QPrinter> CreateDefaultPrinter(const QString& pdfPath = QString());
