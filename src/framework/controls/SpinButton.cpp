/*
 * Turns mouse presses on the two halves of a widget into repeated notices. A press records the
 * half, resumes the repeat timer and notifies once; each timer message then arrives in event() and
 * notifies again for whichever half m_pressed holds at that moment. Moves update m_pressed, and
 * the release suspends the timer and clears the state. Derived classes supply the part rectangles
 * and the size, and CreateAt has to run first because it starts the timer.
 */
#include "framework/controls/SpinButton.h"

#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "framework/paint/DrawHelpers.h"
#include "framework/base/WinMessageEvent.h"

#include <QMouseEvent>
#include <QPainter>

SpinButton::SpinButton() = default;

bool SpinButton::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()
        && static_cast<WinMessageEvent*>(event)->Message() == kMsgTimerTick) {
        // m_pressed is kNone while the held mouse is off both halves; the tick is still consumed,
        // but nobody is notified.
        if (m_pressed != kNone)
            Notify(m_pressed);
        return true;
    }
    return QWidget::event(event);
}

SpinButton::~SpinButton() = default;

bool SpinButton::CreateAt(QWidget* parent, QPoint position, bool bCorner, unsigned id)
{
    if (!parent)
        return false;
    setParent(parent);
    SetControlId(this, id);
    const QSize size = GetSize();
    resize(size);
    // Centring uses integer halves: a 16 by 11 button centred on (100, 50) goes to (92, 45).
    move(bCorner ? position : position - QPoint(size.width() / 2, size.height() / 2));
    m_pressed = kNone;
    m_tracking = false;
    m_repeat.Start(kRepeatMs, this, kRepeatTimerId, false);
    // setParent hides a widget, so it has to be shown again.
    show();
    return true;
}

int SpinButton::HitTest(QPoint point) const
{
    if (GetPartRect0().contains(point))
        return 0;
    if (GetPartRect1().contains(point))
        return 1;
    return kNone;
}

void SpinButton::Notify(int part)
{
    if (m_notify) {
        m_notify(part);
        return;
    }
    if (CommandTarget* owner = CommandTarget::OwnerOf(this))
        owner->OnCommand(CommandRecord{ControlId(this), static_cast<unsigned>(part), this});
}

void SpinButton::mousePressEvent(QMouseEvent* event)
{
    m_pressed = HitTest(event->position().toPoint());
    if (m_pressed == kNone)
        return;
    m_tracking = true;
    m_repeat.Resume();
    repaint();
    Notify(m_pressed);
}

void SpinButton::mouseMoveEvent(QMouseEvent* event)
{
    // Tracking stays on while the pointer is outside, so coming back onto a half resumes its
    // notices without a new press.
    if (!m_tracking)
        return;
    const int part = HitTest(event->position().toPoint());
    if (part != m_pressed) {
        m_pressed = part;   // onto the other half it repeats that one; outside it pauses
        repaint();
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_tracking)
        return;
    m_repeat.Suspend();
    m_tracking = false;
    m_pressed = kNone;
    repaint();
}

void SpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect parts[2] = {GetPartRect0(), GetPartRect1()};
    for (int i = 0; i < 2; ++i) {
        const QRect r = parts[i];
        const bool pressed = m_pressed == i;
        painter.fillRect(r, palette().color(QPalette::Button));
        // Half 0 points right, half 1 left; the pressed half is filled.
        const int dir = i == 0 ? 1 : -1;
        const QPoint c = r.center();
        const QPolygon arrow({c + QPoint(-dir * 2, -4), c + QPoint(-dir * 2, 4), c + QPoint(dir * 2, 0)});
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 0));
        painter.setBrush(pressed ? palette().color(QPalette::ButtonText) : Qt::transparent);
        painter.drawPolygon(arrow);
    }
}
