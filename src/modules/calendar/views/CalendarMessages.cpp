/*
 * Passes a dragged calendar item or a block of grid rows to a window that will take it. The asking
 * side uses AskWindowAt or AskWindowChain, which climbs from a window through its parents until
 * one gives a non-zero answer. The receiving side calls DispatchCalendarDrop, which unpacks the
 * message and stores the CalendarDropTarget handler's return value as that answer.
 */
#include "modules/calendar/views/CalendarMessages.h"

#include "browser/grid/GridRowDrop.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/base/WndHelpers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

// The defaults refuse, so a target overrides just the drops it takes and the question climbs on to
// its parent.
int CalendarDropTarget::OnCalendarItemDragOver(bool, Volume&, QPoint) { return 0; }
int CalendarDropTarget::OnCalendarItemDropped(bool, Volume&, QPoint) { return 0; }
int CalendarDropTarget::OnRowsDragOver(RowDropBlock&) { return 0; }
int CalendarDropTarget::OnRowsDropped(RowDropBlock&) { return 0; }

bool DispatchCalendarDrop(QEvent* event, CalendarDropTarget& target)
{
    if (event->type() != WinMessageEvent::EventType())
        return false;
    auto* message = static_cast<WinMessageEvent*>(event);
    const unsigned id = message->Message();
    if (id == kMsgCalItemDragOver || id == kMsgCalItemDropped) {
        auto* volume = static_cast<Volume*>(message->Pointer());
        // The handlers take references, so a null pointer is refused here; the message still
        // counts as handled.
        if (volume == nullptr) {
            message->SetResult(0);
            return true;
        }
        const bool bReminder = message->WParam() != 0;
        // The message brings no position, so the cursor's place at this moment stands for the drop
        // point.
        const QPoint global = QCursor::pos();
        message->SetResult(id == kMsgCalItemDragOver ? target.OnCalendarItemDragOver(bReminder, *volume, global)
                                                     : target.OnCalendarItemDropped(bReminder, *volume, global));
        return true;
    }
    if (id == kMsgRowsDragOver || id == kMsgRowsDropped) {
        auto* rows = static_cast<RowDropBlock*>(message->Pointer());
        if (rows == nullptr) {
            message->SetResult(0);
            return true;
        }
        message->SetResult(id == kMsgRowsDragOver ? target.OnRowsDragOver(*rows) : target.OnRowsDropped(*rows));
        return true;
    }
    return false;
}

std::intptr_t AskWindowChain(QWidget* window, unsigned message, std::uintptr_t wParam, void* pointer)
{
    for (QWidget* w = window; w != nullptr; w = w->parentWidget()) {
        if (const std::intptr_t answer = SendWinMessage(w, message, wParam, pointer))
            return answer;
        // Tested after the send: a top-level window is still asked, but the window that owns it is
        // not.
        if (w->isWindow())
            break;
    }
    return 0;
}

std::intptr_t AskWindowAt(QPoint global, unsigned message, std::uintptr_t wParam, void* pointer)
{
    // widgetAt gives null where this application has no widget; the loop then never runs and the
    // answer is 0.
    return AskWindowChain(QApplication::widgetAt(global), message, wParam, pointer);
}

bool IsCopyDrop()
{
    // Queries the keyboard's present state; keyboardModifiers() would give the state known from
    // the last event received.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void SendMainWindowCommand(unsigned id)
{
    if (WinApp* app = WinApp::TheApp(); app != nullptr && app->GetMainWnd() != nullptr)
        SendCommand(id, app->GetMainWnd());
}
