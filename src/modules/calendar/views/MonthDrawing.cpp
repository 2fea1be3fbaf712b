#include "modules/calendar/views/MonthDrawing.h"

#include "framework/paint/DrawHelpers.h"
#include "framework/paint/PaintInBands.h"
#include "modules/calendar/views/BaselineLabels.h"
#include "modules/calendar/views/MonthPlan.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kDarkRed(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kGrey(128, 128, 128);
const QColor kLightGrey(192, 192, 192);

int Right(const QRect& r) { return r.left() + r.width(); }
int Bottom(const QRect& r) { return r.top() + r.height(); }

int CellColourIndex(const MonthPicture& p, int cell)
{
    const Date day = p.plan->CellDate(cell);
    if (day.GetMonth() != p.shownMonth.GetMonth() || day.GetYear() != p.shownMonth.GetYear())
        return -1;
    if (day == p.today)
        return -2;
    return day.GetDayOfWeek() - 1;
}

void DrawHeader(QPainter& painter, const MonthPicture& p, const FontMeasure& label)
{
    const QFont font = p.fonts.label.MakeFont(*painter.device());
    const QColor colour = p.fonts.label.Colour();
    const QColor shadow = colour == QColor(Qt::white) ? kGrey : QColor(Qt::white);
    const QRect area = p.layout.area;
    const QRect title(area.left(), area.top(), area.width(), label.lineHeight);
    DCDrawShadowText(painter, title, QPoint(-1, -1), Qt::AlignHCenter | Qt::AlignBottom,
                     MonthTitle(p.shownMonth, p.selected, p.bPopupShown), colour, shadow, font);
    if (!p.paintRect.isEmpty() && Bottom(p.paintRect) <= Bottom(title))
        return;
    for (int c = 0; c < 7; ++c) {
        const QRect box(area.left() + c * (p.layout.cellWidth + p.gap), title.top() + label.lineHeight,
                        p.layout.cellWidth, label.lineHeight);
        DCDrawShadowText(painter, box, QPoint(-1, -1), Qt::AlignHCenter | Qt::AlignBottom,
                         Date::DayName(c + 1, false), MonthDayColour(c, colour), shadow, font);
    }
}

// The cell's frame and day number, in the painter's font (the entry font)
// with the labels kept for it.
void DrawCellFrame(QPainter& painter, const MonthPicture& p, int cell, BaselineLabels& labels)
{
    const QRect r = p.layout.cells[cell];
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    if (!p.bPrinting) {
        // The raised lower and right edges, each a line of one pixel that
        // stops short of its end point, filled as a rectangle: the raster
        // engine fills rectangles far faster than it strokes lines.
        const int right = Right(r), bottom = Bottom(r);
        painter.fillRect(QRect(QPoint(right - 1, r.top() + 1), QPoint(right - 1, bottom - 2)), kLightGrey);
        painter.fillRect(QRect(QPoint(r.left() + 1, bottom - 1), QPoint(right - 1, bottom - 1)), kLightGrey);
        painter.fillRect(QRect(QPoint(right, r.top()), QPoint(right, bottom - 1)), Qt::white);
        painter.fillRect(QRect(QPoint(r.left(), bottom), QPoint(right, bottom)), Qt::white);
    }
    const QPen pen = painter.pen();
    painter.setPen(MonthDayColour(CellColourIndex(p, cell), p.fonts.entry.Colour()));
    labels.DrawInBox(r.adjusted(p.gap, p.gap, -p.gap, -p.gap), QString::number(p.plan->CellDate(cell).GetDay()));
    painter.setPen(pen);
}

} // namespace

QColor MonthDayColour(int index, const QColor& fontColour)
{
    switch (index) {
    case 0:
    case 6: return kDarkRed;
    case -1: return kGrey;
    case -2: return QColor(255, 0, 0);
    default: return fontColour == kDarkRed ? kNavy : fontColour;
    }
}

FontMeasure MeasureFont(const FontDesc& font, const QPaintDevice& device)
{
    const QFontMetrics fm(font.MakeFont(device), &device);
    return {fm.averageCharWidth(), fm.height() + fm.leading()};
}

QString MonthTitle(const Date& shownMonth, const Date& selected, bool bPopupShown)
{
    const QString day = bPopupShown ? QStringLiteral(" %1,").arg(selected.GetDay()) : QString();
    return QStringLiteral("%1%2 %3").arg(Date::MonthName(shownMonth.GetMonth(), true), day).arg(shownMonth.GetYear());
}

