#pragma once
// "To-Do List Setup": whether a new to-do gets a reminder by itself.
#include "framework/controls/CheckBox.h"
#include "framework/dialogs/Dialog.h"

class TodosSetupDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4713, kIdReminder = 2502 };

    explicit TodosSetupDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    CheckBox m_reminder;
};
