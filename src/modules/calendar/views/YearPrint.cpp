/*
 * Draws a year as a grid of small months on the rectangle of the print metrics, so
 * PreparePrintMetrics must have run for the job.
 */
#include "modules/calendar/views/YearPrint.h"

#include "framework/paint/DrawHelpers.h"
#include "framework/paint/FontDesc.h"
#include "modules/calendar/views/CalendarPeriods.h"
#include "modules/calendar/views/PrintMetrics.h"
#include "util/Date.h"

#include <QPainter>

void PrintYearPage(QPainter& painter, int year)
{
    painter.save();
    painter.setFont(PrintDefaultFont().MakeFont(*painter.device()));
    const QRect p = GetPrintMetricsRect();
    const int g = GetPrintCharSize().width() / 2;
    const YearPrintGrid grid = YearPrintGridFor(p.width(), p.height());
    // The gaps between columns come off first: 1000 wide with 4 columns and a gap of 10 gives
    // (1000 - 30) / 4 = 242, and the 2 left over stay at the right.
    const int columnWidth = (p.width() - (grid.columns - 1) * g) / grid.columns;
    const int rowHeight = (p.height() - (grid.rows - 1) * g) / grid.rows;
    painter.setPen(Qt::NoPen);
    DCDrawShadowBox(painter, p, QPoint(g, g), QColor(192, 192, 192), false);
    painter.setPen(QPen(Qt::black));
    painter.setBrush(Qt::white);
    for (int j = 0; j < grid.rows; ++j) {
        for (int i = 0; i < grid.columns; ++i) {
            const QRect box(p.left() + i * (columnWidth + g), p.top() + j * (rowHeight + g), columnWidth, rowHeight);
            // Months run row by row: with 4 columns, row 1 and column 2 give 1 * 4 + 2 + 1 = 7,
            // July.
            PrintSmallMonth(painter, box, Date(j * grid.columns + i + 1, 1, year), false, false);
        }
    }
    painter.restore();
}
