/*
 * Lays a day out on the painter, with each step working in the rectangle the step before left
 * over. The small months go first because they shrink the page. The header box, the body box and
 * the plan's items follow, and the writing lines come last, starting where the items stopped.
 * Sizes come from the print metrics and from fonts made for the painter's device, so the layout
 * scales with it. Walking the items moves the plan's own iterator, so no other walk of the same
 * plan may be under way.
 */
#include "modules/calendar/views/DayPagePrint.h"

#include "framework/paint/DrawHelpers.h"
#include "framework/paint/FontDesc.h"
#include "modules/calendar/views/DayPlan.h"
#include "modules/calendar/views/PrintMetrics.h"
#include "util/Date.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

const QColor kLightGrey(192, 192, 192);

// Windows-style edges: right and bottom lie just outside.
QRect Edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }
// QRect::right() and bottom() answer one pixel less than these. Mixing the two conventions would
// shift boxes by a pixel, and it is why lines are drawn to Right(body) - 1.
int Right(const QRect& r) { return r.left() + r.width(); }
int Bottom(const QRect& r) { return r.top() + r.height(); }

// The small months beside the day; answers the page left for the day itself.
// Two months that do not fit the page are left out: the drawing never
// reaches beyond the page.
QRect PrintSmallMonths(QPainter& painter, QRect page, const Date& day)
{
    const QSize cw_ch = GetPrintCharSize();
    const int cw = cw_ch.width(), ch = cw_ch.height();
    const QSize cell = GetPrintCellSize();
    const int monthWidth = 7 * cell.width(), monthHeight = 8 * cell.height();
    Date first = day;
    // Counting from the 1st keeps AddMonths off days such as the 31st that the neighbouring month
    // may not have.
    first.SetDay(1);
    Date previous = first;
    previous.AddMonths(-1);
    std::vector<Date> months;
    const bool bLandscape = page.height() < page.width();
    // A landscape page stacks the months in a column at the right, any other sets them in a row at
    // the bottom. A gap is counted with every month: height 1000, monthHeight 200 and ch 20 give
    // 1000 / 260 = 3.
    const int n = bLandscape ? page.height() / (monthHeight + 3 * ch) : page.width() / (monthWidth + 3 * cw);
    const int across = bLandscape ? page.width() : page.height();
    const int twoMonths = bLandscape ? 2 * monthWidth : 2 * monthHeight;
    // The second test means a month takes at most half the page's width (landscape) or height, so
    // the day keeps a usable share.
    if (n <= 0 || twoMonths > across)
        return page;
    Date next = first;
    next.AddMonths(1);
    if (n == 3)
        months = {previous, first, next};
    else if (n >= 2)
        months = {first, next};
    else
        months = {first};
    // The column (or row) is centred as for n months, whichever are drawn.
    const int shown = n;
    if (bLandscape) {
        // With the same numbers y starts (1000 - 600 - 120) / 2 = 140 below the top. The months
        // stand at 140, 400 and 660 and end at 860, which leaves 140 below as well.
        int y = page.top() + (page.height() - shown * monthHeight - (shown - 1) * 3 * ch) / 2;
        const int x = Right(page) - monthWidth - 2 * cw;
        for (const Date& m : months) {
            PrintSmallMonth(painter, QRect(x, y, monthWidth, monthHeight), m, true, true);
            y += monthHeight + 3 * ch;
        }
        return Edges(page.left(), page.top(), x - 4 * cw, Bottom(page));
    }
    int x = page.left() + (page.width() - shown * monthWidth - (shown - 1) * 3 * cw) / 2;
    const int y = Bottom(page) - monthHeight;
    for (const Date& m : months) {
        PrintSmallMonth(painter, QRect(x, y, monthWidth, monthHeight), m, true, true);
        x += monthWidth + 3 * cw;
    }
    return Edges(page.left(), page.top(), Right(page), y - 3 * ch);
}

void RuleLines(QPainter& painter, const QRect& body, int areaTop, int lineHeight)
{
    const int height = Bottom(body) - areaTop;
    const int n = lineHeight > 0 ? height / (2 * lineHeight) : 0;
    if (n <= 0)
        return;
    // The height is shared out, so the pitch is never less than two text lines. A height of 1000
    // with lines of 30 gives n = 16 and p = 62: grey at 31, black at 62, and the last black line
    // at 992.
    const int p = height / n;
    for (int i = 0; i < n; ++i) {
        painter.setPen(kLightGrey);
        painter.drawLine(body.left(), areaTop + i * p + p / 2, Right(body) - 1, areaTop + i * p + p / 2);
        painter.setPen(Qt::black);
        painter.drawLine(body.left(), areaTop + (i + 1) * p, Right(body) - 1, areaTop + (i + 1) * p);
    }
}

} // namespace

