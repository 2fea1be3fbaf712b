/*
 * Computes the date ranges and rectangles that the calendar's views and printing share. The period
 * functions widen a date to the start or end of its week, month or year, with WeekPeriodEnd
 * building on WeekPeriodStart. The layout functions work in whole pixels, so a division's
 * remainder is mostly left unused at the right or bottom. Nothing is kept between calls.
 */
#include "modules/calendar/views/CalendarPeriods.h"

#include <algorithm>

namespace {

// Windows-style edges: right and bottom lie just outside the rectangle.
QRect Edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

} // namespace

std::array<std::int32_t, kMonthGridCells> MonthGridDays(const Date& date)
{
    Date first = date;
    first.SetDay(1);
    // Weekdays count from 1 for Sunday: a first day on Wednesday (4) moves the start back 3 days,
    // so day 1 lands in cell 3.
    const std::int32_t start = first.GetDayNumber() - (first.GetDayOfWeek() - 1);
    std::array<std::int32_t, kMonthGridCells> days{};
    // kNullDayNumber itself still gets a cell; only numbers above it become kNoDay.
    for (int i = 0; i < kMonthGridCells; ++i)
        days[i] = start + i <= Date::kNullDayNumber ? start + i : kNoDay;
    return days;
}

Date MonthPeriodStart(const Date& date)
{
    Date d = date;
    d.SetDay(1);
    return d;
}

Date MonthPeriodEnd(const Date& last)
{
    Date d = last;
    d.SetDay(31);   // clamped to the month's length
    return d;
}

Date YearPeriodStart(const Date& date) { return Date(1, 1, date.GetYear()); }
Date YearPeriodEnd(const Date& last) { return Date(12, 31, last.GetYear()); }

Date WeekPeriodStart(const Date& date, int firstWeekday)
{
    if (firstWeekday < 1 || firstWeekday > 7)
        return date;
    // Adding 7 keeps the remainder from going negative. With weeks from Monday (2), a Wednesday
    // (4) goes back 2 days and a Sunday (1) goes back (1 - 2 + 7) % 7 = 6.
    return date - (date.GetDayOfWeek() - firstWeekday + 7) % 7;
}

Date WeekPeriodEnd(const Date& last, const Date& first, int firstWeekday, int paneCount)
{
    // At least 1, so that each pass of the loop moves forward.
    const int step = std::max(paneCount, 1);
    // Starts one day before the period, so that a run of 7 from the 1st ends on the 7th. If the
    // last date is the 9th, a second pass gives the 14th. One run is always counted, even when the
    // last date lies before the first.
    Date e = WeekPeriodStart(first, firstWeekday) - 1;
    do {
        const Date next = e + step;
        if (next == e)   // the calendar's last day
            break;
        e = next;
    } while (e < last);
    return e;
}

int WeekPeriodStep(int firstWeekday, int paneCount) { return firstWeekday > 0 ? 7 : paneCount; }
int WeekNavigationStep(int firstWeekday) { return firstWeekday > 0 ? 7 : 1; }

Date MonthWithChosenDay(int month, int year, int chosenDay, int months)
{
    const int index = (month - 1) + months;
    // Integer division rounds towards zero, so negative indexes need their own form. One month
    // back from January 2024 gives index -1: the year is 2024 + (-12) / 12 = 2023 and the month is
    // 12.
    const int y = year + (index >= 0 ? index / 12 : (index - 11) / 12);
    const int m = ((index % 12) + 12) % 12 + 1;
    return Date(m, chosenDay, y);   // Date clamps the day to the month
}

YearPrintGrid YearPrintGridFor(int width, int height)
{
    if (height < width)
        return 3 * height > width ? YearPrintGrid{4, 3} : YearPrintGrid{6, 2};
    return 3 * width > height ? YearPrintGrid{3, 4} : YearPrintGrid{2, 6};
}

