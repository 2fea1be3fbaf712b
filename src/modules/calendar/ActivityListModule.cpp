/*
 * Registers the Activity List's menu and hands back the factories for its document, view and
 * window.
 */
#include "modules/calendar/ActivityListModule.h"

#include "browser/commands/BrowseFileMenu.h"
#include "folders/MDIFolderBrowser.h"
#include "framework/mdi/MenuResource.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaView.h"

#include <memory>

namespace {

constexpr unsigned kActivityListMenuId = 14613;

// The list's own pop-ups; the shared Edit and View come after File.
constexpr MenuItemDef kActivityListPopups[] = {
    {0, 0, "&Activity"},
    {1, BrowseView::kCmdAdd, "&Add Activity...\tIns"},
    {1, BrowseView::kCmdEdit, "&Edit Activity...\tEnter"},
    {1, BrowseView::kCmdDelete, "&Delete Activity(s)\tDel"},
    {1, BrowseView::kCmdNotes, "&Notes...\tCtrl+N"},
    {1, 0, ""},
    {1, AgendaView::kCmdReminder, "Re&minder..."},
    {1, 0, ""},
    {1, BrowseView::kCmdGlobalUpdate, "&Global Update..."},
};

constexpr auto kActivityListMenu = BrowseWindowMenu(kActivityListPopups);

}  // namespace

// A document of another type is refused, since the view is built on an AgendaDoc. The view stays
// in the unique_ptr until Create succeeds, so a failed one is destroyed here; after release the
// raw pointer is the only handle passed on.
QWidget* MakeAgendaView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<AgendaDoc*>(document);
    if (!doc)
        return nullptr;
    auto view = std::make_unique<AgendaView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    return view.release();
}

ActivityListModule RegisterActivityListModule()
{
    // Registered before the factories are handed out, so the menu is there by the time a window is
    // made.
    RegisterMenuResource(kActivityListMenuId, kActivityListMenu);
    return {[] { return std::make_unique<AgendaDoc>(); }, MakeAgendaView,
            [] { return std::make_unique<MDIFolderBrowser>(); }};
}
