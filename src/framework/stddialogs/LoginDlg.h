#pragma once
// The Login dialog at start: the password, checked when OK is pressed; a
// wrong one keeps the dialog open with a message.
#include "framework/dialogs/Dialog.h"

class LoginDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 14073, kIdPassword = 1000 };

    LoginDlg();

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;
};
