#pragma once
// The base of the contact dialog's own pages: each reaches its dialog, the
// dialog's contact buffer and the dialog's state (stored, new, duplicate),
// and shows the folder's captions of its fields again on request.
#include "framework/dialogs/PageTabDlg.h"

#include <cstdint>

class AddContactDlg;
class ComboBox;
class ContactRec;

// Takes the combo's typed text into its user list at once, on the list as
// stored now: two pages show combos on one list (the cities, states and
// countries of both addresses), and each must add to what the other learnt.
void LearnIntoList(ComboBox& list);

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
    // A refused value: the page comes to the front with the focus on the control.
    void ShowRefused(QWidget* control);
};
