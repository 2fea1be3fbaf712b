/*
 * Sets the document's title, using the argument only without a template.
 */
#include "modules/wordproc/OutlinerDoc.h"

#include "framework/mdi/DocTemplate.h"

void OutlinerDoc::SetDocumentTitle(const QString& title)
{
    SetTitle(GetDocTemplate() ? GetDocTemplate()->GetDocString(0) : title);
}
