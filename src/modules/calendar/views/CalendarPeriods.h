#pragma once
// The arithmetic of the Week, Month and Year views and of calendar printing,
// as pure functions of dates, settings and sizes: which days a month's grid
// shows, where a week or a month begins and ends, how a period steps, and how
// the cells of a month and the months of a printed year are laid out.
//
// A month's grid is always six weeks from the Sunday on or before its first
// day (42 day numbers in a row, so October 1582 runs from the 4th straight on
// to the 15th). The calendar holds no day after 31 December 9999: grid cells
// past it carry kNoDay and show nothing.
#include <QRect>

#include <array>
#include <cstdint>

#include "util/Date.h"

inline constexpr int kMonthGridCells = 42;
inline constexpr std::int32_t kNoDay = -1;

// The day numbers of the 42 cells of the grid of the date's month, row by row
// from the top left (Sunday); kNoDay past the calendar's last day.
std::array<std::int32_t, kMonthGridCells> MonthGridDays(const Date& date);
// Day 1 of the date's month, and the last day of the date's month.
Date MonthPeriodStart(const Date& date);
Date MonthPeriodEnd(const Date& last);
// 1 January and 31 December of the date's year.
Date YearPeriodStart(const Date& date);
Date YearPeriodEnd(const Date& last);

// Where a week begins: the date itself for 0 (the current day), else the
// latest date on or before it that falls on the weekday (1 Sunday .. 7 Saturday).
Date WeekPeriodStart(const Date& date, int firstWeekday);
// The last day of the last run of panes needed to reach the last date, runs
// counted from the period start of the first date.
Date WeekPeriodEnd(const Date& last, const Date& first, int firstWeekday, int paneCount);
// The days from one week's first pane to the next: 7 for a fixed weekday,
// else the number of panes.
int WeekPeriodStep(int firstWeekday, int paneCount);
// The days GoPrevious and GoNext move the week: 7 for a fixed weekday, else 1.
int WeekNavigationStep(int firstWeekday);

// The date months away from a month, on the day the user chose: the chosen
// day clamped to that month's length. Stepping through a short month does not
// shrink the chosen day for the months after it.
Date MonthWithChosenDay(int month, int year, int chosenDay, int months = 0);

// A printed year's months by the page's shape.
struct YearPrintGrid {
    int columns;
    int rows;
};
YearPrintGrid YearPrintGridFor(int width, int height);

// The Month view's cells in an area: the title and weekday lines above the
// grid (two label lines), gaps of g around every cell.
struct MonthGridLayout {
    QRect area;                                  // after the minimum size and the shadow's room
    QRect grid;                                  // below the two header lines
    int cellWidth = 0;
    int cellHeight = 0;
    std::array<QRect, kMonthGridCells> cells{};
};
// minSize: the area grows to 28 label character widths by 12 entry lines and
// 2 label lines; printing: the area's right and bottom edges move in by g.
MonthGridLayout LayoutMonthGrid(QRect area, int gap, int labelCharWidth, int labelLine, int entryLine,
                                bool bMinSize, bool bPrinting);
// The gap of the month grid: half the entry font's average character width, at least 2.
inline int MonthGridGap(int entryCharWidth) { return entryCharWidth / 2 < 2 ? 2 : entryCharWidth / 2; }
// The pop-up over a cell: about twice its size, centred on it, never past
// the grid's outer rows and columns.
QRect MonthPopupRect(const QRect& cell, int index, int gap);

// The Week view's columns: as many as panes, six for seven days (the last
// column holds the sixth and seventh day one above the other).
inline int WeekColumns(int paneCount) { return paneCount == 7 ? 6 : paneCount; }
// Pane i's rectangle in the view's client rectangle with the panes' minimum width.
QRect WeekPaneRect(const QRect& client, int paneCount, int pane, int minWidth);
// Pane i's printed box on the printable rectangle, columns cw apart, the two
// days of the last column 2ch apart.
QRect WeekPrintBox(const QRect& printable, int paneCount, int pane, int cw, int ch);
