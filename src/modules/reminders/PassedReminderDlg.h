#pragma once
// The question asked when a reminder's due moment has already passed: keep it
// anyway (Yes) or not (No). Yes also stores "Disable this message".
#include "framework/controls/CheckBox.h"
#include "framework/dialogs/Dialog.h"

class PassedReminderDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4681,
        kIdText = 2983,
        kIdDisable = 2968,
        kIdNote = 2984,
        kIdYes = 6,
        kIdNo = 7,
    };

    explicit PassedReminderDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    CheckBox m_disable;
};
