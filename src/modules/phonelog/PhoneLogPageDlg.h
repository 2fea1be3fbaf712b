#pragma once
// The base of the Call dialog's own pages: each reaches its dialog and the
// dialog's call record.
#include "framework/dialogs/PageTabDlg.h"

class AddPhoneLogDlg;
class PhoneLogRec;

class PhoneLogPageDlg : public PageTabDlg {
    Q_OBJECT
public:
    explicit PhoneLogPageDlg(const DialogTemplate& tmpl);

protected:
    AddPhoneLogDlg& Owner() const;
    PhoneLogRec& Call() const;
};
