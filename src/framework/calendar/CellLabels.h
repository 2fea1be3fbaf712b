#pragma once
// Short texts drawn centred in a cell (a month calendar's day numbers and
// weekday letters) and the descriptions wrapped in a day grid's boxes, with
// the pixels of QPainter::drawText(rect,
// Qt::AlignCenter, text) but laid out once per text, font and device
// instead of on every paint: a calendar draws the same few dozen labels
// each time, and a text layout costs about three times the drawing of the
// label's glyphs.
#include <QString>
#include <Qt>

#include <cstdint>

class QPainter;
class QRect;

namespace CellLabels {

// The text in the painter's font and pen, on one line centred vertically in
// rect, placed across it by align (its horizontal part: left, right or
// centred) and clipped to rect where its line box overflows it. A text that
// one kept line cannot stand for (a line break or tab in it, or leading
// spaces with AlignRight) is drawn by drawText itself.
void Draw(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment align = Qt::AlignCenter);

// A text drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop)
// would leave on one line, drawn so from its kept line; false, with nothing
// drawn, for one it would break or that holds a line break or tab.
bool DrawIfOneLine(QPainter& painter, const QRect& rect, const QString& text);

// The same text broken into the lines drawText(rect, Qt::TextWordWrap |
// Qt::AlignLeft | Qt::AlignTop) breaks it into, as many as it lays out
// before the rectangle's foot, drawn from lines kept for the text, the
// rectangle's size, the font and the device. False, with nothing drawn, for
// a text with a line break or tab, a decorated font (underline, overline,
// strike-out: drawText draws those lines once per line) or a painter laying
// out right to left.
bool DrawWrapped(QPainter& painter, const QRect& rect, const QString& text);

// How often DrawIfOneLine and DrawWrapped laid a text out and how often
// lines kept from an earlier drawing stood for it, since the program
// started: a figure checks with it that each open lays out what it shows.
struct WrapCounts {
    std::int64_t laidOut = 0;
    std::int64_t reused = 0;
};
WrapCounts DescriptionCounts();

} // namespace CellLabels
