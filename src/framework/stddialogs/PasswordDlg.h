#pragma once
// The Password dialog: sets, changes or switches off the start-up password.
// The old password is checked when OK is pressed (the hash is slow by
// design, so not at every keystroke).
#include "framework/dialogs/Dialog.h"

class PasswordDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 13870, kIdOld = 1000, kIdNew = 1001, kIdConfirm = 1002, kIdUse = 1003,
        kIdOldLabel = 1004, kIdNewLabel = 1005, kIdConfirmLabel = 1006,
    };

    explicit PasswordDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void UpdateControls();
    QString Text(unsigned id) const;
    bool IsUseChecked() const;

    bool m_bStored = false;
};
