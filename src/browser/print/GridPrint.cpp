/*
 * Takes a grid print from the dialog to its last page. The settings and the selection are gathered
 * once in a GridPrintBlock, and a GridPrinter paints from it, asking a callback for each new
 * sheet. Job and preview share that path and differ in the device and the callback. A pending edit
 * is committed before the block is made, so that the pages show it.
 */
#include "browser/print/GridPrint.h"

#include "browser/base/BrowserSettings.h"
#include "browser/grid/GridBase.h"
#include "browser/print/GridPrintBlock.h"
#include "browser/print/GridPrinter.h"
#include "browser/print/PrintGridDlg.h"
#include "framework/print/PageSetupDlg.h"
#include "framework/print/PrintJob.h"
#include "framework/print/PrintSetup.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

const QString kJobTitle = QStringLiteral("Printing Browser");
QString gPrintTitle;

// The print title for the length of one print.
class PrintTitleScope {
public:
    explicit PrintTitleScope(const QString& title) { gPrintTitle = title; }
    // Clears the title rather than restoring an earlier one, so scopes must not nest.
    ~PrintTitleScope() { gPrintTitle.clear(); }
    PrintTitleScope(const PrintTitleScope&) = delete;
    PrintTitleScope& operator=(const PrintTitleScope&) = delete;
};

}  // namespace

QString GridPrint::CurrentTitle() { return gPrintTitle; }

bool GridPrint::PrintGrid(GridBase& grid, QWidget* owner, const QString& pdfPath)
{
    PrintGridDlg dlg(owner, !GridPrintBlock::SelectionCorners(grid).has_value());
    if (!dlg.Execute())
        return false;
    // The accepted dialog has already stored the options and margins, so only the range is handed
    // on.
    return PrintGridRange(QString(), dlg.PrintAllRows(), grid, owner, pdfPath);
}

bool GridPrint::PrintGridRange(const QString& title, bool bAllRows, GridBase& grid, QWidget* owner,
                               const QString& pdfPath)
{
    (void)grid.CommitPendingRow();   // an edit the table refused prints as it stands in the row
    PrintTitleScope titleScope(title);
    const GridPrintBlock block = GridPrintBlock::FromSettings(grid, bAllRows);
    PrintJob job;
    if (!job.Start(owner, kJobTitle, pdfPath))
        return false;
    GridPrinter printer(grid, block, title);
    bool bAborted = false;
    // Page 1 uses the page the started job begins with; NewPage is asked for from page 2 on. When
    // NewPage refuses, bAborted stays false and EndDoc alone decides the result.
    printer.Render(*job.Painter(), [&](int page) {
        if (page > 1 && !job.NewPage())
            return false;
        job.SetPage(page);
        bAborted = job.IsAborted();
        return !bAborted;
    });
    // Runs after a cancel as well, so it must not stand behind a test of bAborted.
    const bool bEnded = job.EndDoc();
    return bEnded && !bAborted;
}

void GridPrint::PreviewGrid(const QString& title, GridBase& grid, QWidget* owner)
{
    (void)grid.CommitPendingRow();   // as for printing
    const GridPrintBlock block = GridPrintBlock::FromSettings(grid, false);
    // The application's printer and paper, so that the preview shows the pages a print makes.
    const std::unique_ptr<QPrinter> job = CreateDefaultPrinter(true, QString(), kJobTitle);
    if (!job)
        return;
    QPrintPreviewDialog dialog(job.get(), owner);
    dialog.setWindowTitle(kJobTitle);
    // The preview may ask for its pages more than once, so each request gets its own painter,
    // printer and title scope; the block stays the same throughout.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* device) {
        PrintTitleScope titleScope(title);
        QPainter painter;
        if (!painter.begin(device))
            return;
        GridPrinter printer(grid, block, title);
        printer.Render(painter, [&](int page) { return page == 1 || device->newPage(); });
        painter.end();
    });
    dialog.exec();
}

bool GridPrint::PageSetup(QWidget* owner)
{
    PageSetupDlg dlg(owner, GetLeftMargin(), GetTopMargin(), GetRightMargin(), GetBottomMargin());
    if (!dlg.Execute())
        return false;
    SetLeftMargin(dlg.m_left);
    SetTopMargin(dlg.m_top);
    SetRightMargin(dlg.m_right);
    SetBottomMargin(dlg.m_bottom);
    return true;
}