MonthGridLayout LayoutMonthGrid(QRect area, int g, int labelCharWidth, int labelLine, int entryLine,
                                bool bMinSize, bool bPrinting)
{
    MonthGridLayout layout;
    int left = area.left(), top = area.top();
    int right = left + area.width(), bottom = top + area.height();
    if (bMinSize) {
        right = std::max(right, left + 28 * labelCharWidth);
        bottom = std::max(bottom, top + 12 * entryLine + 2 * labelLine);
    }
    if (bPrinting) {
        right -= g;
        bottom -= g;
    }
    layout.area = Edges(left, top, right, bottom);
    layout.grid = Edges(left, top + 2 * labelLine, right, bottom);
    // Seven columns have eight gaps, counting the outer ones, and six rows have seven. A grid 716
    // wide with g = 2 leaves 700, so cells are 100 wide and start 102 apart. The lower limit of 0
    // keeps cell sizes from going negative in a tiny area.
    const int gridWidth = std::max(layout.grid.width() - 8 * g, 0);
    const int gridHeight = std::max(layout.grid.height() - 7 * g, 0);
    layout.cellWidth = gridWidth / 7;
    layout.cellHeight = gridHeight / 6;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const int x = layout.grid.left() + g + c * (layout.cellWidth + g);
            const int y = layout.grid.top() + g + r * (layout.cellHeight + g);
            layout.cells[r * 7 + c] = QRect(x, y, layout.cellWidth, layout.cellHeight);
        }
    }
    return layout;
}

QRect MonthPopupRect(const QRect& cell, int index, int g)
{
    const int row = index / 7, column = index % 7;
    const int w = cell.width(), h = cell.height();
    int left = cell.left(), top = cell.top();
    int right = left + w, bottom = top + h;
    // Right and bottom are set first because they are measured from the cell's own corner, which
    // the later steps move. An inner cell 100 wide with g = 4 grows 54 to each side, to 208; a
    // side on the grid's edge stays put.
    if (row != 5)
        bottom = top + 3 * h / 2 + g;
    if (column != 6)
        right = left + 3 * w / 2 + g;
    if (row != 0)
        top -= h / 2 + g;
    if (column != 0)
        left -= w / 2 + g;
    return Edges(left, top, right, bottom);
}

QRect WeekPaneRect(const QRect& c, int paneCount, int pane, int minWidth)
{
    const int k = WeekColumns(paneCount);
    int w = k > 0 ? c.width() / k : c.width();
    // The minimum wins over the even share, so the panes together may be wider than the client
    // rectangle.
    if (minWidth >= w)
        w = minWidth;
    if (paneCount == 7 && pane >= 5) {
        const int x = c.left() + 5 * w;
        const int half = c.height() / 2;
        // The lower pane runs to the bottom edge and so takes the odd pixel: a height of 101
        // splits into 50 and 51.
        return pane == 5 ? QRect(x, c.top(), w, half) : Edges(x, c.top() + half, x + w, c.top() + c.height());
    }
    return QRect(c.left() + pane * w, c.top(), w, c.height());
}

QRect WeekPrintBox(const QRect& p, int paneCount, int pane, int cw, int ch)
{
    const int k = WeekColumns(paneCount);
    // There is one gap fewer than columns: 650 wide with six columns and cw = 10 gives (650 - 50)
    // / 6 = 100. The pane count must be at least 1, since the column count is the divisor.
    const int w = (p.width() - (k - 1) * cw) / k;
    const int bottom = p.top() + p.height();
    if (paneCount == 7 && pane >= 5) {
        const int x = p.left() + 5 * (w + cw);
        const int h = p.height() / 2;
        return pane == 5 ? Edges(x, p.top(), x + w, p.top() + h - ch) : Edges(x, p.top() + h + ch, x + w, bottom);
    }
    const int left = p.left() + pane * (w + cw);
    return Edges(left, p.top(), left + w, bottom);
}
