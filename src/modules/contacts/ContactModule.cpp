#include "modules/contacts/ContactModule.h"

#include "folders/FolderBrowserPanes.h"
#include "framework/mdi/MenuResource.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactView.h"
#include "modules/contacts/ContactVol.h"

#include <memory>

namespace {

constexpr unsigned kPhoneBookMenuId = 14609;
constexpr int kDefaultClientWidth = 800;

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

QWidget* MakeContactClient(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<ContactDoc*>(document);
    auto* folder = doc ? dynamic_cast<ContactVol*>(doc->GetVolume()) : nullptr;
    if (!folder)
        return nullptr;
    // The folder pane opens the last folder itself; the document's table stays
    // open for it when the folder is that table (else the switch closes it).
    auto panes = std::make_unique<FolderBrowserPanes>(parent, PhoneBookSection(), *folder,
                                                      static_cast<std::int16_t>(ContactVol::kViewType), 4866,
                                                      ContactDoc::GetFolderNounPlural(), nullptr);
    const int width = parent && parent->width() > 0 ? parent->width() : kDefaultClientWidth;
    const bool bMade = panes->CreateClient(width, [doc]() -> QWidget* {
        auto view = std::make_unique<ContactView>(*doc);
        if (!view->Create())
            return nullptr;
        return view.release();
    });
    if (!bMade)
        return nullptr;
    if (QWidget* view = panes->GetBrowseView())
        view->setFocus();
    return panes.release();
}

ContactModule RegisterContactModule()
{
    RegisterMenuResource(kPhoneBookMenuId, kPhoneBookMenu);
    return {[] { return std::make_unique<ContactDoc>(); }, MakeContactClient};
}
