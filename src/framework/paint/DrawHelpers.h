#pragma once
// Drawing routines on QPainter that keep the pixel rules the program's
// drawing arithmetic was written for: a line leaves out its end point, and a
// rectangle given as (left, top, right, bottom) leaves out its right and
// bottom edge. Texts are drawn as they stand; a caller's text is never read
// as a format.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <span>

class QFont;
class QPainter;
class QPaintDevice;
class QPixmap;

// The raised and sunken 3-D colours of the program's own drawing.
inline const QColor kFaceGrey(192, 192, 192);
inline const QColor kShadowGrey(128, 128, 128);

// A line from one point up to, not including, the other.
void DCLine(QPainter& painter, QPoint from, QPoint to);
// Connected lines through the points; the last point is left out.
void DCPolyline(QPainter& painter, std::initializer_list<QPoint> points);

// The area (left, top) to (right, bottom) without its right and bottom edge,
// as a QRect.
QRect RectFromEdges(int left, int top, int right, int bottom);

// printf-style text through the 511-character formatting of the program.
void DCTextOutF(QPainter& painter, QPoint point, const char* format, ...) __attribute__((format(printf, 3, 4)));
void DCDrawTextF(QPainter& painter, const QRect& rect, int flags, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The formatted text with its tabs expanded: no tab positions, a stop every
// eight average character widths; one, a stop every that many pixels; more,
// a stop at each (a tab past the last stop is one blank). Positions count
// from tabOrigin. Answers the width and height of the text drawn.
QSize DCTabbedTextOutF(QPainter& painter, QPoint point, std::span<const int> tabPositions, int tabOrigin,
                       const char* format, ...) __attribute__((format(printf, 5, 6)));
// Options of DCExtTextOutF: the rectangle filled with the painter's
// background colour first, the text clipped to the rectangle.
enum : unsigned { kEtoOpaque = 0x0002, kEtoClipped = 0x0004 };
// The formatted text at the point with the options on the rectangle; with
// spacings, each character's cell starts that many pixels after the one
// before (characters past the given spacings keep their own width).
void DCExtTextOutF(QPainter& painter, QPoint point, unsigned options, const QRect& rect,
                   std::span<const int> spacings, const char* format, ...) __attribute__((format(printf, 6, 7)));

// The size of a text in the painter's font.
QSize DCGetTextExtent(const QPainter& painter, const QString& text);
// Copies the top-left size device pixels of the bitmap to (x, y) as they
// stand (no blending, no scaling: the size is taken in device pixels even
// when the painter is scaled).
void BlitBitmapHandle(QPainter& painter, const QPixmap& bitmap, QSize size, int x, int y);
// The same with the bitmap's own size.
void DCDrawBitmap(QPainter& painter, QPoint point, const QPixmap& bitmap);

// White on the left and top edges, grey on the right and bottom.
void DCDrawRaisedFrame(QPainter& painter, const QRect& rect);
void DCDrawSunkenFrame(QPainter& painter, const QRect& rect);
// White along the top, black one pixel above the bottom.
void DCDrawRaisedLine(QPainter& painter, const QRect& rect);
// Black along the top, white one pixel below it.
void DCDrawEtchedLine(QPainter& painter, const QRect& rect);
// The text in the shadow colour moved by the offset, then in the text colour;
// "&" is shown as it stands.
void DCDrawShadowText(QPainter& painter, const QRect& rect, QPoint offset, int flags, const QString& text,
                      const QColor& textColour, const QColor& shadowColour, const QFont& font);
// A box of the colour moved by the offset; with bFrame the rectangle itself framed over it.
void DCDrawShadowBox(QPainter& painter, const QRect& rect, QPoint offset, const QColor& colour, bool bFrame);

// Hundredths of an inch to pixels of the device.
int DCHundredthsToPixelsX(const QPaintDevice& device, int n);
int DCHundredthsToPixelsY(const QPaintDevice& device, int n);
