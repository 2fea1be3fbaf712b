/*
 * Supplies the menu, document and view of the Document Manager and logs files dropped on the main
 * window. Registration puts the menu in place and hands back two factories: the first makes a
 * FileMgtDoc, which attaches its table while it is constructed, and the second makes a view only
 * for such a document with an open table. Dropped files share one table and get one dialog after
 * another.
 */
#include "modules/documents/DocumentsModule.h"

#include "browser/commands/BrowseFileMenu.h"
#include "browser/view/BrowseView.h"
#include "framework/base/WaitCursor.h"
#include "framework/mdi/MenuResource.h"
#include "modules/documents/AddFileMgtDlg.h"
#include "modules/documents/DocumentNotice.h"
#include "modules/documents/FileMgtDoc.h"
#include "modules/documents/FileMgtView.h"
#include "modules/documents/FileMgtVol.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace {

constexpr unsigned kDocumentManagerMenuId = 14614;

constexpr MenuItemDef kDocumentManagerPopups[] = {
    {0, 0, "&Document"},
    {1, BrowseView::kCmdAdd, "&Add Document...\tIns"},
    {1, BrowseView::kCmdEdit, "&Edit Document...\tEnter"},
    {1, BrowseView::kCmdDelete, "&Delete Document(s)\tDel"},
    {1, 0, ""},
    {1, BrowseView::kCmdGlobalUpdate, "&Global Update..."},
    {1, BrowseView::kCmdNotes, "&Notes...\tCtrl+N"},
    {1, 0, ""},
    {1, FileMgtView::kCmdOpenDocuments, "&Open Document(s)"},
    {1, FileMgtView::kCmdPrintDocuments, "&Print Document(s)"},
    {1, FileMgtView::kCmdSendDocuments, "&Send Document(s)..."},
};

constexpr auto kDocumentManagerMenu = BrowseWindowMenu(kDocumentManagerPopups);

}  // namespace

QWidget* MakeFileMgtView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<FileMgtDoc*>(document);
    if (!doc || !doc->GetVolume() || !doc->GetVolume()->IsOpen())
        return nullptr;
    // The unique_ptr destroys the view when Create fails; after success release hands the bare
    // pointer to the caller.
    auto view = std::make_unique<FileMgtView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    return view.release();
}

DocumentsModule RegisterDocumentsModule()
{
    RegisterMenuResource(kDocumentManagerMenuId, kDocumentManagerMenu);
    return {[] { return std::make_unique<FileMgtDoc>(); }, MakeFileMgtView};
}

void AddDroppedDocuments(const QStringList& paths, QWidget* mainWindow)
{
    if (mainWindow) {
        mainWindow->activateWindow();
        mainWindow->setFocus();
    }
    FileMgtVol table;
    {
        // The inner block limits the wait cursor to the opening of the table, so it is gone before
        // the first dialog appears.
        WaitCursor wait;
        if (!table.Open())
            return;
    }
    bool bStored = false;
    for (const QString& path : paths) {
        // With three files and the second dialog closed without storing, the first stays logged,
        // the third is not offered, and bStored still leads to the notice below.
        if (!AddFileMgtDlg::RunOnTable(table, true, nullptr, path, mainWindow))
            break;
        bStored = true;
    }
    if (bStored)
        NotifyDocumentsChanged(table);
    (void)table.Close();
}
