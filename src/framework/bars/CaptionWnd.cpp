/*
 * Draws a small frameless window's caption and turns mouse input on it into dragging, pinning,
 * help or hiding. PartRect is the one source of button geometry: painting and hit testing both go
 * through it. A left press starts either a drag or a pressed part, held in m_dragging and
 * m_pressed, and the release ends whichever is active. Closing goes through closeEvent, which
 * toggles visibility instead of letting the window close.
 */
#include "framework/bars/CaptionWnd.h"

#include "framework/paint/DrawHelpers.h"
#include "framework/base/Help.h"
#include "framework/base/WinMessageEvent.h"
#include "util/ErrorReport.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr unsigned kMsgIsTopmost = 0x36C3;
constexpr unsigned kHelpContextPopup = 0x50000;
}

CaptionWnd::CaptionWnd() : m_captionSize(11, 11) {}

bool CaptionWnd::Create(QWidget* parent, unsigned style, unsigned helpId)
{
    // Without a system frame, the caption and border have to come from paintEvent and the moving
    // from the mouse handlers.
    setParent(parent, Qt::Tool | Qt::FramelessWindowHint);
    m_style = style;
    m_helpId = helpId;
    TS_ASSERT(MakeErrorCode(kLibFramework, 43, 90), m_captionSize.height());
    setMouseTracking(false);
    return true;
}

void CaptionWnd::SetTopmost(bool bTopmost)
{
    if (bTopmost == m_topmost)
        return;
    m_topmost = bTopmost;
    // Read before setWindowFlag, since afterwards isVisible would report false and the window
    // would stay hidden.
    const bool bVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, bTopmost);
    if (bVisible)
        show();   // changing the flag hides a window
    update();
}

// Gives a part's square in window coordinates, whether or not the style shows that button. In a
// window 100 wide with 11 by 11 parts, help starts at x = 89. The pin then starts at 89 - 10 = 79,
// so the two share column 89 and their frames meet without a double edge.
QRect CaptionWnd::PartRect(Part part) const
{
    const int w = m_captionSize.width();
    const int width = this->width();
    switch (part) {
    case kClose: return QRect(QPoint(0, 0), m_captionSize);
    case kHelp: {
        const int x = width - w;
        TS_ASSERT(MakeErrorCode(kLibFramework, 43, 130), x > 0);
        return QRect(QPoint(x, 0), m_captionSize);
    }
    case kPin: {
        int x = width - w;
        if (HasHelpButton())
            x -= w - 1;
        TS_ASSERT(MakeErrorCode(kLibFramework, 43, 138), x > 0);
        return QRect(QPoint(x, 0), m_captionSize);
    }
    default: return QRect();
    }
}

CaptionWnd::Part CaptionWnd::PartFromPoint(QPoint point) const
{
    if (PartRect(kClose).contains(point))
        return kClose;
    // The pin is tested before help, so the column the two squares share counts as the pin.
    if (HasPinButton() && PartRect(kPin).contains(point))
        return kPin;
    if (HasHelpButton() && PartRect(kHelp).contains(point))
        return kHelp;
    return kNone;
}

QRect CaptionWnd::DragArea() const
{
    int extra = 0;
    if (HasHelpButton())
        extra += m_captionSize.width();
    if (HasPinButton())
        extra += m_captionSize.width();
    const QRect caption(0, 0, width(), GetCaptionHeight());
    TS_ASSERT(MakeErrorCode(kLibFramework, 43, 160), extra < caption.width());
    // The second point is inclusive, hence the -1. At width 100 with both buttons, extra is 22 and
    // the area covers columns 11 to 77.
    return QRect(QPoint(m_captionSize.width(), 0), QPoint(caption.width() - extra - 1, caption.height() - 1));
}

void CaptionWnd::DrawPart(QPainter& painter, Part part, bool bPressed)
{
    const QRect r = PartRect(part);
    painter.fillRect(r, kFaceGrey);
    if (bPressed)
        DCDrawSunkenFrame(painter, r);
    else
        DCDrawRaisedFrame(painter, r);
    // A pressed part moves its glyph one pixel right and down, matching the sunken frame.
    const QPoint o = r.topLeft() + (bPressed ? QPoint(1, 1) : QPoint(0, 0));
    painter.setPen(Qt::black);
    switch (part) {
    case kClose:
        painter.fillRect(QRect(o + QPoint(2, 4), QSize(7, 2)), Qt::black);
        break;
    case kHelp: {
        QFont font = painter.font();
        font.setPixelSize(9);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(r.translated(bPressed ? 1 : 0, bPressed ? 1 : 0), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case kPin:
        if (m_topmost) {   // the pin pushed in
            painter.drawEllipse(QRect(o + QPoint(3, 3), QSize(4, 4)));
        } else {
            painter.drawLine(o + QPoint(2, 5), o + QPoint(5, 5));
            painter.drawRect(QRect(o + QPoint(5, 3), QSize(3, 4)));
        }
        break;
    default: break;
    }
}

void CaptionWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor frame = palette().color(QPalette::WindowText);
    painter.setPen(frame);
    // QPainter draws a one-pixel outline one pixel beyond the rectangle's width and height, so the
    // right and bottom edges are pulled in to stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect strip(0, 0, width(), GetCaptionHeight() + 1);
    painter.drawRect(strip.adjusted(0, 0, -1, -1));
    painter.fillRect(strip.adjusted(1, 1, -1, -1), palette().color(QPalette::Active, QPalette::Highlight));
    DrawPart(painter, kClose, m_pressed == kClose);
    if (HasPinButton())
        DrawPart(painter, kPin, m_pressed == kPin);
    if (HasHelpButton())
        DrawPart(painter, kHelp, m_pressed == kHelp);
}

void CaptionWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (DragArea().contains(point)) {
        m_dragging = true;
        // The grip point relative to the window's corner keeps the window from jumping under the
        // pointer. A press at (520, 305) on a window at (500, 300) stores (20, 5), and moving to
        // (530, 305) puts the corner at (510, 300).
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    const Part part = PartFromPoint(point);
    if (part == kNone)
        return;
    m_pressed = part;
    update();
}

void CaptionWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    if (m_pressed != kNone)
        update();
}

void CaptionWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        m_dragging = false;
        return;
    }
    if (m_pressed == kNone)
        return;
    // The part is copied and the pressed state cleared before acting, so the button is no longer
    // marked as held while close or help runs.
    const Part part = m_pressed;
    const bool bOver = PartFromPoint(event->position().toPoint()) == part;
    m_pressed = kNone;
    update();
    // Releasing away from the pressed part cancels the click.
    if (!bOver)
        return;
    if (part == kPin)
        SetTopmost(!m_topmost);
    else if (part == kClose)
        close();
    else if (part == kHelp)
        ShowHelpContext(kHelpContextPopup + m_helpId);
}

void CaptionWnd::ToggleVisible()
{
    if (isVisible())
        hide();
    else
        show();
}

void CaptionWnd::closeEvent(QCloseEvent* event)
{
    // Ignoring the event stops Qt from closing the window itself, which leaves ToggleVisible to
    // decide what happens.
    event->ignore();
    ToggleVisible();
}

bool CaptionWnd::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgIsTopmost) {
            // The answer travels back to the sender inside the event; other messages fall through
            // to QWidget.
            message->SetResult(m_topmost ? 1 : 0);
            return true;
        }
    }
    return QWidget::event(event);
}
