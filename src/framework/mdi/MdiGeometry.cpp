/*
 * Calculates the rectangles of cascaded, tiled and minimised windows, and the steps of resizing by
 * mouse: which edges a position grabs, the cursor for them and the rectangle a drag gives. Nothing
 * is stored between calls. QRect's right and bottom name the last pixel inside, hence the ones
 * added and taken off throughout.
 */
#include "framework/mdi/MdiGeometry.h"

#include <algorithm>
#include <cmath>

namespace MdiGeometry {

std::vector<QRect> CascadeRects(const QRect& area, int count, int step)
{
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    // A step of 0 would divide by zero below.
    step = std::max(1, step);
    // Offsets stay within half the area, so each window keeps at least half of it.
    const int run = std::clamp(std::min(area.width(), area.height()) / 2 / step + 1, 1, count);
    // An area of 800 by 600 with step 30 and 20 windows has a run of 11: the windows are 500 by
    // 300, the eleventh is offset by 300, and the twelfth starts again at the corner.
    const QSize size(std::max(area.width() - (run - 1) * step, area.width() / 2),
                     std::max(area.height() - (run - 1) * step, area.height() / 2));
    rects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int offset = (i % run) * step;
        rects.emplace_back(area.topLeft() + QPoint(offset, offset), size);
    }
    return rects;
}

std::vector<QRect> TileRects(const QRect& area, int count)
{
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    // Five windows give three columns and two rows; the last row holds two windows, each half the
    // area wide.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    rects.reserve(static_cast<std::size_t>(count));
    // Edges at whole fractions of the area: neighbours share them, the last reaches the far side.
    auto edge = [](int from, int length, int i, int parts) { return from + length * i / parts; };
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int column = i % columns;
        // An area 100 wide from 0 in three parts has edges 0, 33, 66 and 100, so the windows are
        // 33, 33 and 34 wide without a gap.
        const int left = edge(area.left(), area.width(), column, inRow);
        const int right = edge(area.left(), area.width(), column + 1, inRow);
        const int top = edge(area.top(), area.height(), row, rows);
        const int bottom = edge(area.top(), area.height(), row + 1, rows);
        rects.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    return rects;
}

std::vector<QRect> IconRects(const QRect& area, int count, QSize icon, Qt::LayoutDirection direction)
{
    std::vector<QRect> rects;
    if (count <= 0 || icon.isEmpty())
        return rects;
    // An area narrower than one icon still takes one per row, which also avoids dividing by zero.
    const int perRow = std::max(1, area.width() / icon.width());
    rects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int column = i % perRow;
        const int row = i / perRow;
        const int x = direction == Qt::RightToLeft ? area.right() + 1 - (column + 1) * icon.width()
                                                   : area.left() + column * icon.width();
        // The first row stands at the bottom and further rows go on top of it.
        const int y = area.bottom() + 1 - (row + 1) * icon.height();
        rects.emplace_back(QPoint(x, y), icon);
    }
    return rects;
}

unsigned EdgesAt(const QRect& window, QPoint pos, int border, int corner)
{
    if (!window.contains(pos) || border <= 0)
        return kNone;
    const bool nearLeft = pos.x() < window.left() + border;
    const bool nearRight = pos.x() > window.right() - border;
    const bool nearTop = pos.y() < window.top() + border;
    const bool nearBottom = pos.y() > window.bottom() - border;
    if (!nearLeft && !nearRight && !nearTop && !nearBottom)
        return kNone;
    // Along a side close to a corner, the corner's other side goes with it.
    corner = std::max(corner, border);
    // With border 4, corner 16 and a window at 0, 0, the point 10, 0 lies on the top border within
    // the corner length and grabs top and left; 10, 10 has already left above with no edge.
    unsigned edges = kNone;
    if (nearLeft || ((nearTop || nearBottom) && pos.x() < window.left() + corner))
        edges |= kLeft;
    if (nearRight || ((nearTop || nearBottom) && pos.x() > window.right() - corner))
        edges |= kRight;
    if (nearTop || ((nearLeft || nearRight) && pos.y() < window.top() + corner))
        edges |= kTop;
    if (nearBottom || ((nearLeft || nearRight) && pos.y() > window.bottom() - corner))
        edges |= kBottom;
    // A window narrower than two corners: the nearer side wins.
    if ((edges & kLeft) && (edges & kRight))
        edges &= pos.x() - window.left() <= window.right() - pos.x() ? ~kRight : ~kLeft;
    if ((edges & kTop) && (edges & kBottom))
        edges &= pos.y() - window.top() <= window.bottom() - pos.y() ? ~kBottom : ~kTop;
    return edges;
}

Qt::CursorShape CursorForEdges(unsigned edges)
{
    switch (edges) {
    case kLeft:
    case kRight: return Qt::SizeHorCursor;
    case kTop:
    case kBottom: return Qt::SizeVerCursor;
    case kLeft | kTop:
    case kRight | kBottom: return Qt::SizeFDiagCursor;
    case kRight | kTop:
    case kLeft | kBottom: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

QRect ResizedRect(const QRect& start, unsigned edges, QPoint delta, QSize minimum)
{
    QRect rect = start;
    // Only the grabbed edge moves, measured from the start rectangle, and it stops at the minimum
    // size. From left 100 to right 299 with a minimum width of 150, a drag of 80 to the right
    // stops at left 150.
    if (edges & kLeft)
        rect.setLeft(std::min(start.left() + delta.x(), start.right() + 1 - minimum.width()));
    if (edges & kRight)
        rect.setRight(std::max(start.right() + delta.x(), start.left() - 1 + minimum.width()));
    if (edges & kTop)
        rect.setTop(std::min(start.top() + delta.y(), start.bottom() + 1 - minimum.height()));
    if (edges & kBottom)
        rect.setBottom(std::max(start.bottom() + delta.y(), start.top() - 1 + minimum.height()));
    return rect;
}

}  // namespace MdiGeometry
