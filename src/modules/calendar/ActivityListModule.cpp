#include "modules/calendar/ActivityListModule.h"

#include "folders/MDIFolderBrowser.h"
#include "framework/mdi/MenuResource.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaView.h"

#include <memory>

namespace {

constexpr unsigned kActivityListMenuId = 14613;

// The list's own pop-ups; the shared Edit and View come after File.
constexpr MenuItemDef kActivityListMenu[] = {
    {0, 0, "&File"},
    {1, 57607, "&Print..."},
    {1, 57608, "Print Pre&view"},
    {1, 13015, "Print &Selection..."},
    {1, 13889, "Pa&ge Setup..."},
    {1, 13888, "Print Se&tup..."},
    {1, 0, ""},
    {1, 0, "&Report"},
    {2, 12921, "&New Report..."},
    {2, 12922, "&Modify Report..."},
    {2, 12923, "&Print Report...\tCtrl+P"},
    {2, 12924, "Pre&view Report..."},
    {2, 12951, "Print with &Default Report"},
    {1, 0, ""},
    {1, 13894, "&Import..."},
    {1, 13017, "Import from Previous &Version..."},
    {1, 13895, "E&xport..."},
    {1, 0, ""},
    {1, 13896, "E&xit\tCtrl+Q"},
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

}  // namespace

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
    RegisterMenuResource(kActivityListMenuId, kActivityListMenu);
    return {[] { return std::make_unique<AgendaDoc>(); }, MakeAgendaView,
            [] { return std::make_unique<MDIFolderBrowser>(); }};
}
