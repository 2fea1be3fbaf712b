#pragma once
// Asked when a view that already has a window is opened again: open a new
// window or activate the first; "Disable this Message" stops the question.
#include "framework/dialogs/Dialog.h"

class OpenViewOptionsDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 14088, kIdDisable = 1800, kIdOpenNew = 1801, kIdActivate = 1802, kIdNote = 1050 };

    explicit OpenViewOptionsDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
};
