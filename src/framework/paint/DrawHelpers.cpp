/*
 * Draws lines, frames, texts and bitmaps on a QPainter with exact pixel rules. The frames and
 * ruled lines all go through DCLine, which leaves out the end point, so their coordinates are
 * chosen with that in mind. The formatted text routines first build the whole string and then
 * place it by its top left corner or in a rectangle. Routines that change the pen, brush, font,
 * clip or composition mode save and restore the painter around the work, except SolidLine, which
 * relies on its callers for that.
 */
#include "framework/paint/DrawHelpers.h"

#include "util/StringUtil.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include <QTransform>

#include <cstdarg>
#include <optional>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

// Leaves its pen set on the painter, so callers save and restore around it. Width 0 is Qt's
// cosmetic pen, one device pixel wide under any scaling.
void SolidLine(QPainter& painter, const QColor& colour, QPoint from, QPoint to)
{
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
    // From (0, 0), a line to (10, 0) ends at (9, 0), one to (5, 5) at (4, 4), and one to (10, 4)
    // at (9, 4), where only the longer axis is shortened.
    if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy))
        last -= QPoint(Sign(dx), Sign(dy));
    else if (std::abs(dx) > std::abs(dy))
        last -= QPoint(Sign(dx), 0);
    else
        last -= QPoint(0, Sign(dy));
    // A line one pixel long, such as (0, 0) to (1, 0), has shrunk to its start and is drawn as a
    // point.
    if (last == from)
        painter.drawPoint(from);
    else
        painter.drawLine(from, last);
}

// The pixel each segment leaves out is the first of the next one, so a corner is not lost. Fewer
// than two points draw nothing.
void DCPolyline(QPainter& painter, std::initializer_list<QPoint> points)
{
    const QPoint* previous = nullptr;
    for (const QPoint& point : points) {
        if (previous)
            DCLine(painter, *previous, point);
        previous = &point;
    }
}

QRect RectFromEdges(int left, int top, int right, int bottom)
{
    // QRect's two-point constructor counts both corners as inside, hence the minus one: edges 0,
    // 0, 10, 5 give a size of 10 by 5.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void DCTextOutF(QPainter& painter, QPoint point, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString text = FormatStringV(format, args);
    va_end(args);
    // The point is the top left of the text, not its baseline; the huge rectangle only gives the
    // alignment something to work in.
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

QSize DCTabbedTextOutF(QPainter& painter, QPoint point, std::span<const int> tabPositions, int tabOrigin,
                       const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString text = FormatStringV(format, args);
    va_end(args);

    const QFontMetrics metrics = painter.fontMetrics();
    // The next stop right of x, or nothing past the last of several stops.
    auto nextStop = [&](int x) -> std::optional<int> {
        const int spacing = tabPositions.empty() ? 8 * metrics.averageCharWidth()
                            : tabPositions.size() == 1 ? tabPositions.front() : 0;
        // With origin 0 and spacing 50, x = 49 goes to 50 and x = 50 goes on to 100, so a tab
        // always moves forward from there. A spacing of zero never reaches the division.
        if (spacing > 0)
            return tabOrigin + ((x - tabOrigin) / spacing + 1) * spacing;
        // The first stop beyond x wins, so the positions must ascend for it to be the nearest.
        for (const int stop : tabPositions) {
            if (tabOrigin + stop > x)
                return tabOrigin + stop;
        }
        return std::nullopt;
    };

    const auto flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    int x = point.x();
    const QStringList pieces = text.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Every piece but the first follows a tab. An empty piece still moves x, so tabs in a row
        // or at the end count in the returned width.
        if (i > 0)
            x = nextStop(x).value_or(x + metrics.horizontalAdvance(QLatin1Char(' ')));
        const QString& piece = pieces[i];
        if (piece.isEmpty())
            continue;
        painter.drawText(QRect(QPoint(x, point.y()), QSize(32767, 32767)), flags, piece);
        x += metrics.horizontalAdvance(piece);
    }
    return QSize(x - point.x(), metrics.height());
}

