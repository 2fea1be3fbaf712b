#pragma once
// The base of the reminder dialog's pages: each reaches its dialog and the
// dialog's row.
#include "framework/dialogs/PageTabDlg.h"

class AddAlertsDlg;
class AlertsRec;

class AlertsPageDlg : public PageTabDlg {
    Q_OBJECT
public:
    explicit AlertsPageDlg(const DialogTemplate& tmpl);

protected:
    AddAlertsDlg& Owner() const;
    AlertsRec& Row() const;
};
