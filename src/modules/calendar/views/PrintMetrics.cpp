/*
 * Measures the bold print font on a device, keeps the result for the whole job, and draws small
 * months with it. PreparePrintMetrics has to run before the size getters and PrintSmallMonth,
 * which report an error while the sizes are 0, and ResetPrintMetrics returns to that state. All of
 * them share gMetrics, so preparing for a second device replaces the first one's measures.
 */
#include "modules/calendar/views/PrintMetrics.h"

#include "framework/paint/DrawHelpers.h"
#include "framework/paint/FontDesc.h"
#include "modules/calendar/views/CalendarPeriods.h"
#include "modules/calendar/views/CalendarPrintArea.h"
#include "util/Date.h"
#include "util/ErrorReport.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 185, 0);

struct Metrics {
    int charWidth = 0;
    int charHeight = 0;
    QRect printRect;
    QSize cell;
};
Metrics gMetrics;

const QColor kDarkRed(128, 0, 0);
const QColor kLightGrey(192, 192, 192);

FontDesc BoldDefault()
{
    FontDesc font = PrintDefaultFont();
    font.bold = true;
    return font;
}

// The measures or the small month asked for before any job prepared them.
void CheckCharSize()
{
    if (gMetrics.charWidth == 0)
        ReportError(kSite, "%s", "GuCharWidth");
    if (gMetrics.charHeight == 0)
        ReportError(kSite, "%s", "GuCharHeight");
}

} // namespace

FontDesc PrintDefaultFont() { return FontDesc(QStringLiteral("Arial"), 100, false, false, FontDesc::Default().colour); }

void PreparePrintMetrics(const QPaintDevice& device)
{
    // Made for the device, so the sizes come out in its own pixels; bold, as the small month's
    // title is.
    const QFontMetrics fm(BoldDefault().MakeFont(device), &device);
    gMetrics.charWidth = fm.averageCharWidth();
    gMetrics.charHeight = fm.height() + fm.leading();
    // With a W 20 high and a charHeight of 32, the cell is 20 + 16 = 36 high and 36 + 8 = 44 wide.
    const int cellHeight = fm.boundingRect(QStringLiteral("W")).height() + gMetrics.charHeight / 2;
    gMetrics.cell = QSize(cellHeight + gMetrics.charHeight / 4, cellHeight);
    gMetrics.printRect = GetPrintableRect(device);
}

QSize GetPrintCharSize()
{
    CheckCharSize();
    return {gMetrics.charWidth, gMetrics.charHeight};
}

QSize GetPrintCellSize()
{
    CheckCharSize();
    return gMetrics.cell;
}

// Unlike the size getters this checks nothing: before a job is prepared the rectangle is empty.
QRect GetPrintMetricsRect() { return gMetrics.printRect; }

void ResetPrintMetrics() { gMetrics = Metrics(); }

void PrintSmallMonth(QPainter& painter, const QRect& r, const Date& first, bool bShadow, bool bToday)
{
    if (gMetrics.charWidth == 0 || gMetrics.charHeight == 0)
        ReportError(kSite, "%s", "GuCharWidth && GuCharHeight");
    const int cw = gMetrics.charWidth;
    painter.save();
    if (bShadow)
        DCDrawShadowBox(painter, r, QPoint(cw / 2, cw / 2), kLightGrey, true);
    else
        painter.drawRect(r.adjusted(0, 0, -1, -1));

    // Eight rows: the title, the weekday letters and six weeks. Whole division leaves the rest at
    // the bottom and right: a height of 165 gives rows of 20 and 5 pixels over.
    const int rowHeight = r.height() / 8;
    const int colWidth = r.width() / 7;
    constexpr int kFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setBackgroundMode(Qt::TransparentMode);
    const QPaintDevice& device = *painter.device();
    const FontDesc bold = BoldDefault();
    const QColor textColour = bold.Colour();
    // Kept before the text colours replace it, for the two rules and the box around today.
    const QPen framePen = painter.pen();

    painter.setFont(bold.MakeFont(device));
    painter.setPen(textColour);
    const QRect title(r.left(), r.top(), r.width(), rowHeight);
    painter.drawText(title, kFlags,
                     QStringLiteral("%1 %2").arg(Date::MonthName(first.GetMonth(), true)).arg(first.GetYear()));
    painter.setPen(framePen);
    painter.drawLine(r.left() + cw, title.top() + rowHeight, r.left() + r.width() - cw, title.top() + rowHeight);

    const int weekTop = r.top() + rowHeight;
    for (int i = 0; i < 7; ++i) {
        // Columns start on Sunday, so 0 and 6 are the weekend.
        painter.setPen(i == 0 || i == 6 ? kDarkRed : textColour);
        painter.drawText(QRect(r.left() + i * colWidth, weekTop, colWidth, rowHeight), kFlags,
                         Date::DayName(i + 1, true).left(1));
    }
    painter.setPen(framePen);
    painter.drawLine(r.left() + cw, weekTop + rowHeight, r.left() + r.width() - cw, weekTop + rowHeight);

    const FontDesc plain = PrintDefaultFont();
    painter.setFont(plain.MakeFont(device));
    const auto days = MonthGridDays(first);
    // Read once, so that a job running past midnight cannot mark two days in one month.
    const Date today;   // the clock's
    for (int i = 0; i < kMonthGridCells; ++i) {
        if (days[i] == kNoDay)
            continue;
        const Date day(days[i]);
        // The 1 skips the weekday letters: cell 17 falls in column 3, three rows below weekTop.
        const QRect cell(r.left() + (i % 7) * colWidth, weekTop + rowHeight * (1 + i / 7), colWidth, rowHeight);
        const bool inMonth = day.GetMonth() == first.GetMonth() && day.GetYear() == first.GetYear();
        const int weekday = i % 7;
        QRect textBox = cell;
        // Today is boxed only in its own month, so a neighbouring small month that also shows the
        // day does not mark it again.
        if (bToday && inMonth && day == today) {
            painter.setPen(framePen);
            // A thin drawRect outline reaches one pixel past the given width and height, hence the
            // - 1 to stay inside the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            textBox = cell.adjusted(1, 1, -1, -1);
        }
        // Grey is tested first, so a weekend day of another month is grey and not red.
        painter.setPen(!inMonth ? kLightGrey : (weekday == 0 || weekday == 6) ? kDarkRed : plain.Colour());
        painter.drawText(textBox, kFlags, QString::number(day.GetDay()));
    }
    // Gives the caller back its own pen, font and background mode.
    painter.restore();
}
