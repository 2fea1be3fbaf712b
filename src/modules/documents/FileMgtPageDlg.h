#pragma once
// The base of the Document dialog's own pages: each reaches its dialog, the
// dialog's document buffer and whether the dialog is adding a new document.
#include "framework/dialogs/PageTabDlg.h"

class AddFileMgtDlg;
class FileMgtRec;

class FileMgtPageDlg : public PageTabDlg {
    Q_OBJECT
public:
    FileMgtPageDlg(const DialogTemplate& tmpl, unsigned captionId);

protected:
    AddFileMgtDlg& Owner() const;
    FileMgtRec& Document() const;
    bool IsAdding() const;
};
