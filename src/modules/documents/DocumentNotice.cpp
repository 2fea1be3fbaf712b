/*
 * Finds the document template of the FILEMGT view type and has its documents updated with the
 * given table; without an application or a template it does nothing.
 */
#include "modules/documents/DocumentNotice.h"

#include "browser/view/TableDoc.h"
#include "framework/base/WinApp.h"
#include "modules/documents/FileMgtVol.h"

void NotifyDocumentsChanged(Volume& table)
{
    WinApp* app = WinApp::TheApp();
    if (DocTemplate* tmpl = app ? app->GetDocTemplate(FileMgtVol::kViewType) : nullptr)
        TableDoc::UpdateTemplateDocs(tmpl, table, nullptr);
}
