#pragma once
// A push button of a dialog, bound by id.
#include "framework/controls/ControlWrapper.h"

#include <QPushButton>

class Button : public ControlWrapper {
public:
    // "Button %u is not in dialog." when the dialog has no such control.
    void Attach(QWidget* dialog, unsigned id) { AttachById(dialog, id, "Button", 300); }
    QPushButton* Push() const { return qobject_cast<QPushButton*>(Widget()); }
};
