#pragma once
// Every control of a dialog carries its numeric id: the dynamic property
// "ctrlId" and the object name "ctrl_<id>". Wrappers and tests find controls
// by these ids, as the program always has.
#include <QString>

class QWidget;

constexpr unsigned kStaticId = 0xFFFF;   // labels and frames nobody addresses

void SetControlId(QWidget* control, unsigned id);
// The control's id, 0 when it has none.
unsigned ControlId(const QWidget* control);
QString ControlObjectName(unsigned id);

// The dialog's own control of that id, or nullptr. Controls of a nested
// dialog (the pages of a tabbed dialog) belong to that dialog, not to this one.
QWidget* FindControl(const QWidget* dialog, unsigned id);

template <class T>
T* FindControlAs(const QWidget* dialog, unsigned id)
{
    return qobject_cast<T*>(FindControl(dialog, id));
}
