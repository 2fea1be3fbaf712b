#pragma once
// Painting a tall area in bands of a few dozen device lines.
//
// Qt's raster engine hands every blend of 96 or more spans (a span is one
// run of pixels on one line: any translucent or gradient fill, pen or image
// that is tall enough) to its thread pool and waits for it. Waking those
// threads costs far more than the blend itself, more so on a busy machine.
// Clipping does not bound the spans: a style may replace the clip while it
// paints. The device's own edges do: each band is painted through a painter
// on an image that shares the band's lines of the target's memory, so no
// blend there can span more lines than the band has, and the target's pixels
// are painted in place by the same raster operations, to the same values.
// A line drawn across a cut is clipped there by the device: one along the
// cut's direction (a vertical line across bands of lines) keeps its pixels,
// a sloped or anti-aliased edge or the corner of an outline may move a
// pixel. So only drawings of such lines, fills and images are cut: vertical
// scroll bars in lines, header sections in columns.
//
// The band painter starts from the caller's state (transform, clip, the
// clip of the window system, pen, brush, font, hints, opacity, composition
// mode) and the caller's painter takes the state it ended with, so the
// drawing cannot tell the difference. Targets other than a raster image
// (printers, PDF, pictures, a painter with a rotation) are painted directly.
#include <QBrush>
#include <QRect>

#include <functional>

class QPainter;

// The most device lines a band has; with up to two spans a line (the two
// sides of an outline) no blend reaches the pool's threshold.
inline constexpr int kPaintBandLines = 32;

// Paints draw(painter) over area (the painter's coordinates) in bands when
// area is taller than a band on the device, else directly on the painter.
// draw is called once per band, with a painter whose device holds that band.
void PaintInBands(QPainter& painter, const QRect& area, const std::function<void(QPainter&)>& draw);

// The same in bands of columns when the area is wider than a band on the
// device: a horizontal line of one device pixel makes a span a pixel. Only
// for drawings whose lines crossing a cut are horizontal (see above).
void PaintInColumns(QPainter& painter, const QRect& area, const std::function<void(QPainter&)>& draw);

// Fills the rectangle with the brush in bands of kPaintBandLines device
// lines: a fill makes one span a line for each rectangle of the clip, and
// under a clip of several rectangles (a window partly exposed) it is not the
// engine's plain rectangle fill. Up to two rectangles a line stay below the
// pool's threshold. The views fill their whole background so on every paint.
void FillInBands(QPainter& painter, const QRect& rect, const QBrush& brush);
