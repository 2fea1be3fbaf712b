// The day grid's arithmetic without a window: rows under points, boxes over
// rows, what counts as a click, the editor's bands moving by whole rows and
// the rows a commit writes.
#include "modules/calendar/views/DayEntry.h"
#include "modules/calendar/views/DayGridGeometry.h"
#include "modules/calendar/views/DayGridPainter.h"

#include <gtest/gtest.h>

namespace {

DayGridGeometry Grid(int topRow = 0)
{
    DayGridGeometry g;
    g.rowHeight = 20;
    g.timeColumnWidth = 50;
    g.width = 300;
    g.height = 200;   // ten rows
    g.topRow = topRow;
    g.rowCount = 48;
    g.slotSize = 50;
    g.iconWidth = 15;
    return g;
}

TEST(DayGridGeometry, PointsFallOnTheRowsShown)
{
    struct Case {
        int topRow;
        QPoint point;
        int row;
    };
    const Case cases[] = {
        {0, {100, 0}, 0},     {0, {100, 19}, 0},  {0, {100, 20}, 1},   {16, {100, 45}, 18},
        {0, {100, -1}, -1},   {0, {300, 5}, -1},  {0, {100, 200}, -1}, {45, {100, 40}, 47},
        {45, {100, 60}, -1},   // below the last row
    };
    for (const Case& c : cases)
        EXPECT_EQ(Grid(c.topRow).RowAt(c.point), c.row) << c.topRow << " " << c.point.y();
}

TEST(DayGridGeometry, SlotsAndRowsMapBothWays)
{
    const DayGridGeometry g = Grid();
    EXPECT_EQ(g.SlotOfRow(19), 950);
    EXPECT_EQ(g.RowOfSlot(950), 19);
    EXPECT_EQ(g.RowOfSlot(925), -1);   // not a row of 30-minute slots
    EXPECT_EQ(g.RowOfSlot(2400), -1);
}

TEST(DayGridGeometry, AnEntrysBoxCoversItsRowsAndStopsAtTheLastRow)
{
    DayEntry entry;
    entry.startSlot = 1000;
    entry.slotCount = 3;
    const QRect box = Grid(18).EntryBox(entry);
    EXPECT_EQ(box.left(), 50);
    EXPECT_EQ(box.top(), 40);
    EXPECT_EQ(box.height(), 59);
    entry.startSlot = 2300;
    entry.slotCount = 10;
    EXPECT_EQ(Grid(40).EntryBox(entry).height(), 2 * 20 - 1);
}

TEST(DayGridGeometry, AReleaseNearThePressIsAClick)
{
    struct Case {
        QPoint release;
        bool bClick;
    };
    // Half a row of 20 pixels: 5 pixels either way.
    const Case cases[] = {{{100, 100}, true}, {{105, 95}, true}, {{106, 100}, false}, {{100, 110}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsClickRelease({100, 100}, c.release, 20), c.bClick) << c.release.x() << "," << c.release.y();
}

TEST(DayGridGeometry, TheBottomBandMovesByWholeRowsAndKeepsOne)
{
    // The edit area of a one-row editor on row 1: top 19, first pixel below 40.
    const QRect area(60, 19, 200, 21);
    struct Case {
        int y;
        int rows;
    };
    const Case cases[] = {
        {40 + 30, 2},   // down by one and a half rows: one more row
        {40 + 5, 1},    // less than a row: unchanged
        {0, 1},         // above the top edge: one row stays
        {500, 9},       // below the grid: to its bottom
    };
    for (const Case& c : cases) {
        const int bottom = DragBottomEdge(area, c.y, 20, 200);
        QRect moved = area;
        moved.setBottom(bottom - 1);
        EXPECT_EQ(RowsOfEditorArea(moved, 0, 20).rows, c.rows) << c.y;
        EXPECT_EQ(RowsOfEditorArea(moved, 0, 20).firstRow, 1) << c.y;
    }
}

TEST(DayGridGeometry, TheTopBandMovesTheStartAndKeepsTheBottom)
{
    // Two rows from row 5: top 99, bottom 140.
    const QRect area(60, 99, 200, 41);
    struct Case {
        int y;
        int firstRow, rows;
    };
    const Case cases[] = {
        {99 - 40, 3, 4},   // up by two rows: starts two rows earlier, two rows longer
        {99 - 10, 5, 2},   // half a row: unchanged
        {500, 6, 1},       // below the bottom: one row stays
    };
    for (const Case& c : cases) {
        QRect moved = area;
        moved.setTop(DragTopEdge(area, c.y, 20, 200));
        const EditorRows rows = RowsOfEditorArea(moved, 0, 20);
        EXPECT_EQ(rows.firstRow, c.firstRow) << c.y;
        EXPECT_EQ(rows.rows, c.rows) << c.y;
        EXPECT_EQ(moved.bottom(), area.bottom()) << c.y;
    }
}

TEST(DayGridGeometry, TheEditorPlacedOverRowsCommitsTheSameRows)
{
    for (int topRow : {0, 7}) {
        for (int rows : {1, 2, 5}) {
            const DayGridGeometry g = Grid(topRow);
            const QRect editor = EditorRect(g, topRow + 2, rows, 0);
            const EditorRows back = RowsOfEditorArea(editor.adjusted(0, kEditorBand, 0, -kEditorBand), topRow, 20);
            EXPECT_EQ(back.firstRow, topRow + 2);
            EXPECT_EQ(back.rows, rows);
        }
    }
    EXPECT_TRUE(EditorRect(Grid(7), 6, 1, 0).isNull());   // above the top row
}

TEST(DayGridGeometry, IconsSitOnOneLineOrInAColumnByTheEntrysRows)
{
    DayEntry entry;
    entry.reminderUid = 5;
    entry.bHasNotes = true;
    entry.bRecurring = true;
    const QRect box(50, 0, 250, 60);
    struct Case {
        int rows;
        int textLeft;
        int secondY, thirdY;
    };
    // Average character 6: icons start at 53, each 12 + 3 wide.
    const Case cases[] = {
        {1, 53 + 3 * 15, 4, 4},   // all on the first line
        {2, 53 + 2 * 15, 24, 4},  // bell and page in a column, clocks beside
        {3, 53 + 15, 24, 44},     // a column
    };
    for (const Case& c : cases) {
        entry.slotCount = c.rows;
        const EntryIconPlaces places = PlaceEntryIcons(entry, box, 20, 12, 6);
        ASSERT_EQ(places.count, 3);
        EXPECT_EQ(places.textLeft, c.textLeft) << c.rows;
        EXPECT_EQ(places.places[1].y(), c.secondY) << c.rows;
        EXPECT_EQ(places.places[2].y(), c.thirdY) << c.rows;
        EXPECT_EQ(EditorIconIndent(3, c.rows, 15), c.textLeft - 53) << c.rows;
    }
}

}   // namespace
