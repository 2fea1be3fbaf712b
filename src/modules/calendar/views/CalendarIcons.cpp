/*
 * Draws each calendar picture from lines and filled shapes laid out on a square of 12 by 12 units.
 * The side, usually got from the device's resolution, only sets the scale, so a picture's
 * coordinates hold for every size. The painter's state is saved before and restored after, so
 * callers keep their pen, brush and transform.
 */
#include "modules/calendar/views/CalendarIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

// Whole-number division: 144 dpi gives 18, while 72 dpi gives 9 and is raised to 12.
int CalendarIconSide(int dpiY) { return std::max(12, dpiY / 8); }

void DrawCalendarIcon(QPainter& painter, CalendarIcon icon, QPoint topLeft, int side)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(topLeft);
    // Scaling comes after the move, or topLeft would be scaled too. A side of 18 gives 1.5, which
    // also widens the 0.8 outline to 1.2 pixels.
    painter.scale(side / 12.0, side / 12.0);
    const QPen outline(Qt::black, 0.8);
    switch (icon) {
    case CalendarIcon::Bell: {
        QPainterPath bell;
        bell.moveTo(6, 1);
        bell.cubicTo(2.5, 1, 3, 6, 1.5, 9);
        bell.lineTo(10.5, 9);
        // Ends at the starting point (6, 1), so the outline is closed without closeSubpath.
        bell.cubicTo(9, 6, 9.5, 1, 6, 1);
        painter.setPen(outline);
        painter.setBrush(QColor(220, 0, 0));
        painter.drawPath(bell);
        painter.drawEllipse(QRectF(4.8, 9, 2.4, 2.4));
        break;
    }
    case CalendarIcon::Notes:
        painter.setPen(outline);
        painter.setBrush(QColor(255, 240, 80));
        painter.drawRect(QRectF(2, 1, 8, 10));
        painter.drawLine(QPointF(3.5, 4), QPointF(8.5, 4));
        painter.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
        painter.drawLine(QPointF(3.5, 8), QPointF(7, 8));
        break;
    case CalendarIcon::Clocks:
        painter.setPen(outline);
        painter.setBrush(Qt::white);
        // The second clock is filled white over the first and hides the part they share, so the
        // order decides which lies in front.
        for (const QPointF c : {QPointF(4, 4.5), QPointF(8, 7.5)}) {
            painter.drawEllipse(c, 3.3, 3.3);
            painter.drawLine(c, c + QPointF(0, -2));
            painter.drawLine(c, c + QPointF(1.5, 0));
        }
        break;
    case CalendarIcon::Flag:
        painter.setPen(QPen(Qt::black, 1.0));
        painter.drawLine(QPointF(2.5, 1), QPointF(2.5, 11.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 0, 0));
        // The pole, 1 unit wide around x 2.5, ends at x 3, where the cloth begins.
        painter.drawPolygon(QPolygonF({QPointF(3, 1.5), QPointF(10.5, 3.5), QPointF(3, 6.5)}));
        break;
    case CalendarIcon::Cake:
        painter.setPen(outline);
        painter.setBrush(QColor(250, 200, 220));
        painter.drawRect(QRectF(1.5, 6, 9, 5));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRect(QRectF(5.4, 2.5, 1.2, 3.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 160, 0));
        painter.drawEllipse(QRectF(5.2, 0.6, 1.6, 2));
        break;
    case CalendarIcon::Telephone: {
        painter.setPen(outline);
        painter.setBrush(QColor(40, 40, 40));
        QPainterPath handset;
        handset.moveTo(1, 4);
        handset.cubicTo(1, 0.5, 11, 0.5, 11, 4);
        handset.lineTo(8.5, 5);
        handset.lineTo(8, 3.5);
        handset.cubicTo(6.5, 3, 5.5, 3, 4, 3.5);
        handset.lineTo(3.5, 5);
        handset.closeSubpath();
        painter.drawPath(handset);
        painter.drawRect(QRectF(2.5, 6.5, 7, 4.5));
        break;
    }
    }
    painter.restore();
}