void PrintDayPage(QPainter& painter, QRect page, DayPlan& plan, const FontDesc& entryFont, const FontDesc& labelFont,
                  bool bSmallMonths, bool bBlankForms)
{
    painter.save();
    const QPaintDevice& device = *painter.device();
    const QSize cw_ch = GetPrintCharSize();
    const int c2 = cw_ch.width() / 2, h2 = cw_ch.height() / 2;
    if (bSmallMonths)
        page = PrintSmallMonths(painter, page, plan.GetDate());

    // Header: the long date when it fits, else the short one.
    const QFont label = labelFont.MakeFont(device);
    const QFontMetrics labelMetrics(label, &device);
    const int H = labelMetrics.height() + labelMetrics.leading();
    const QRect header(page.left(), page.top(), page.width(), 3 * H / 2);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    DCDrawShadowBox(painter, header, QPoint(c2, h2), kLightGrey, true);
    const QRect titleBox = header.adjusted(2 * c2, 0, -2 * c2, 0);
    QString title = plan.GetDate().FormatLong();
    if (labelMetrics.horizontalAdvance(title) > titleBox.width())
        title = plan.GetDate().FormatShort();
    painter.setFont(label);
    painter.setPen(labelFont.Colour());
    painter.drawText(titleBox.translated(0, H / 2), Qt::AlignHCenter | Qt::AlignTop, title);

    // Body.
    const QRect body = Edges(page.left(), Bottom(header) + 3 * h2, Right(page), Bottom(page));
    painter.setPen(Qt::black);
    DCDrawShadowBox(painter, body, QPoint(c2, h2), kLightGrey, true);

    int areaTop = body.top();
    const QFont entry = entryFont.MakeFont(device);
    const QFontMetrics entryMetrics(entry, &device);
    const int L = entryMetrics.height() + entryMetrics.leading();
    if (!bBlankForms) {
        const int q = entryMetrics.averageCharWidth() / 4, l4 = L / 4;
        // The widest time range sets the column's width, so right-aligned times line up and the
        // texts beside them start at one left edge.
        const int T = entryMetrics.horizontalAdvance(QStringLiteral("99:99A-99:99A"));
        painter.setFont(entry);
        int bottom = body.top();
        bool bAny = false;
        for (plan.ResetIter(); plan.IsIterValid(); plan.NextIter()) {
            bAny = true;
            const int top = bottom + 2 * l4;
            QString s = plan.GetIterStartText();
            int textLeft = body.left() + q;
            painter.setPen(entryFont.Colour());
            // An item without a start text gets no time column, and its text begins at the body's
            // left margin.
            if (!s.isEmpty()) {
                const QString end = plan.GetIterEndText();
                if (!end.isEmpty())
                    s += QLatin1Char('-') + end;
                painter.drawText(QRect(body.left() + q, top, T, L), Qt::AlignRight | Qt::AlignTop, s);
                textLeft = body.left() + q + T + 4 * q;
            }
            const int textRight = Right(body) - 2 * q;
            const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
            // The very tall rectangle lets the text wrap to its full height before the cap below
            // is applied.
            const QRect measured =
                entryMetrics.boundingRect(QRect(textLeft, top, std::max(textRight - textLeft, 1), 1 << 20), flags,
                                          plan.GetIterText());
            // Since 4 * l4 is at most L, an item cut by this cap also ends the loop below. With L
            // = 30 the cap lies 28 above the body's bottom, and RuleLines then finds 28 / 60 = 0
            // lines to draw.
            bottom = std::min(Bottom(measured) + l4, Bottom(body) - 4 * l4);
            painter.drawText(Edges(textLeft, top, textRight, bottom), flags, plan.GetIterText());
            if (bottom + L >= Bottom(body))
                break;
            painter.setPen(Qt::black);
            painter.drawLine(body.left(), bottom, Right(body) - 1, bottom);
        }
        if (bAny)
            areaTop = bottom;
    }
    RuleLines(painter, body, areaTop, L);
    painter.restore();
}
