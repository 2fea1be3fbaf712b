/*
 * Routes the list's keys, double clicks and right clicks to its pop-up, leaving other keys to
 * ItemListBox.
 */
#include "modules/calendar/views/PopupItemList.h"

#include "modules/calendar/views/ItemPopup.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

AgendaVol* PopupItemList::GetVolume() const { return m_popup.GetVolume(); }

const std::vector<CalendarItem>& PopupItemList::GetItems(int key) const { return m_popup.GetItems(key); }

void PopupItemList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_popup.OnListKey(event->key());
        return;
    case Qt::Key_Escape:
        if (isVisible())
            m_popup.Close();
        return;
    default:
        ItemListBox::keyPressEvent(event);
    }
}

void PopupItemList::focusOutEvent(QFocusEvent* event)
{
    ItemListBox::focusOutEvent(event);
    // A menu opened over the list takes the focus with PopupFocusReason and must not close it. The
    // visibility tests skip a pop-up that is already hidden.
    if (isVisible() && m_popup.isVisible() && event->reason() != Qt::PopupFocusReason)
        m_popup.Close();
}

void PopupItemList::mouseDoubleClickEvent(QMouseEvent*)
{
    // With nothing selected a double click does nothing; otherwise it acts as Enter.
    if (GetSelectedUid() != 0)
        m_popup.OnListKey(Qt::Key_Return);
}

void PopupItemList::contextMenuEvent(QContextMenuEvent* event)
{
    m_popup.OnListRightClick(event->globalPos(), event->modifiers().testFlag(Qt::ControlModifier));
}
