/*
 * Turns key presses in a notes edit into text, edit commands or dialog commands. Attach binds the
 * control, eventFilter sorts the keys pressed in it, and SendToDialog climbs the parent widgets to
 * the nearest Dialog and gives it the command.
 */
#include "notes/NotesEdit.h"

#include "framework/base/CommandIds.h"
#include "framework/dialogs/Dialog.h"

#include <QKeyEvent>

void NotesEdit::Attach(QWidget* dialog, unsigned id, int limit)
{
    ControlEdit::Attach(dialog, id, limit == 0 ? kDefaultLimit : limit);
}

bool NotesEdit::SendToDialog(unsigned id)
{
    // Without a widget the loop does not run, and with no Dialog above it the answer is false.
    for (QWidget* w = Widget() ? Widget()->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* dialog = qobject_cast<Dialog*>(w))
            return dialog->OnCommand(CommandRecord{.id = id});
    return false;
}

bool NotesEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Widget() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool bShift = key->modifiers() & Qt::ShiftModifier;
        const bool bCtrl = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Tab:
            // Answering true keeps Tab from moving the focus; Ctrl+Tab is left to the base filter.
            if (!bCtrl) {
                ReplaceSel(QStringLiteral("\t"));
                return true;
            }
            break;
        case Qt::Key_F4: OnEditCommand(kCmdInsertDateTime); return true;
        case Qt::Key_F2: SendToDialog(bShift ? kCmdSaveAs : kCmdSave); return true;
        case Qt::Key_F3: SendToDialog(bShift ? kCmdFind : kCmdFindNext); return true;
        case Qt::Key_F7: OnEditCommand(kCmdEditSpelling); return true;
        case Qt::Key_S: if (bCtrl) { SendToDialog(kCmdSave); return true; } break;
        case Qt::Key_F: if (bCtrl) { SendToDialog(kCmdFind); return true; } break;
        default: break;
        }
    }
    return ControlEdit::eventFilter(watched, event);
}
