#include "framework/bars/StatusTextObj.h"

#include "framework/paint/DrawHelpers.h"

#include <QPainter>

void StatusText::Init(SuperBar* bar, unsigned commandId, const QString& text, const QString& label, QColor colour,
                      int separators, int frame)
{
    StatusObj::Init(bar, commandId, text, label, colour, separators);
    m_frame = frame;
}

QSize StatusText::CalcSize(const QFontMetrics& metrics) const { return StatusObj::CalcSize(metrics) + QSize(4, 6); }

void StatusText::Draw(QPainter& painter)
{
    const QRect inner = m_rect.adjusted(1, 1, -1, -1);
    if (m_frame == kSunken)
        DCDrawSunkenFrame(painter, inner);
    else if (m_frame == kRaised)
        DCDrawRaisedFrame(painter, inner);
    DrawFace(painter, m_rect, Qt::AlignHCenter);
}

bool StatusText::OnMouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint point)
{
    if (type == QEvent::MouseButtonPress && m_rect.contains(point) && !m_captured) {
        SetCapture();
        if (m_enabled)
            SendCommand(0x0201);
        return true;
    }
    // A release is taken only by the pane that holds it or lies under it, so
    // that a button after the pane still gets its own release.
    if (type == QEvent::MouseButtonRelease && (m_captured || m_rect.contains(point))) {
        if (m_captured)
            ReleaseCapture();
        return true;
    }
    return StatusObj::OnMouse(type, buttons, point);
}
