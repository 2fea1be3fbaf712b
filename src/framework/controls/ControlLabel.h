#pragma once
// A label that is enabled and shown together with the control it names.
#include "framework/controls/ControlWrapper.h"

#include <QPointer>

class ControlLabel : public ControlWrapper {
public:
    // The dialog's static of that id ("bSuccess" when there is none) and the control it names.
    void Attach(QWidget* dialog, unsigned id, QWidget* control);
    void Enable(bool bEnable);
    void Show(bool bShow);
    QWidget* Control() const { return m_control; }

private:
    QPointer<QWidget> m_control;
};
