/*
 * The rules are worked out at each call from the current hook, the link setting and the selection.
 */
#include "browser/view/BrowseLinkCommands.h"

#include "browser/view/BrowseView.h"
#include "browser/base/BrowserSettings.h"
#include "browser/links/LinkOps.h"
#include "browser/view/TableGrid.h"

bool CanSetHook(BrowseView& view)
{
    // A count of 0 passes too: OnSetHook takes the active row, not the selection.
    return GetCreateLinks() != 0 && (AnyCurrentHook() || view.Grid().CountSelectedRows() <= 1);
}

bool IsHookSet(BrowseView&) { return AnyCurrentHook(); }

bool CanLinkToHook(BrowseView&) { return AnyCurrentHook() && GetCreateLinks() != 0; }
