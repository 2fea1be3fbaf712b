#pragma once
// The base of the activity dialog's own pages: each reaches its dialog and
// the dialog's activity buffer.
#include "framework/dialogs/PageTabDlg.h"

class AddAgendaDlg;
class AgendaRec;

class AgendaPageDlg : public PageTabDlg {
    Q_OBJECT
public:
    explicit AgendaPageDlg(const DialogTemplate& tmpl);

protected:
    AddAgendaDlg& Owner() const;
    AgendaRec& Activity() const;
    // A refused value: the page comes to the front with the focus on the control.
    void ShowRefused(QWidget* control);
};
