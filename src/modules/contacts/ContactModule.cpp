#include "modules/contacts/ContactModule.h"

#include "folders/MDIFolderBrowser.h"
#include "framework/mdi/MenuResource.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactView.h"

#include <memory>

namespace {

constexpr unsigned kPhoneBookMenuId = 14609;

// The Phone Book's own pop-ups; the shared Edit and View come after File.
constexpr MenuItemDef kPhoneBookMenu[] = {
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
