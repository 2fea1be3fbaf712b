#include "browser/BrowseLinkCommands.h"

#include "browser/BrowseView.h"
#include "browser/BrowserSettings.h"
#include "browser/LinkOps.h"
#include "browser/TableGrid.h"
#include "framework/base/CommandTarget.h"

void UpdateSetHookCommand(BrowseView& view, CommandUI& ui)
{
    const bool bHook = AnyCurrentHook();
    ui.Enable(GetCreateLinks() != 0 && (bHook || view.Grid().CountSelectedRows() <= 1));
    ui.SetCheck(bHook);
}

void UpdateLinkToHookCommand(CommandUI& ui) { ui.Enable(AnyCurrentHook() && GetCreateLinks() != 0); }
