#pragma once
// The program's private window messages as one typed Qt event: the message id,
// a word parameter, a pointer (or a long parameter) and the receiver's answer.
// Where the sender waits for the answer the event is sent (SendWinMessage);
// where the program posts, it is posted and carries no pointer.
#include <QEvent>
#include <cstdint>

class QObject;
class QString;
class QWidget;

// Message ids that cross the framework's classes.
enum WinMessageId : unsigned {
    kMsgMayViewClose = 0x3669,
    kMsgTimerTick = 0x366A,        // wParam = timer id
    kMsgDragQueryDrop = 0x366B,    // wParam = source list's control id
    kMsgDragDrop = 0x366C,
    kMsgListItemMoved = 0x371B,
    kMsgTabLeaving = 0x3726,       // wParam = tab being left; non-zero refuses
    kMsgTabChosen = 0x3727,        // wParam = new tab
    kMsgNetworkRefresh = 0x28DB,
    kMsgWinIniChange = 0x001A,     // pointer = the section name (QString*) or none
};

class WinMessageEvent final : public QEvent {
public:
    // The one event type, registered on first use.
    static QEvent::Type EventType();

    WinMessageEvent(unsigned message, std::uintptr_t wParam, void* pointer = nullptr,
                    std::intptr_t lParam = 0);

    unsigned Message() const { return m_message; }
    std::uintptr_t WParam() const { return m_wParam; }
    void* Pointer() const { return m_pointer; }
    std::intptr_t LParam() const { return m_lParam; }
    std::intptr_t Result() const { return m_result; }
    void SetResult(std::intptr_t result) { m_result = result; }

private:
    unsigned m_message;
    std::uintptr_t m_wParam;
    void* m_pointer;
    std::intptr_t m_lParam;
    std::intptr_t m_result = 0;
};

// Delivers the message at once and answers the receiver's result (0 when
// there is no receiver or it ignored the message).
std::intptr_t SendWinMessage(QObject* target, unsigned message, std::uintptr_t wParam = 0,
                             void* pointer = nullptr, std::intptr_t lParam = 0);

// Queues the message; it is handled when the event loop takes it. A receiver
// destroyed before then never sees it.
void PostWinMessage(QObject* target, unsigned message, std::uintptr_t wParam = 0,
                    std::intptr_t lParam = 0);

// Tells the window that a win.ini section changed (none: every section).
void SendWinIniChange(QWidget* widget, const QString& section);
