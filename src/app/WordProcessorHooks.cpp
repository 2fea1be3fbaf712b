/*
 * Passes document information and open requests between the word processor and the document side.
 * A log entry becomes a DocumentEntry row, an empty stored description becomes no answer, and an
 * open or print request is left pending for a new window to pick up.
 */
#include "app/WordProcessorHooks.h"

#include "framework/base/WinApp.h"
#include "framework/mdi/DocTemplate.h"
#include "modules/documents/DocumentLog.h"
#include "modules/wordproc/PendingRequests.h"

namespace {
constexpr int kWordProcessorViewType = 6;
}

WordProcessorHooks::WordProcessorHooks()
    : m_logScope(static_cast<DocumentLog&>(*this)), m_openScope(static_cast<RichTextDocuments&>(*this))
{
}

bool WordProcessorHooks::AddOrUpdate(const DocumentLogEntry& entry)
{
    DocumentEntry row;
    row.fileName = entry.path;
    row.description = entry.description;
    // Without a valid user date the row keeps the date a new DocumentEntry starts with.
    if (entry.userDate && entry.userDate->isValid())
        row.userDate = Date(entry.userDate->month(), entry.userDate->day(), entry.userDate->year());
    row.userText = entry.userText;
    row.userList1 = entry.userList1;
    row.userList2 = entry.userList2;
    row.notes = entry.notes;
    return LogDocument(row);
}

std::optional<QString> WordProcessorHooks::DescriptionOf(const QString& path)
{
    const QString description = FindDocumentDescription(path);
    if (description.isEmpty())
        return std::nullopt;
    return description;
}

std::optional<bool> WordProcessorHooks::OpenRichText(const QString& path, bool bPrint)
{
    WinApp* app = WinApp::TheApp();
    DocTemplate* tmpl = app ? app->GetDocTemplate(kWordProcessorViewType) : nullptr;
    if (!tmpl)
        return std::nullopt;
    // The request has to be pending before the window is made, because OpenNewDocument is given
    // neither the path nor the print flag.
    SetPendingOpen(path, bPrint);
    if (!tmpl->OpenNewDocument()) {
        (void)TakePendingRequest();   // nobody is left to carry it out
        return false;
    }
    return true;
}
