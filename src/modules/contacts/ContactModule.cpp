/*
 * Connects the Phone Book to the application: registration records its menu and returns three
 * factories, for the document, the view and the folder browser. The view factory works on contact
 * documents alone.
 */
#include "modules/contacts/ContactModule.h"

#include "browser/commands/BrowseFileMenu.h"
#include "folders/MDIFolderBrowser.h"
#include "framework/mdi/MenuResource.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactView.h"

#include <memory>

namespace {

constexpr unsigned kPhoneBookMenuId = 14609;

// The Phone Book's own pop-ups; the shared Edit and View come after File.
constexpr MenuItemDef kPhoneBookPopups[] = {
    {0, 0, "&Contact"},
    {1, 13903, "&Add Contact...\tIns"},
    {1, 13904, "&Edit Contact...\tEnter"},
    {1, 13905, "&Delete Contact(s)\tDel"},
    {1, 13906, "&Notes...\tCtrl+N"},
    {1, 0, ""},
    {1, ContactView::kCmdDialContact, "Dia&l Contact...\tCtrl+L"},
    {1, ContactView::kCmdWriteLetter, "&Write Letter"},
    {1, 0, ""},
    {1, ContactView::kCmdMailFaxMerge, "&Mail/Fax Merge..."},
    {1, ContactView::kCmdBroadcastPaging, "Broadcast &Paging..."},
    {1, ContactView::kCmdBroadcastFaxing, "Broadcast Fa&xing..."},
    {1, 0, ""},
    {1, 12968, "&Global Update..."},
};

constexpr auto kPhoneBookMenu = BrowseWindowMenu(kPhoneBookPopups);

}  // namespace

QWidget* MakeContactView(Document* document, QWidget* parent)
{
    // A null document or one of another type gives a null cast, and so no view.
    auto* doc = dynamic_cast<ContactDoc*>(document);
    if (!doc)
        return nullptr;
    // Held by a unique_ptr so that a view whose Create fails is deleted on return; release then
    // hands a finished one to the caller.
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
