#include "browser/commands/BrowserTools.h"

#include "browser/commands/BrowseCommands.h"
#include "browser/find/BrowseFilterCommands.h"
#include "browser/find/BrowseFindCommands.h"
#include "browser/io/ExportDlg.h"
#include "browser/io/ImportCommand.h"
#include "browser/io/RowExport.h"
#include "browser/print/ReportCommands.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableGrid.h"
#include "framework/base/CommandTarget.h"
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
    WaitStatus wait(kExportingId);
    (void)ExportRows(view.Grid(), dlg.GetPath(), dlg.GetOptions());   // failures are shown inside
}

bool BrowserTools::OnCommand(BrowseView& view, unsigned id)
{
    if (BrowseCommands::Handles(id))
        return BrowseCommands::Run(view, id);
    switch (id) {
    case BrowseView::kCmdFind: RunFind(view); return true;
    case BrowseView::kCmdFindByKey: RunFindByKey(view); return true;
    case BrowseView::kCmdFindNext: RunFindNext(view); return true;
    case BrowseView::kCmdGlobalUpdate: RunGlobalUpdate(view); return true;
    case BrowseView::kCmdSelectFilter: RunSelectFilter(view); return true;
    case BrowseView::kCmdModifyFilter: RunModifyFilter(view); return true;
    case BrowseView::kCmdShowAllRecords: RunShowAllRecords(view); return true;
    case BrowseView::kCmdImport: RunImportCommand(view); return true;
    case BrowseView::kCmdNewReport:
    case BrowseView::kCmdModifyReport:
    case BrowseView::kCmdPrintReport:
    case BrowseView::kCmdPreviewReport: RunReportCommand(view, id); return true;
    default: return false;
    }
}

bool BrowserTools::OnUpdateCommand(BrowseView& view, CommandUI& ui)
{
    if (BrowseCommands::Handles(ui.id))
        return view.HasGrid() && BrowseCommands::Update(view, ui);
    switch (ui.id) {
    case BrowseView::kCmdExport:
    case BrowseView::kCmdImport:
    case BrowseView::kCmdFind:
    case BrowseView::kCmdFindByKey:
    case BrowseView::kCmdGlobalUpdate:
    case BrowseView::kCmdSelectFilter: ui.Enable(view.HasGrid()); return true;
    case BrowseView::kCmdNewReport:
    case BrowseView::kCmdModifyReport:
    case BrowseView::kCmdPrintReport:
    case BrowseView::kCmdPreviewReport: ui.Enable(CanStartReportCommand()); return true;
    case BrowseView::kCmdFindNext: ui.Enable(view.HasGrid() && CanFindNext(view)); return true;
    case BrowseView::kCmdModifyFilter:
    case BrowseView::kCmdShowAllRecords: ui.Enable(view.GetFilter() != nullptr); return true;
    default: return false;
    }
}
