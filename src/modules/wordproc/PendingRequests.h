#pragma once
// Requests to the built-in word processor are never sent to an open editor:
// one request is set and the next new Word Processor window carries it out
// when it is first shown (a file to open or print, a merge of contact rows,
// a paste of the clipboard). The merge's view is held weakly: a request
// whose view has closed is dropped.
#include <QPointer>
#include <QString>

#include "browser/view/BrowseView.h"

struct PendingRequest {
    QString file;                    // the file to open, or the merge document
    QPointer<BrowseView> mergeView;  // the contact view whose rows a merge uses
    bool bMerge = false;
    int mergeScope = 0;              // 0 all, 1 selected, 2 tagged rows
    bool bMergeFax = false;
    bool bMergePrompt = false;
    bool bOpenPrint = false;
    bool bPaste = false;
};

void SetPendingMerge(const QString& file, BrowseView* view, int scope, bool bFax, bool bPromptForFax);
void SetPendingOpen(const QString& file, bool bPrint);
void SetPendingPaste();
bool IsPastePending();
// The request as it stands, emptied for the next window.
PendingRequest TakePendingRequest();
