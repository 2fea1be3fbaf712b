#include "browser/view/BrowseLinkCommands.h"

#include "browser/view/BrowseView.h"
#include "browser/base/BrowserSettings.h"
#include "browser/links/LinkOps.h"
#include "browser/view/TableGrid.h"
#include "framework/base/CommandTarget.h"

void UpdateSetHookCommand(BrowseView& view, CommandUI& ui)
{
    const bool bHook = AnyCurrentHook();
    ui.Enable(GetCreateLinks() != 0 && (bHook || view.Grid().CountSelectedRows() <= 1));
    ui.SetCheck(bHook);
}

void UpdateLinkToHookCommand(CommandUI& ui) { ui.Enable(AnyCurrentHook() && GetCreateLinks() != 0); }
