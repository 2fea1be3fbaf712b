/*
 * Carries the program's messages through Qt's event system under a single event type. Sending is
 * synchronous and brings back an answer, while posting returns at once and has none.
 */
#include "framework/base/WinMessageEvent.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QWidget>

QEvent::Type WinMessageEvent::EventType()
{
    // Registered once and kept, since each registration yields a different number and receivers
    // could not recognise the event.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WinMessageEvent::WinMessageEvent(unsigned message, std::uintptr_t wParam, void* pointer,
                                 std::intptr_t lParam)
    : QEvent(EventType()), m_message(message), m_wParam(wParam), m_pointer(pointer), m_lParam(lParam)
{
}

std::intptr_t SendWinMessage(QObject* target, unsigned message, std::uintptr_t wParam, void* pointer,
                             std::intptr_t lParam)
{
    if (!target)
        return 0;
    // It can live on the stack because sendEvent returns after delivery and does not take
    // ownership.
    WinMessageEvent event(message, wParam, pointer, lParam);
    QCoreApplication::sendEvent(target, &event);
    return event.Result();
}

void PostWinMessage(QObject* target, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (target)   // Qt drops events posted to an object that is deleted before delivery
        QCoreApplication::postEvent(target, new WinMessageEvent(message, wParam, nullptr, lParam));
}

void SendWinIniChange(QWidget* widget, const QString& section)
{
    // The receiver gets a pointer to this local copy, valid only during the call.
    QString copy = section;
    SendWinMessage(widget, kMsgWinIniChange, 0, section.isEmpty() ? nullptr : &copy);
}
