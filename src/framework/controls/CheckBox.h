#pragma once
// A check box with a third, unknown (grey) state.
#include "framework/controls/ControlWrapper.h"

#include <QCheckBox>

class CheckBox : public ControlWrapper {
public:
    // "CheckBox %u is not in dialog." when the dialog has no such control.
    void Attach(QWidget* dialog, unsigned id);
    QCheckBox* Box() const { return qobject_cast<QCheckBox*>(Widget()); }

    // Known: a two-state box checked or not; unknown: a three-state box in the grey state.
    void SetTriState(bool bKnown, bool bChecked);
    // bChecked = checked; false when the user left the value unknown.
    bool GetTriState(bool* bChecked) const;
};
