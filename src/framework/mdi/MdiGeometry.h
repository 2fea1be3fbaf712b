#pragma once
// The workspace's geometry as plain functions of rectangles: where Cascade,
// Tile and Arrange Icons put the document windows, which edges of a window's
// frame a point grabs, and the rectangle a drag on those edges makes.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace MdiGeometry {

// Windows stepped down and right from the area's top-left, each the same
// size; a run that would leave less than half the area to a window starts
// again at the top-left. The last rectangle is the one on top.
std::vector<QRect> CascadeRects(const QRect& area, int count, int step);

// The area divided into rows of equal windows, as many columns as the
// smallest square's side; a last row with fewer windows shares its width
// among them. Together the rectangles cover the area without a gap.
std::vector<QRect> TileRects(const QRect& area, int count);

// Icons along the area's bottom edge from the left (from the right in a
// right-to-left layout), further rows above the first.
std::vector<QRect> IconRects(const QRect& area, int count, QSize icon, Qt::LayoutDirection direction);

// The frame's edges a point of the window grabs: a border-wide band along
// each side, and within `corner` of a corner both of its sides.
enum Edge : unsigned { kNone = 0, kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
unsigned EdgesAt(const QRect& window, QPoint pos, int border, int corner);
Qt::CursorShape CursorForEdges(unsigned edges);

// The window's rectangle after the grabbed edges moved by delta; an edge
// stops where the window would get smaller than minimum.
QRect ResizedRect(const QRect& start, unsigned edges, QPoint delta, QSize minimum);

}  // namespace MdiGeometry
