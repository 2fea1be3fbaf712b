// The calendar's period arithmetic and page geometry as pure functions.
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarPeriods.h"
#include "modules/calendar/views/CalendarPrintArea.h"

#include <gtest/gtest.h>

namespace {

Date D(int m, int d, int y) { return Date(m, d, y); }

TEST(MonthGrid, SixWeeksFromTheSundayOnOrBeforeTheFirst)
{
    struct Case {
        Date month;
        Date firstCell;
        Date lastCell;
    };
    const Case cases[] = {
        {D(9, 15, 2024), D(9, 1, 2024), D(10, 12, 2024)},    // starts on a Sunday: first cell is the 1st
        {D(2, 10, 2026), D(2, 1, 2026), D(3, 14, 2026)},     // 28 days from a Sunday: two weeks of March
        {D(2, 29, 2024), D(1, 28, 2024), D(3, 9, 2024)},     // leap February
        {D(3, 31, 2024), D(2, 25, 2024), D(4, 6, 2024)},     // a leap year's March reaches back into 29 February
        {D(1, 1, 2000), D(12, 26, 1999), D(2, 5, 2000)},     // across the year's start
    };
    for (const Case& c : cases) {
        const auto days = MonthGridDays(c.month);
        EXPECT_EQ(Date(days.front()), c.firstCell) << c.month.FormatLong().toStdString();
        EXPECT_EQ(Date(days.back()), c.lastCell) << c.month.FormatLong().toStdString();
        EXPECT_EQ(Date(days.front()).GetDayOfWeek(), 1);
    }
}

TEST(MonthGrid, October1582RunsFromTheFourthToTheFifteenth)
{
    const auto days = MonthGridDays(D(10, 20, 1582));
    // 1 October 1582 was a Monday: the grid starts on Sunday 30 September.
    EXPECT_EQ(Date(days[0]), D(9, 30, 1582));
    EXPECT_EQ(Date(days[4]).GetDay(), 4);
    EXPECT_EQ(Date(days[5]).GetDay(), 15);
    for (int i = 1; i < kMonthGridCells; ++i)
        EXPECT_EQ(days[i], days[i - 1] + 1);
}

TEST(MonthGrid, NoDayAfterTheCalendarsLast)
{
    const auto days = MonthGridDays(D(12, 1, 9999));
    int shown = 0;
    for (std::int32_t d : days) {
        if (d != kNoDay) {
            ++shown;
            EXPECT_LE(d, Date::kNullDayNumber);
        }
    }
    EXPECT_EQ(Date(days[shown - 1]), D(12, 31, 9999));
    EXPECT_LT(shown, kMonthGridCells);
}

TEST(Periods, MonthAndYearEnds)
{
    EXPECT_EQ(MonthPeriodStart(D(3, 15, 2024)), D(3, 1, 2024));
    EXPECT_EQ(MonthPeriodEnd(D(5, 2, 2024)), D(5, 31, 2024));
    EXPECT_EQ(MonthPeriodEnd(D(2, 2, 2023)), D(2, 28, 2023));
    EXPECT_EQ(MonthPeriodEnd(D(2, 2, 2000)), D(2, 29, 2000));
    EXPECT_EQ(MonthPeriodEnd(D(2, 2, 1900)), D(2, 28, 1900));
    EXPECT_EQ(YearPeriodStart(D(7, 4, 1999)), D(1, 1, 1999));
    EXPECT_EQ(YearPeriodEnd(D(7, 4, 1999)), D(12, 31, 1999));
}

TEST(Periods, WeekStartByTheFirstWeekdaySetting)
{
    const Date sunday = D(3, 17, 2024);
    struct Case {
        int firstWeekday;
        Date start;
    };
    const Case cases[] = {
        {0, sunday},             // the current day
        {1, sunday},             // a Sunday is its own start
        {2, D(3, 11, 2024)},     // Monday: six days before
        {7, D(3, 16, 2024)},     // Saturday
        {8, sunday},             // out of range: as the current day
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeekPeriodStart(sunday, c.firstWeekday), c.start) << c.firstWeekday;
}

TEST(Periods, WeekEndStepsByThePanes)
{
    // Five days from Monday 11 March: the last date the next Wednesday is reached
    // by the second run of five, which ends on that Wednesday.
    EXPECT_EQ(WeekPeriodEnd(D(3, 20, 2024), D(3, 11, 2024), 2, 5), D(3, 20, 2024));
    EXPECT_EQ(WeekPeriodEnd(D(3, 11, 2024), D(3, 11, 2024), 2, 5), D(3, 15, 2024));
    EXPECT_EQ(WeekPeriodEnd(D(3, 13, 2024), D(3, 13, 2024), 0, 3), D(3, 15, 2024));
    EXPECT_EQ(WeekPeriodStep(2, 5), 7);
    EXPECT_EQ(WeekPeriodStep(0, 5), 5);
    EXPECT_EQ(WeekNavigationStep(0), 1);
    EXPECT_EQ(WeekNavigationStep(3), 7);
}

TEST(Periods, MonthSteppingKeepsTheChosenDay)
{
    // 31 January by way of February: back on the 31st in March.
    EXPECT_EQ(MonthWithChosenDay(1, 2024, 31, 1), D(2, 29, 2024));
    EXPECT_EQ(MonthWithChosenDay(1, 2024, 31, 2), D(3, 31, 2024));
    EXPECT_EQ(MonthWithChosenDay(1, 2023, 31, 1), D(2, 28, 2023));
    EXPECT_EQ(MonthWithChosenDay(1, 2024, 31, -1), D(12, 31, 2023));
    EXPECT_EQ(MonthWithChosenDay(5, 2024, 31, -3), D(2, 29, 2024));
    EXPECT_EQ(MonthWithChosenDay(12, 2024, 30, 14), D(2, 28, 2026));
}

TEST(YearPrint, GridByThePagesShape)
{
    struct Case {
        int w, h, columns, rows;
    };
    const Case cases[] = {
        {1500, 1000, 4, 3},   // landscape 1.5 : 1
        {3000, 1000, 6, 2},   // three times as wide
        {2999, 1000, 4, 3},
        {1000, 1500, 3, 4},   // portrait
        {1000, 3000, 2, 6},
        {1000, 1000, 3, 4},   // square counts as portrait
    };
    for (const Case& c : cases) {
        const YearPrintGrid g = YearPrintGridFor(c.w, c.h);
        EXPECT_EQ(g.columns, c.columns) << c.w << "x" << c.h;
        EXPECT_EQ(g.rows, c.rows) << c.w << "x" << c.h;
    }
}

TEST(PrintableRect, MarginsLessTheUnprintableEdge)
{
    const PageSize letter;   // 8.5 x 11 inches
    struct Case {
        CalendarMargins margins;
        QRect expected;   // at 100 dpi: pixels are hundredths
    };
    const Case cases[] = {
        {{10, 10, 10, 10}, QRect(10, 10, 850 - 35 - 10, 1100 - 35 - 10)},   // under a quarter inch: the whole margin
        {{50, 50, 50, 50}, QRect(25, 25, 850 - 75 - 25, 1100 - 75 - 25)},   // half an inch: a quarter into the area
        {{25, 0, 0, 0}, QRect(0, 0, 850 - 25, 1100 - 25)},
        {{600, 50, 300, 50}, QRect(0, 0, 800, 1050)},                       // nothing left: the whole device
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintableRectFor(letter, c.margins, 100, 100, 800, 1050), c.expected) << c.margins.left;
    // A zero page size is the device's.
    EXPECT_EQ(PrintableRectFor(PageSize{0, 0}, {0, 0, 0, 0}, 100, 100, 800, 1050), QRect(0, 0, 775, 1025));
    // Pixels follow the resolution.
    EXPECT_EQ(PrintableRectFor(letter, {50, 50, 50, 50}, 300, 300, 2400, 3150).left(), 75);
}

TEST(MonthLayout, SevenBySixCellsWithGaps)
{
    const MonthGridLayout l = LayoutMonthGrid(QRect(0, 0, 708, 520), 4, 7, 20, 15, true, false);
    EXPECT_EQ(l.grid.top(), 40);
    EXPECT_EQ(l.cellWidth, (708 - 32) / 7);
    EXPECT_EQ(l.cellHeight, (480 - 28) / 6);
    EXPECT_EQ(l.cells[0].topLeft(), QPoint(4, 44));
    EXPECT_EQ(l.cells[8].topLeft(), QPoint(4 + l.cellWidth + 4, 44 + l.cellHeight + 4));
    // The last cell ends inside the grid.
    EXPECT_LE(l.cells[41].right(), l.grid.right());
    EXPECT_LE(l.cells[41].bottom(), l.grid.bottom());
    // Printing leaves room for the shadow; the minimum size holds a tiny window.
    EXPECT_EQ(LayoutMonthGrid(QRect(0, 0, 708, 520), 4, 7, 20, 15, false, true).area.width(), 704);
    const MonthGridLayout tiny = LayoutMonthGrid(QRect(0, 0, 10, 10), 4, 7, 20, 15, true, false);
    EXPECT_EQ(tiny.area.size(), QSize(28 * 7, 12 * 15 + 40));
}

TEST(MonthLayout, PopupStaysInsideTheGrid)
{
    const QRect cell(100, 100, 80, 60);
    // A middle cell: about twice its size, centred.
    EXPECT_EQ(MonthPopupRect(cell, 8, 4), QRect(100 - 44, 100 - 34, 44 + 124, 34 + 94));
    // The top-left cell grows only right and down; the bottom-right only left and up.
    EXPECT_EQ(MonthPopupRect(cell, 0, 4).topLeft(), cell.topLeft());
    const QRect last = MonthPopupRect(cell, 41, 4);
    EXPECT_EQ(last.bottomRight(), cell.bottomRight());
}

TEST(WeekLayout, SevenDaysShareTheLastColumn)
{
    const QRect client(0, 0, 600, 400);
    EXPECT_EQ(WeekPaneRect(client, 5, 2, 50), QRect(240, 0, 120, 400));
    EXPECT_EQ(WeekPaneRect(client, 7, 4, 50), QRect(400, 0, 100, 400));
    EXPECT_EQ(WeekPaneRect(client, 7, 5, 50), QRect(500, 0, 100, 200));
    EXPECT_EQ(WeekPaneRect(client, 7, 6, 50), QRect(500, 200, 100, 200));
    // Too narrow: panes keep their minimum width and run off the right edge.
    EXPECT_EQ(WeekPaneRect(client, 5, 4, 200), QRect(800, 0, 200, 400));
    // On paper columns lie cw apart and the last column's days 2ch apart.
    const QRect p(0, 0, 650, 1000);
    EXPECT_EQ(WeekPrintBox(p, 7, 1, 10, 8), QRect(110, 0, 100, 1000));
    const QRect upper = WeekPrintBox(p, 7, 5, 10, 8), lower = WeekPrintBox(p, 7, 6, 10, 8);
    EXPECT_EQ(upper, QRect(550, 0, 100, 492));
    EXPECT_EQ(lower.top() - (upper.top() + upper.height()), 16);
    EXPECT_EQ(lower.top() + lower.height(), 1000);
}

} // namespace