void DCExtTextOutF(QPainter& painter, QPoint point, unsigned options, const QRect& rect,
                   std::span<const int> spacings, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString text = FormatStringV(format, args);
    va_end(args);

    painter.save();
    // The fill comes before the clip is set, and the clip is intersected with the caller's, so it
    // can only narrow the area.
    if (options & kEtoOpaque)
        painter.fillRect(rect, painter.background().color());
    if (options & kEtoClipped)
        painter.setClipRect(rect, Qt::IntersectClip);
    const auto flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    if (spacings.empty()) {
        painter.drawText(QRect(point, QSize(32767, 32767)), flags, text);
    } else {
        const QFontMetrics metrics = painter.fontMetrics();
        int x = point.x();
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A surrogate pair is one character on the screen and takes one spacing.
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, n);
            painter.drawText(QRect(QPoint(x, point.y()), QSize(32767, 32767)), flags, character);
            const auto index = static_cast<std::size_t>(i);
            // With spacings 10 and 12, three plain characters start at x, x + 10 and x + 22.
            x += index < spacings.size() ? spacings[index] : metrics.horizontalAdvance(character);
            // Steps over the second half of a surrogate pair; the loop's own increment covers the
            // first.
            i += n - 1;
        }
    }
    painter.restore();
}

QSize DCGetTextExtent(const QPainter& painter, const QString& text)
{
    return painter.fontMetrics().size(Qt::TextSingleLine, text);
}

void BlitBitmapHandle(QPainter& painter, const QPixmap& bitmap, QSize size, int x, int y)
{
    // Nothing outside the bitmap is copied.
    size = size.boundedTo(bitmap.size());
    if (bitmap.isNull() || size.isEmpty())
        return;
    // The size is in device pixels; the target rectangle in the painter's own
    // units, so that the copy lands pixel for pixel.
    const QRectF logical = painter.deviceTransform().inverted().mapRect(QRectF(QPointF(0, 0), QSizeF(size)));
    painter.save();
    // Source mode replaces what lies beneath, transparency included, instead of blending with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Under a scale of 2, a 22 by 20 bitmap gets a target of 11 by 10 units, which is again 22 by
    // 20 device pixels. Only the size is converted; x and y stay in the painter's units.
    painter.drawPixmap(QRectF(QPointF(x, y), logical.size()), bitmap, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.restore();
}

void DCDrawBitmap(QPainter& painter, QPoint point, const QPixmap& bitmap)
{
    BlitBitmapHandle(painter, bitmap, bitmap.size(), point.x(), point.y());
}

void DCDrawRaisedFrame(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setPen(QPen(Qt::white, 0));
    // White leaves out the top right corner and grey the bottom left, and each is the other's
    // starting point, so the two colours meet without a gap or overlap.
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
    // DCLine stops one pixel short, so ending at right() + 1 paints the rectangle's last column.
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
    // Without this flag Qt draws an ampersand as it is instead of underlining the next character.
    const int plainFlags = flags & ~Qt::TextShowMnemonic;
    const QString shown = TruncateChars(text, kMaxFormatted);
    painter.setPen(shadowColour);
    // The shadow goes first so that the text lies over it where they overlap.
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
    // drawRect with a one-pixel pen covers one pixel more than the given size each way, so the
    // rectangle is shrunk by one.
    painter.drawRect(rect.translated(offset).adjusted(0, 0, -1, -1));
    // The frame is drawn with the caller's own brush, so it is put back here, before the final
    // restore.
    painter.setBrush(previous);
    if (bFrame)
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

int DCHundredthsToPixelsX(const QPaintDevice& device, int n)
{
    // Multiplying first keeps the fraction until the division, which truncates: at 96 dpi, 50
    // gives 48 and 33 gives 31.
    return static_cast<int>(static_cast<std::int32_t>(device.logicalDpiX()) * n / 100);
}

int DCHundredthsToPixelsY(const QPaintDevice& device, int n)
{
    return static_cast<int>(static_cast<std::int32_t>(device.logicalDpiY()) * n / 100);
}
