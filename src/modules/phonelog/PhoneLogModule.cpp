#include "modules/phonelog/PhoneLogModule.h"

#include "browser/view/BrowseView.h"
#include "framework/mdi/MenuResource.h"
#include "modules/phonelog/PhoneLogDoc.h"
#include "modules/phonelog/PhoneLogView.h"

#include <memory>

namespace {

// The window's menus: the record browser's File menu and the calls' own
// record commands; the shared menus follow as in every browse window.
constexpr unsigned kPhoneLogMenuId = 14616;

constexpr MenuItemDef kPhoneLogMenu[] = {
    {0, 0, "&File"},
    {1, BrowseView::kCmdFilePrint, "&Print..."},
    {1, BrowseView::kCmdFilePrintPreview, "Print Pre&view"},
    {1, BrowseView::kCmdPrintSelection, "Print &Selection..."},
    {1, BrowseView::kCmdPageSetup, "Pa&ge Setup..."},
    {1, 13888, "Print Se&tup..."},
    {1, 0, ""},
    {1, 0, "&Report"},
    {2, BrowseView::kCmdNewReport, "&New Report..."},
    {2, BrowseView::kCmdModifyReport, "&Modify Report..."},
    {2, BrowseView::kCmdPrintReport, "&Print Report...\tCtrl+P"},
    {2, BrowseView::kCmdPreviewReport, "Pre&view Report..."},
    {2, BrowseView::kCmdPrintDefaultReport, "Print with &Default Report"},
    {1, 0, ""},
    {1, BrowseView::kCmdImport, "&Import..."},
    {1, BrowseView::kCmdImportPrevious, "Import from Previous &Version..."},
    {1, BrowseView::kCmdExport, "E&xport..."},
    {1, 0, ""},
    {1, 13896, "E&xit\tCtrl+Q"},
    {0, 0, "&Call"},
    {1, BrowseView::kCmdAdd, "&Add Call...\tIns"},
    {1, BrowseView::kCmdEdit, "&Edit Call...\tEnter"},
    {1, BrowseView::kCmdDelete, "&Delete Call(s)\tDel"},
    {1, BrowseView::kCmdNotes, "&Notes...\tCtrl+N"},
    {1, 0, ""},
    {1, BrowseView::kCmdGlobalUpdate, "&Global Update..."},
};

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
