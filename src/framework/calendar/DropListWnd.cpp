/*
 * Carries a picker in a pop-up frame under a combo and passes what the picker reports to the combo
 * through the Forward callback. ShowUnder sizes, places and shows the frame; the show event sends
 * kMsgDropShown through m_forward before focus goes to the picker. Messages from the picker then
 * arrive in event, which forwards three of them.
 */
#include "framework/calendar/DropListWnd.h"

#include "framework/calendar/MonthCalendar.h"
#include "framework/calendar/TimePicker.h"
#include "framework/base/WinMessageEvent.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

bool OpensDropDown(QComboBox* combo, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QLineEdit* edit = combo->lineEdit();
        // With an editable combo, a left press inside the line edit is left to text editing; a
        // press elsewhere on the combo opens. Without a line edit, every left press opens.
        return mouse->button() == Qt::LeftButton && (!edit || !edit->geometry().contains(mouse->position().toPoint()));
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
    }
    return false;
}

DropListWnd::DropListWnd(QWidget* combo, Forward forward)
    : QFrame(combo, Qt::Popup), m_forward(std::move(forward))
{
    setFrameShape(QFrame::Box);
    setObjectName(QStringLiteral("DropListWnd"));
}

void DropListWnd::ShowUnder(QWidget* combo, QWidget* picker, int margin)
{
    resize(picker->size() + QSize(margin, margin));
    move(combo->mapToGlobal(QPoint(1, combo->height() + 1)));
    show();
    picker->setFocus();
}

void DropListWnd::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (m_forward)
        m_forward(kMsgDropShown, nullptr);
}

bool DropListWnd::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        switch (message->Message()) {
        case kMsgTimePicked: case kMsgCloseDropDown: case kMsgDatePicked:
            // Without a callback the message is dropped but still counts as handled.
            if (m_forward)
                m_forward(message->Message(), message->Pointer());
            return true;
        default:
            return true;   // the calendar's moves and double clicks stay inside
        }
    }
    return QFrame::event(event);
}
