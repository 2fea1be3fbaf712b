#pragma once
// A rectangle drawn inside a parent window, with its own painting and mouse
// handling: the base of the bar objects and the calendar views' cells.
#include <QEvent>
#include <QPoint>
#include <QRect>

class QPainter;
class QWidget;

class WinRect {
public:
    WinRect() = default;
    virtual ~WinRect() = default;

    virtual void Draw(QPainter& painter) {}
    // True when the object took the message.
    virtual bool OnMouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint point) { return false; }

    QRect GetRect() const { return m_rect; }
    void SetRect(const QRect& rect) { m_rect = rect; }
    QWidget* GetParent() const { return m_parent; }
    void SetParent(QWidget* parent) { m_parent = parent; }
    bool IsCaptured() const { return m_captured; }
    // The parent receives the mouse while the object holds it ("poParent").
    void SetCapture();
    void ReleaseCapture();

protected:
    QRect m_rect;
    QWidget* m_parent = nullptr;
    bool m_captured = false;
};
