/*
 * Puts together the ViewModule for documents from the registered documents module and small
 * adapters around its volume, link description and dialog.
 */
#include "app/DocumentManagerModule.h"

#include "modules/documents/AddFileMgtDlg.h"
#include "modules/documents/DocumentsModule.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtVol.h"

ViewModule DocumentManagerViewModule()
{
    const DocumentsModule documents = RegisterDocumentsModule();
    ViewModule module;
    module.makeDocument = documents.makeDocument;
    module.makeView = documents.makeView;
    module.addDroppedFiles = [](const QStringList& paths) {
        // The main window is looked up when files are dropped, not at registration; without an
        // application the parent is null.
        MainApp* app = MainApp::TheMainApp();
        AddDroppedDocuments(paths, app ? app->GetMainWnd() : nullptr);
    };
    module.makeVolume = [](const QString& tableName) -> std::unique_ptr<Volume> {
        return std::make_unique<FileMgtVol>(tableName);
    };
    module.describeRecord = [](Record& record) { return BuildDocumentLinkInfo(record); };
    module.runRecordDialog = [](Volume& table, bool bNew, const LinkInfo* link, QWidget* parent) {
        // A table of another kind makes the cast null, and the dialog is not run.
        auto* documents = dynamic_cast<FileMgtVol*>(&table);
        return documents && AddFileMgtDlg::RunOnTable(*documents, bNew, link, QString(), parent);
    };
    return module;
}
