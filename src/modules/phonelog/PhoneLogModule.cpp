#include "modules/phonelog/PhoneLogModule.h"

#include "browser/commands/BrowseFileMenu.h"
#include "browser/view/BrowseView.h"
#include "framework/mdi/MenuResource.h"
#include "modules/phonelog/PhoneLogDoc.h"
#include "modules/phonelog/PhoneLogView.h"

#include <memory>

namespace {

// The window's menus: the record browser's File menu and the calls' own
// record commands; the shared menus follow as in every browse window.
constexpr unsigned kPhoneLogMenuId = 14616;

constexpr MenuItemDef kPhoneLogPopups[] = {
    {0, 0, "&Call"},
    {1, BrowseView::kCmdAdd, "&Add Call...\tIns"},
    {1, BrowseView::kCmdEdit, "&Edit Call...\tEnter"},
    {1, BrowseView::kCmdDelete, "&Delete Call(s)\tDel"},
    {1, BrowseView::kCmdNotes, "&Notes...\tCtrl+N"},
    {1, 0, ""},
    {1, BrowseView::kCmdGlobalUpdate, "&Global Update..."},
};

constexpr auto kPhoneLogMenu = BrowseWindowMenu(kPhoneLogPopups);

}  // namespace

QWidget* MakePhoneLogView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<PhoneLogDoc*>(document);
    if (!doc || !doc->GetVolume())
        return nullptr;
    auto view = std::make_unique<PhoneLogView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    return view.release();
}

PhoneLogModule RegisterPhoneLogModule()
{
    RegisterMenuResource(kPhoneLogMenuId, kPhoneLogMenu);
    // The window of the calls is a plain MDI child: the phone log has no folders.
    return {[] { return std::make_unique<PhoneLogDoc>(); }, MakePhoneLogView, {}};
}
