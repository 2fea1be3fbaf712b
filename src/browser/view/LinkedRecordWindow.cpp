/*
 * Brings up a template's browse window over a given table and either starts a new record there or
 * moves the grid to the record of a uid. Open windows are searched first and a new one is made
 * only when none fits; one test, isShown, judges both. The window is activated before the record
 * is looked up, so it stays in front even when the record is missing.
 */
#include "browser/view/LinkedRecordWindow.h"

#include "browser/view/BrowseView.h"
#include "browser/links/LinkInfo.h"
#include "browser/view/TableGrid.h"
#include "db/Volume.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIClientWnd.h"
#include "framework/mdi/MDIFrame.h"
#include "util/MessageBox.h"

namespace {

constexpr unsigned kRecordNotFoundId = 12900;   // "Record not found."

BrowseView* ViewOf(MDIChild* child) { return child ? FindBrowseView(child->GetActiveView()) : nullptr; }

}  // namespace

BrowseView* FindBrowseView(QWidget* window)
{
    if (!window)
        return nullptr;
    if (auto* view = dynamic_cast<BrowseView*>(window))
        return view;
    // The view has no meta-object of its own, so findChild cannot tell it apart.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (auto* view = dynamic_cast<BrowseView*>(widget))
            return view;
    }
    return nullptr;
}

bool ShowLinkedRecord(DocTemplate& tmpl, const QString& tablePath, std::int32_t uid, const LinkInfo* link)
{
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    if (!frame)
        return false;
    // A missing path matches any table only for a new record; a uid has meaning only within its
    // own table.
    const bool bAnyTable = uid == 0 && tablePath.isEmpty();
    const auto isShown = [&](BrowseView* view) {
        return view && (bAnyTable || IsSameTableFile(view->GetVolume().GetName(), tablePath));
    };
    MDIChild* shown = nullptr;
    for (MDIChild* child : frame->Children()) {
        if (child->GetDocTemplate() == &tmpl && isShown(ViewOf(child))) {
            shown = child;
            break;
        }
    }
    if (!shown)
        shown = tmpl.OpenNewDocument();
    BrowseView* view = ViewOf(shown);
    // Tested again because the opening may have given no window, or one over another table; ViewOf
    // turns a null child into a null view.
    if (!isShown(view))
        return false;
    frame->Client()->setActiveSubWindow(shown);
    if (uid == 0)
        return view->EditRecord(kAddNewRecord, link);
    TableGrid& grid = view->Grid();
    if (!grid.GoToUid(uid)) {
        WarningBox(kRecordNotFoundId);
        return false;
    }
    // GoToUid moved only the table; its row number carries the position over to the grid's active
    // row and selection.
    const std::int32_t row = grid.GetCurrentRow();
    grid.ClearSelection();
    (void)grid.SetActiveRow(row);   // the row exists: the table stands on it
    grid.SelectRow(row, GridBase::SelectMode::Replace);
    view->setFocus();
    return true;
}