namespace {

// Item lines of a cell; labels (when given) draws the time texts from their
// kept layouts: a month's thousand items have a few dozen different times.
// Without, every line is drawn by drawText.
int DrawCellItems(QPainter& painter, const MonthPicture& p, int cell, BaselineLabels* labels)
{
    const std::vector<CalendarItem>& items = p.plan->Items(cell);
    const QRect box = p.layout.cells[cell].adjusted(p.gap, p.gap, -p.gap, -p.gap);
    const QFontMetrics fm(painter.font(), painter.device());
    const int lineHeight = fm.height() + fm.leading();
    const int timeWidth = fm.horizontalAdvance(QStringLiteral("99:99A"));
    const int step = lineHeight * 51 / 50;
    if (step > box.height() || items.empty())
        return 0;
    painter.setPen(MonthDayColour(CellColourIndex(p, cell), p.fonts.entry.Colour()));
    // One clip for the cell: every line stays inside its box.
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    int top = box.top();
    int drawn = 0;
    for (const CalendarItem& item : items) {
        top += step;
        if (p.bPrinting && Bottom(box) - top < step)
            break;
        int textLeft = box.left();
        if (!item.timeText.isEmpty()) {
            const int x = std::min(box.left() + timeWidth, Right(box));
            if (labels == nullptr) {
                painter.drawText(QPoint(x - fm.horizontalAdvance(item.timeText), top + fm.ascent()), item.timeText);
            } else {
                labels->Draw(QPoint(x - labels->Width(item.timeText), top + fm.ascent()), item.timeText);
            }
            textLeft = x + fm.averageCharWidth();
        }
        if (textLeft < Right(box))
            painter.drawText(QPoint(textLeft, top + fm.ascent()), item.text);
        ++drawn;
        if (Bottom(box) - top < step)   // the line just drawn was cut off
            break;
    }
    painter.restore();
    return drawn;
}

} // namespace

int DrawMonthCellItems(QPainter& painter, const MonthPicture& p, int cell)
{
    return DrawCellItems(painter, p, cell, nullptr);
}

void DrawMonth(QPainter& painter, const MonthPicture& p)
{
    painter.save();
    const QPaintDevice& device = *painter.device();
    const FontMeasure label = MeasureFont(p.fonts.label, device);
    if (!p.bPrinting) {
        const QRect client = p.layout.area.adjusted(0, 0, -1, -1);
        DCDrawRaisedFrame(painter, client);
    }
    DrawHeader(painter, p, label);
    if (!p.paintRect.isEmpty() && p.layout.grid.top() >= Bottom(p.paintRect)) {
        painter.restore();
        return;
    }
    const QFont entry = p.fonts.entry.MakeFont(device);
    painter.setBackgroundMode(Qt::TransparentMode);
    if (p.bPrinting) {
        painter.setPen(Qt::NoPen);
        DCDrawShadowBox(painter, p.layout.grid.adjusted(p.gap, p.gap, -p.gap, -p.gap), QPoint(p.gap, p.gap),
                        kLightGrey, false);
        painter.setPen(QPen(Qt::black));
        painter.setBrush(Qt::white);
    } else {
        painter.setPen(kGrey);
    }
    // The font set once for every cell: each setFont makes the painter
    // resolve it again and look its font engine up anew.
    painter.setFont(entry);
    // The day numbers and the items' times, laid out once for the font.
    BaselineLabels labels(painter);
    // On screen a cell is drawn whole before the next, its lines and the
    // selected one's inversion right after its frame: its pixels are still in
    // the processor's cache when the texts blend into them, where the frames
    // of all the cells first would have pushed the first ones out. The cells
    // lie apart and each draws inside its own, so the picture is the same.
    // On paper the frames come first, then the lines.
    const bool bLinesWithFrames = !p.bPrinting && !p.bBlankForms;
    const int selected = bLinesWithFrames ? p.plan->CellOfDate(p.selected) : -1;
    for (int i = 0; i < kMonthGridCells; ++i) {
        if (!p.plan->HasDay(i))
            continue;
        if (!p.bPrinting)
            painter.setBrush(CellColourIndex(p, i) == -1 ? kLightGrey : QColor(Qt::white));
        DrawCellFrame(painter, p, i, labels);
        if (!bLinesWithFrames)
            continue;
        const QPen framePen = painter.pen();
        DrawCellItems(painter, p, i, &labels);
        painter.setPen(framePen);
        if (i == selected) {
            // Inverted in bands: a blend of a cell's hundred lines would
            // wake the raster engine's thread pool.
            const QPainter::CompositionMode mode = painter.compositionMode();
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            FillInBands(painter, p.layout.cells[i].adjusted(1, 1, -1, -1), Qt::white);
            painter.setCompositionMode(mode);
        }
    }
    if (p.bPrinting && !p.bBlankForms) {
        for (int i = 0; i < kMonthGridCells; ++i) {
            if (p.plan->HasDay(i))
                DrawCellItems(painter, p, i, &labels);
        }
    }
    painter.restore();
}
