/*
 * Shows where a print job goes and which page it has reached, and passes Cancel on through a flag
 * owned by the creator. The constructor opens the dialog itself; after that PrintJob drives it
 * through ShowPage and polls the flag.
 */
#include "framework/print/PrintProgressDlg.h"

#include "framework/base/ControlId.h"
#include "framework/print/PrintSetup.h"
#include "framework/base/WinApp.h"

#include <QLabel>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Printing on the ", .row = 0, .col = 0},
    {.id = PrintProgressDlg::kIdPrinter, .kind = CtrlKind::Label, .caption = "<PrinterName>", .row = 1, .col = 0},
    {.id = PrintProgressDlg::kIdPort, .kind = CtrlKind::Label, .caption = "on %s", .row = 2, .col = 0},
    {.id = PrintProgressDlg::kIdPage, .kind = CtrlKind::Label, .caption = "Page %d", .row = 3, .col = 0},
    {.id = 2, .kind = CtrlKind::DefButton, .caption = "Cancel", .row = 4, .col = 0},
};
constexpr DialogTemplate kTemplate {.id = PrintProgressDlg::kTemplateId, .caption = "Printing", .controls = kControls};

} // namespace

PrintProgressDlg::PrintProgressDlg(QWidget* parent, bool* abortFlag, const QString& docName)
    : Dialog(parent, kTemplate, true), m_abort(abortFlag), m_docName(docName)
{
    // Called in the body, when the flag pointer, the document name and the page format are already
    // set for InitControls to read.
    Execute();
}

unsigned PrintProgressDlg::InitControls()
{
    if (WinApp* app = WinApp::TheApp())
        setWindowTitle(app->GetAppName());
    const QString printer = GetDefaultPrinterName();
    // The name is empty only when no printer is chosen and the system has none, which is when jobs
    // go to a PDF file.
    SetItemText(kIdPrinter, printer.isEmpty() ? QStringLiteral("PDF file") : printer);
    const QString port = GetDefaultPrinterPort();
    SetItemText(kIdPort, port.isEmpty() ? QString() : QStringLiteral("on %1").arg(port));
    // The page line first carries the document name, if there is one; the first ShowPage replaces
    // it with "Page n".
    SetItemText(kIdPage, m_docName.isEmpty() ? m_pageFormat.arg(1) : m_docName);
    return 0;
}

void PrintProgressDlg::ShowPage(int page)
{
    SetItemText(kIdPage, m_pageFormat.arg(page));
    // Paints at once instead of waiting for the event loop, which does not run while a page is
    // being drawn.
    if (QWidget* item = Item(kIdPage))
        item->repaint();
}

QString PrintProgressDlg::PageText() const
{
    auto* label = FindControlAs<QLabel>(this, kIdPage);
    return label ? label->text() : QString();
}

bool PrintProgressDlg::CheckCancel()
{
    // Only raises the flag: the job goes on until its caller next asks IsAborted.
    if (m_abort)
        *m_abort = true;
    return true;
}
