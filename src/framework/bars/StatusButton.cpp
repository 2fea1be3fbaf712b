/*
 * Draws a bevelled button and turns mouse events into check changes and commands. A push button
 * captures the mouse and fires on release; the other styles fire on the press that takes them
 * down, and only a sticky one can be clicked up again. Events that the button leaves alone go on
 * to StatusObj::OnMouse, which handles the hover prompt.
 */
#include "framework/bars/StatusButton.h"

#include "framework/paint/DrawHelpers.h"
#include "framework/bars/SuperBar.h"

#include <QApplication>
#include <QPainter>

void StatusButton::Init(SuperBar* bar, unsigned commandId, const QString& text, const QString& label, QColor colour,
                        int separators, int style)
{
    StatusObj::Init(bar, commandId, text, label, colour, separators);
    m_style = style;
    m_check = 0;
}

QSize StatusButton::Border() const { return IsToolBar() ? QSize(6, 5) : QSize(4, 4); }

QSize StatusButton::CalcSize(const QFontMetrics& metrics) const { return StatusObj::CalcSize(metrics) + Border(); }

void StatusButton::SetCheck(int state, bool bRepaint)
{
    if ((state != 0) == (m_check != 0))
        return;
    m_check = state;
    if (bRepaint)
        Redraw();
}

void StatusButton::Draw(QPainter& painter)
{
    // Set directly, not through SetCheck, as the button is being painted already; a disabled
    // button thus comes back up.
    if (!m_enabled)
        m_check = 0;
    const int L = m_rect.left(), T = m_rect.top();
    const int R = L + m_rect.width(), B = T + m_rect.height();
    // R and B lie one past the last pixel, and the bevel runs one pixel inside the border: left 10
    // and width 20 give R = 30, l = 11 and r = 28.
    const int l = L + 1, t = T + 1, r = R - 2, b = B - 2;
    painter.setPen(Qt::black);
    painter.setBrush(kFaceGrey);
    painter.drawRoundedRect(QRect(L, T, R - L - 1, B - T - 1), 1, 1);
    painter.setPen(IsDown() ? kShadowGrey : Qt::white);
    DCPolyline(painter, {QPoint(l, b), QPoint(l, t), QPoint(IsDown() ? r + 1 : r, t)});
    if (!IsDown()) {
        painter.setPen(kShadowGrey);
        DCPolyline(painter, {QPoint(l, b), QPoint(r, b), QPoint(r, t)});
        if (IsToolBar())
            DCPolyline(painter, {QPoint(l + 1, b - 1), QPoint(r - 1, b - 1), QPoint(r - 1, t + 1)});
    }
    QRect face = RectFromEdges(l, t, r, b);
    if (IsDown())
        face.translate(1, 1);
    DrawFace(painter, face, Qt::AlignHCenter);
}

bool StatusButton::OnMouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint point)
{
    const bool bInside = m_rect.contains(point);
    if (m_style == kPush) {
        if (type == QEvent::MouseButtonPress && bInside && !m_captured) {
            if (!m_enabled) {
                QApplication::beep();
            } else {
                SetCheck(1, true);
                SetCapture();
            }
            return true;
        }
        if (type == QEvent::MouseMove && m_captured && m_enabled) {
            SetCheck(bInside ? 1 : 0, true);
            return true;
        }
        if (type == QEvent::MouseButtonRelease && m_captured) {
            SetCheck(0, true);
            ReleaseCapture();
            // m_enabled is tested again because the command update may disable the button while it
            // is held.
            if (m_enabled && bInside)
                SendCommand(0x0202);
            return true;
        }
    } else {
        if (type == QEvent::MouseButtonPress && bInside && m_enabled) {
            // The first press sends 1 without capturing, so its own release changes nothing. A
            // press on a sticky button that is down captures, and the release inside sends 0; a
            // latching one just swallows the press.
            if (!IsDown()) {
                SetCheck(1, true);
                SendCommand(1);
            } else if (m_style == kSticky) {
                SetCapture();
            }
            return true;
        }
        if (type == QEvent::MouseButtonRelease && m_captured) {
            if (bInside) {
                SetCheck(0, true);
                SendCommand(0);
            }
            ReleaseCapture();
            return true;
        }
    }
    return StatusObj::OnMouse(type, buttons, point);
}
