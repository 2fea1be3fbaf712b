/*
 * Draws lines, frames, text and shadows through a QPainter with the habits of Windows GDI, where a
 * line leaves out its end point and a rectangle its right and bottom edges. The frames are built
 * from DCPolyline, which is built from DCLine; both draw with the painter's current pen. The
 * routines that change pen, brush or font save the painter and restore it, so the caller's
 * settings survive.
 */
#include "framework/DrawHelpers.h"

#include "util/StringUtil.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <cstdarg>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

void SolidLine(QPainter& painter, const QColor& colour, QPoint from, QPoint to)
{
    // A pen of width 0 stays one pixel wide at any painter scale. The pen is left changed here, so
    // callers save and restore the painter.
    painter.setPen(QPen(colour, 0));
    DCLine(painter, from, to);
}

} // namespace

void DCLine(QPainter& painter, QPoint from, QPoint to)
{
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    if (dx == 0 && dy == 0)
        return;
    // Straight and diagonal lines stop one pixel short; others are drawn to
    // the nearest pixel before the end.
    QPoint last = to;
    // From (0,0), a line to (5,0) ends at (4,0) and one to (3,3) at (2,2). A line to (5,2) steps
    // back along its longer axis only and ends at (4,2).
    if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy))
        last -= QPoint(Sign(dx), Sign(dy));
    else if (std::abs(dx) > std::abs(dy))
        last -= QPoint(Sign(dx), 0);
    else
        last -= QPoint(0, Sign(dy));
    // A line one pixel long, such as (0,0) to (1,0), shrinks to its start point.
    if (last == from)
        painter.drawPoint(from);
    else
        painter.drawLine(from, last);
}

void DCPolyline(QPainter& painter, std::initializer_list<QPoint> points)
{
    const QPoint* previous = nullptr;
    for (const QPoint& point : points) {
        // Each segment leaves its end to the next one, so corners are drawn once and the very last
        // point is not drawn.
        if (previous)
            DCLine(painter, *previous, point);
        previous = &point;
    }
}

QRect RectFromEdges(int left, int top, int right, int bottom)
{
    // QRect corners are inclusive, hence the 1 taken off: edges 0, 0, 10, 5 give a rectangle 10
    // wide and 5 high.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void DCTextOutF(QPainter& painter, QPoint point, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString text = FormatStringV(format, args);
    va_end(args);
    // The huge rectangle serves to put the text's top left corner at the point; drawText with a
    // bare point would put the baseline there.
    painter.drawText(QRect(point, QSize(32767, 32767)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void DCDrawTextF(QPainter& painter, const QRect& rect, int flags, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString text = FormatStringV(format, args);
    va_end(args);
    painter.drawText(rect, flags, text);
}

QSize DCGetTextExtent(const QPainter& painter, const QString& text)
{
    return painter.fontMetrics().size(Qt::TextSingleLine, text);
}

void DCDrawBitmap(QPainter& painter, QPoint point, const QPixmap& bitmap) { painter.drawPixmap(point, bitmap); }

void DCDrawRaisedFrame(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setPen(QPen(Qt::white, 0));
    // The white run stops just before the top right corner, where the grey run starts; the grey
    // one stops before the bottom left, where the white one began. Together they cover the border
    // with no pixel drawn twice.
    DCPolyline(painter, {rect.bottomLeft(), rect.topLeft(), rect.topRight()});
    painter.setPen(QPen(kShadowGrey, 0));
    DCPolyline(painter, {rect.topRight(), rect.bottomRight(), rect.bottomLeft()});
    painter.restore();
}

void DCDrawSunkenFrame(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setPen(QPen(kShadowGrey, 0));
    DCPolyline(painter, {rect.bottomLeft(), rect.topLeft(), rect.topRight()});
    painter.setPen(QPen(Qt::white, 0));
    DCPolyline(painter, {rect.topRight(), rect.bottomRight(), rect.bottomLeft()});
    painter.restore();
}

void DCDrawRaisedLine(QPainter& painter, const QRect& rect)
{
    painter.save();
    // DCLine omits the end point, so right() + 1 is needed to reach the last column.
    SolidLine(painter, Qt::white, rect.topLeft(), QPoint(rect.right() + 1, rect.top()));
    SolidLine(painter, Qt::black, QPoint(rect.left(), rect.bottom()), QPoint(rect.right() + 1, rect.bottom()));
    painter.restore();
}

void DCDrawEtchedLine(QPainter& painter, const QRect& rect)
{
    painter.save();
    SolidLine(painter, Qt::black, rect.topLeft(), QPoint(rect.right() + 1, rect.top()));
    SolidLine(painter, Qt::white, rect.topLeft() + QPoint(0, 1), QPoint(rect.right() + 1, rect.top() + 1));
    painter.restore();
}

void DCDrawShadowText(QPainter& painter, const QRect& rect, QPoint offset, int flags, const QString& text,
                      const QColor& textColour, const QColor& shadowColour, const QFont& font)
{
    painter.save();
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);
    // Without the mnemonic flag an "&" is drawn as it stands instead of underlining the next
    // letter.
    const int plainFlags = flags & ~Qt::TextShowMnemonic;
    const QString shown = TruncateChars(text, kMaxFormatted);
    // The shadow goes first so that the text covers it where they overlap.
    painter.setPen(shadowColour);
    painter.drawText(rect.translated(offset), plainFlags, shown);
    painter.setPen(textColour);
    painter.drawText(rect, plainFlags, shown);
    painter.restore();
}

void DCDrawShadowBox(QPainter& painter, const QRect& rect, QPoint offset, const QColor& colour, bool bFrame)
{
    painter.save();
    const QBrush previous = painter.brush();
    painter.setBrush(colour);
    // With a one-pixel pen drawRect covers one pixel more each way than the rectangle's size, so 1
    // is taken off to stay inside it.
    painter.drawRect(rect.translated(offset).adjusted(0, 0, -1, -1));
    // The frame is filled with the caller's brush, not the shadow colour, so the brush goes back
    // first.
    painter.setBrush(previous);
    if (bFrame)
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

int DCHundredthsToPixelsX(const QPaintDevice& device, int n)
{
    // Multiplying before dividing keeps the fraction of an inch: 150 at 96 dpi gives 14400 / 100 =
    // 144 pixels. The remainder is dropped.
    return static_cast<int>(static_cast<std::int32_t>(device.logicalDpiX()) * n / 100);
}

int DCHundredthsToPixelsY(const QPaintDevice& device, int n)
{
    return static_cast<int>(static_cast<std::int32_t>(device.logicalDpiY()) * n / 100);
}
