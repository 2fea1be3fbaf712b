/*
 * Supplies what the application needs to open word processor windows: a static menu table and
 * three factories. RegisterWordProcModule registers the table under its resource number and
 * returns the factories, without creating a document, view or frame itself. The view factory
 * accepts only the document type that the document factory makes.
 */
#include "modules/wordproc/WordProcModule.h"

#include "framework/mdi/MenuResource.h"
#include "modules/wordproc/EditorView.h"
#include "modules/wordproc/MDIEditor.h"
#include "modules/wordproc/OutlinerDoc.h"

#include <memory>

namespace {

constexpr unsigned kWordProcMenuId = 14615;

// A flat table of depth, command number and text, in which the order of the rows builds the tree:
// a row belongs to the nearest row above it with a smaller depth. Number 0 marks a row without a
// command, either a separator (empty text) or the head of a menu. So "&Spacing" at depth 1 heads
// the three rows 10353 to 10355 at depth 2. The part after a tab character is the shortcut's
// label.
constexpr MenuItemDef kMenu[] = {
    {0, 0, "&File"},
    {1, 10322, "&New\tCtrl+N"},
    {1, 10323, "&Open...\tCtrl+O"},
    {1, 10324, "Sa&ve\tCtrl+S"},
    {1, 10325, "Save &As..."},
    {1, 0, ""},
    {1, 10407, "Document &Info..."},
    {1, 0, ""},
    {1, 10328, "&Print...\tCtrl+P"},
    {1, 4905, "Print Pre&view"},
    {1, 13888, "Print Se&tup..."},
    {1, 10330, "Page Set&up..."},
    {1, 10329, "&Fax..."},
    {1, 0, ""},
    {1, 57616, "Most Recent File"},
    {1, 57617, "Recent File 2"},
    {1, 57618, "Recent File 3"},
    {1, 57619, "Recent File 4"},
    {0, 0, "&Edit"},
    {1, 10334, "&Undo\tCtrl+Z"},
    {1, 0, ""},
    {1, 10335, "Cu&t\tCtrl+X"},
    {1, 10336, "&Copy\tCtrl+C"},
    {1, 10337, "&Paste\tCtrl+V"},
    {1, 10338, "&Delete\tDel"},
    {1, 0, ""},
    {1, 10339, "Select &All\tCtrl+A"},
    {1, 0, ""},
    {1, 10341, "&Find...\tCtrl+F"},
    {1, 10342, "Find &Next\tF3"},
    {1, 10343, "&Replace..."},
    {0, 0, "&Insert"},
    {1, 10423, "&Date\tF4"},
    {1, 10424, "&Time"},
    {1, 10340, "Date/&Time"},
    {1, 0, ""},
    {1, 10492, "P&rint Date"},
    {1, 10493, "Print T&ime"},
    {1, 10487, "Page &Number"},
    {1, 10488, "T&otal Page Count"},
    {1, 0, ""},
    {1, 10426, "Page &Break\tCtrl+Return"},
    {1, 4801, "&Contact Info..."},
    {1, 10480, "Insert &Picture..."},
    {1, 10422, "&Merge Field(s)..."},
    {1, 0, ""},
    {1, 10326, "Insert &File..."},
    {1, 10327, "&Append File..."},
    {0, 0, "&Style"},
    {1, 10346, "&Normal"},
    {1, 10347, "&Bold\tCtrl+B"},
    {1, 10349, "&Italic\tCtrl+I"},
    {1, 10348, "&Underline\tCtrl+U"},
    {1, 10350, "Stri&kethru"},
    {1, 10351, "Superscrip&t"},
    {1, 10352, "Un&derscript"},
    {1, 0, ""},
    {1, 0, "&Spacing"},
    {2, 10353, "&Single"},
    {2, 10354, "&1 1/2"},
    {2, 10355, "&Double"},
    {1, 0, "&Alignment"},
    {2, 10356, "&Left"},
    {2, 10357, "&Centered"},
    {2, 10358, "&Right"},
    {2, 10359, "&Justified"},
    {1, 0, "&Paragraph"},
    {2, 10481, "Tabs..."},
    {1, 0, ""},
    {1, 10344, "&Font..."},
    {1, 10345, "Co&lor..."},
    {0, 0, "&View"},
    {1, 10366, "Show &Ribbon"},
    {1, 10365, "Show Ru&ler"},
    {1, 10429, "Show Tab&ulator"},
    {1, 10479, "Show &Header/Footer"},
    {1, 0, ""},
    {1, 10412, "Show Paragraph &Marks"},
    {1, 10413, "Show Ta&bs"},
    {1, 10414, "Show &Spaces"},
    {1, 10410, "&Gray Background"},
    {1, 10411, "&Auto Line Break"},
    {1, 0, ""},
    {1, 13908, "&Refresh Window\tF5"},
    {1, 0, ""},
    {1, 4781, "&Phone Book"},
    {1, 4779, "&Calendar"},
    {1, 4780, "&Activity List"},
    {1, 4782, "&To-Do List"},
    {1, 4784, "&Document Manager"},
    {1, 4786, "Phone &Log"},
};

QWidget* MakeEditorView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<OutlinerDoc*>(document);
    // The cast gives null both for a null document and for one of another type, and either way no
    // view is made.
    if (!doc)
        return nullptr;
    // Held by a smart pointer until Create has succeeded, so that a view which fails there is
    // destroyed on the early return.
    auto view = std::make_unique<EditorView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    // Gives up the smart pointer's hold; without this the view would be deleted on return.
    return view.release();
}

} // namespace

// The span refers to a static array, so it stays valid for the whole run of the program.
std::span<const MenuItemDef> WordProcMenu() { return kMenu; }

WordProcModule RegisterWordProcModule()
{
    RegisterMenuResource(kWordProcMenuId, kMenu);
    // The values follow the member order of WordProcModule: document, view, frame. The lambdas
    // capture nothing and make a new object at each call.
    return {[] { return std::make_unique<OutlinerDoc>(); }, MakeEditorView, [] { return std::make_unique<MDIEditor>(); }};
}
