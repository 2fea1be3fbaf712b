#include "modules/contacts/ContactModule.h"

#include "folders/MDIFolderBrowser.h"
#include "framework/mdi/MenuResource.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactView.h"

#include <memory>

namespace {

constexpr unsigned kPhoneBookMenuId = 14609;

constexpr MenuItemDef kPhoneBookMenu[] = {
    {0, 0, "&File"},
    {1, 10328, "&Print..."},
    {1, 13895, "E&xport..."},
    {0, 0, "&Contact"},
    {1, ContactView::kCmdDialContact, "Dia&l Contact...\tCtrl+L"},
    {1, ContactView::kCmdCopyContact, "Copy C&ontact"},
    {1, ContactView::kCmdWriteLetter, "&Write Letter"},
    {1, 0, ""},
    {1, ContactView::kCmdMailFaxMerge, "&Mail/Fax Merge..."},
    {1, ContactView::kCmdBroadcastPaging, "Broadcast &Paging..."},
    {1, ContactView::kCmdBroadcastFaxing, "Broadcast Fa&xing..."},
    {1, 0, ""},
    {1, 12968, "&Global Update..."},
};

}  // namespace

QWidget* MakeContactView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<ContactDoc*>(document);
    if (!doc)
        return nullptr;
    auto view = std::make_unique<ContactView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    return view.release();
}

ContactModule RegisterContactModule()
{
    RegisterMenuResource(kPhoneBookMenuId, kPhoneBookMenu);
    return {[] { return std::make_unique<ContactDoc>(); }, MakeContactView,
            [] { return std::make_unique<MDIFolderBrowser>(); }};
}
