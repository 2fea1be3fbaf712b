/*
 * Passes each request a browse view makes of its tools on to the code that does the work:
 * BrowseCommands, the filter functions and the command table. The object keeps no state, so one
 * shared instance serves every view. Export is the one method with steps of its own.
 */
#include "browser/commands/BrowserTools.h"

#include "browser/commands/BrowseCommandTable.h"
#include "browser/commands/BrowseCommands.h"
#include "browser/find/BrowseFilterCommands.h"
#include "browser/io/ExportDlg.h"
#include "browser/io/RowExport.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableGrid.h"
#include "framework/base/WaitStatus.h"

namespace {

constexpr unsigned kExportingId = 12878;   // "Exporting to file.  Please wait..."

}  // namespace

BrowserTools& BrowserTools::Instance()
{
    static BrowserTools tools;
    return tools;
}

void BrowserTools::AddTagButtons(BrowseView& view, QWidget* bar, QBoxLayout* row)
{
    BrowseCommands::AddTagButtons(view, bar, row);
}

void BrowserTools::RestoreFilter(BrowseView& view) { RestoreViewFilter(view); }

QString BrowserTools::FilteredRowsText(BrowseView& view, const QString& rowsText)
{
    // The leading :: picks the free function; without it the name would find this method again and
    // recurse without end.
    return ::FilteredRowsText(view, rowsText);
}

void BrowserTools::OnGridDoubleClick(BrowseView& view, int col, std::int32_t row)
{
    BrowseCommands::OnGridDoubleClick(view, col, row);
}

void BrowserTools::Export(BrowseView& view)
{
    ExportDlg dlg(&view, view.Grid());
    if (!dlg.Execute())
        return;
    // Made after the dialog is accepted, and lives until the export has returned.
    WaitStatus wait(kExportingId);
    (void)ExportRows(view.Grid(), dlg.GetPath(), dlg.GetOptions());   // failures are shown inside
}

std::span<const CommandRow<BrowseView>> BrowserTools::Commands() { return BrowseViewCommands(); }
