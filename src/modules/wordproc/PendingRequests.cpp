/*
 * Holds one process-wide request that the setters fill in and a new window takes. Each setter
 * writes only its own members; the rest keep their values until TakePendingRequest swaps in a
 * default request.
 */
#include "modules/wordproc/PendingRequests.h"

#include "browser/view/BrowseView.h"

#include <utility>

namespace {
PendingRequest& Pending()
{
    static PendingRequest request;
    return request;
}
} // namespace

void SetPendingMerge(const QString& file, BrowseView* view, int scope, bool bFax, bool bPromptForFax)
{
    PendingRequest& request = Pending();
    request.file = file;
    request.mergeView = view;
    // Kept apart from the weak view, so that a merge whose view has closed since (true with a null
    // view) differs from no merge at all.
    request.bMerge = view != nullptr;
    request.mergeScope = scope;
    request.bMergeFax = bFax;
    request.bMergePrompt = bPromptForFax;
}

void SetPendingOpen(const QString& file, bool bPrint)
{
    Pending().file = file;
    Pending().bOpenPrint = bPrint;
}

void SetPendingPaste() { Pending().bPaste = true; }
bool IsPastePending() { return Pending().bPaste; }

PendingRequest TakePendingRequest() { return std::exchange(Pending(), PendingRequest{}); }
