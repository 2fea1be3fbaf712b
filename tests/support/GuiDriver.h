#pragma once
// Drives widgets in the offscreen tests: keys to the focus widget, clicks,
// and a watchdog that ends a modal run that a test failed to end.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

inline void SendKey(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

// A key to whatever has the focus now.
inline void SendKeyToFocus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QWidget* focus = QApplication::focusWidget();
    if (focus)
        SendKey(focus, key, mods, text);
}

inline void TypeText(QWidget* target, const QString& text)
{
    for (QChar c : text)
        SendKey(target, 0, Qt::NoModifier, QString(c));
}

inline void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Shows the window and makes it the active one, so that focus works offscreen.
inline void ShowActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    QApplication::processEvents();
}

// Ends a modal run with code 99 after a generous time, so that a broken test fails instead of hanging.
inline void Watchdog(QDialog* dialog)
{
    QPointer<QDialog> guard(dialog);
    QTimer::singleShot(10000, [guard] { if (guard) guard->done(99); });
}
