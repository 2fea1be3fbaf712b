/*
 * Runs one print document from creating the printer to ending the painter. Start sets up printer,
 * dialog and painter in that order, SetPage shows progress and lets Cancel in, and the destructor
 * undoes what is left. The dialog and the abort flag are shared by all PrintJob objects, so only
 * one job may live at a time.
 */
#include "framework/print/PrintJob.h"

#include "framework/print/PrintProgressDlg.h"
#include "framework/print/PrintSetup.h"
#include "framework/base/WinApp.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr unsigned kCouldNotStartId = 61702;   // "Could not start print job."
PrintProgressDlg* GpoPrintDlg = nullptr;
// Outlives each dialog, which keeps a pointer to it and sets it on Cancel.
bool gAbort = false;

} // namespace

PrintProgressDlg* PrintJob::ProgressDialog() { return GpoPrintDlg; }

PrintJob::PrintJob() = default;

PrintJob::~PrintJob()
{
    // Ends a document the caller left open while the printer still exists.
    if (m_painter && m_painter->isActive())
        m_painter->end();
    // The QPointer is null if the owner was destroyed during the job, which can happen while
    // SetPage processes events.
    if (m_owner)
        m_owner->setEnabled(true);
    delete GpoPrintDlg;
    GpoPrintDlg = nullptr;
}

bool PrintJob::Start(QWidget* owner, const QString& docName, const QString& pdfPath, const QPageLayout* pageLayout)
{
    WinApp* app = WinApp::TheApp();
    m_docName = docName;
    // Without a printer nothing else changes: no dialog, the owner stays enabled.
    m_printer = CreateDefaultPrinter(true, pdfPath, docName);
    if (!m_printer)
        return false;
    // Comes after CreateDefaultPrinter, which has already applied the application's layout, so
    // this one wins.
    if (pageLayout) {
        m_printer->setFullPage(false);
        m_printer->setPageLayout(*pageLayout);
    }
    m_owner = owner ? owner : (app ? app->GetMainWnd() : nullptr);
    m_printer->setDocName(docName);
    // Cleared for each job, else a Cancel from the last one would stop this one at its first
    // check.
    gAbort = false;
    delete GpoPrintDlg;
    GpoPrintDlg = new PrintProgressDlg(nullptr, &gAbort, docName);
    if (m_owner)
        m_owner->setEnabled(false);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        // Painter() then returns null; the dialog and the disabled owner stay until the
        // destructor.
        m_painter.reset();
        WarningBox(kCouldNotStartId);
        return false;
    }
    return true;
}

bool PrintJob::NewPage() { return m_printer && m_printer->newPage(); }

void PrintJob::SetPage(int page)
{
    if (!GpoPrintDlg)
        ReportError(MakeErrorCode(kLibFramework, 52, 210), "GpoPrintDlg");
    GpoPrintDlg->ShowPage(page);
    // Lets the progress dialog's Cancel through between pages.
    QApplication::processEvents();
}

// Changes only when events are processed, so a job that never calls SetPage may not notice Cancel.
bool PrintJob::IsAborted() const { return gAbort; }

bool PrintJob::EndDoc()
{
    if (!m_painter || !m_painter->isActive())
        return false;
    return m_painter->end();
}
