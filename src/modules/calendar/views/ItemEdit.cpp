/*
 * Filters the events of the in-place edit widget and turns keys, mouse and focus changes into
 * calls on its pane or commands to the main window. An event answered with true stops here and
 * never reaches the widget; the rest goes on to FilterEdit, which applies the character rules.
 */
#include "modules/calendar/views/ItemEdit.h"

#include "modules/calendar/views/CalendarMessages.h"
#include "modules/calendar/views/CalendarSpeedMenu.h"
#include "modules/calendar/views/DayGrid.h"
#include "modules/calendar/views/ItemEditPane.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

ItemEdit::ItemEdit(ItemEditPane& pane) : m_pane(pane) { SetMode(kAnything); }

bool ItemEdit::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Masks out the keypad modifier, which Qt sets for the numeric keypad's Enter; otherwise
        // Ctrl with that key would not compare equal to ControlModifier.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        switch (key->key()) {
        case Qt::Key_Escape:
            m_pane.OnCancel();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Swallowed, so that Tab does not move the focus away, which would accept the edit
            // through FocusOut.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods == Qt::ControlModifier) {
                // A single-line edit has nowhere to put a break; the key is still consumed and
                // does not accept.
                if (auto* multi = qobject_cast<QPlainTextEdit*>(watched))
                    multi->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            m_pane.OnAccept();
            return true;
        case Qt::Key_F2:
            m_pane.OnAccept();
            return true;
        case Qt::Key_Insert:
            if (mods == Qt::NoModifier) {
                SendMainWindowCommand(kCmdAddActivity);
                return true;
            }
            break;
        default:
            break;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        SendMainWindowCommand(kCmdEditActivity);
        return true;
    case QEvent::ContextMenu:
        ShowCalendarSpeedMenu(m_pane.Grid().parentWidget(), true);
        return true;
    case QEvent::FocusOut: {
        // FilterEdit handles the focus loss first, and its answer is kept because OnAccept runs
        // before the return.
        const bool bHandled = FilterEdit::eventFilter(watched, event);
        auto* focus = static_cast<QFocusEvent*>(event);
        // A menu or the speed menu taking the focus does not end the edit.
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::MenuBarFocusReason)
            m_pane.OnAccept();
        return bHandled;
    }
    default:
        break;
    }
    return FilterEdit::eventFilter(watched, event);
}
