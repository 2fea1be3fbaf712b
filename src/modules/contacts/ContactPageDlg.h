#pragma once
// The base of the contact dialog's own pages: each reaches its dialog, the
// dialog's contact buffer and the dialog's state (stored, new, duplicate),
// and shows the folder's captions of its fields again on request.
#include "framework/dialogs/PageTabDlg.h"

#include <cstdint>

class AddContactDlg;
class ContactRec;

class ContactPageDlg : public PageTabDlg {
    Q_OBJECT
public:
    explicit ContactPageDlg(const DialogTemplate& tmpl);

    // The captions of the page's fields; bRelist: the user lists named by
    // captions follow the new names.
    virtual void ShowLabels(bool bRelist) {}

protected:
    AddContactDlg& Owner() const;
    ContactRec& Contact() const;
    std::int16_t State() const;
    // The folder's caption of user label n, as stored (with its '&' and ':').
    QString UserLabel(int n) const;
};
