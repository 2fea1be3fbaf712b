/*
 * Maps the browse view's four report commands to the shared bridge, which does the work and
 * refuses a start while another report is active.
 */
#include "browser/print/ReportCommands.h"

#include "browser/view/BrowseView.h"
#include "browser/print/ReportBridge.h"
#include "browser/view/RowCursor.h"

void RunReportCommand(BrowseView& view, unsigned id)
{
    ReportBridge& bridge = ReportBridge::Get();
    switch (id) {
    case BrowseView::kCmdNewReport: bridge.StartReportDesigner(view, true); break;
    case BrowseView::kCmdModifyReport: bridge.StartReportDesigner(view, false); break;
    // The empty path makes the bridge open its dialog, whose answers replace the destination and
    // scope passed here.
    case BrowseView::kCmdPrintReport: bridge.RunReport(view, false, QString(), RowCursor::kSelectedRows); break;
    case BrowseView::kCmdPreviewReport: bridge.RunReport(view, true, QString(), RowCursor::kSelectedRows); break;
    default: break;
    }
}

bool CanStartReportCommand() { return ReportBridge::Get().CanStartReport(); }
