/*
 * Decides when the hook commands are available. With no hook set, two selected rows already make
 * CanSetHook false.
 */
#include "browser/BrowseLinkCommands.h"

#include "browser/BrowseView.h"
#include "browser/BrowserSettings.h"
#include "browser/LinkOps.h"
#include "browser/TableGrid.h"

bool CanSetHook(BrowseView& view)
{
    return GetCreateLinks() != 0 && (AnyCurrentHook() || view.Grid().CountSelectedRows() <= 1);
}

bool IsHookSet(BrowseView&) { return AnyCurrentHook(); }

bool CanLinkToHook(BrowseView&) { return AnyCurrentHook() && GetCreateLinks() != 0; }
