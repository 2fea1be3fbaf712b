#pragma once
// A button that shows a picture, bound by id.
#include "framework/controls/ControlWrapper.h"

#include <QAbstractButton>

class BitmapButton : public ControlWrapper {
public:
    // "BitmapButton %u is not in dialog." when the dialog has no such control.
    void Attach(QWidget* dialog, unsigned id) { AttachById(dialog, id, "BitmapButton", 320); }
};
