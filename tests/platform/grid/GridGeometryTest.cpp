// The grid's arithmetic as pure functions: rows at a point, the rows shown,
// scroll positions up to ten million rows and beyond, spans brought into
// view; the columns' places, resizing and moving; the selection's blocks
// cut so that they never overlap.
#include "platform/grid/GridColumnLayout.h"
#include "platform/grid/GridGeometry.h"
#include "platform/grid/GridSelectionSet.h"

#include <gtest/gtest.h>

#include <limits>

namespace G = GridGeometry;

TEST(GridGeometryTest, RowsShownAndTheLastFirstRow)
{
    const struct {
        int body, height, rows;
        int full, shown, maxFirst;
    } cases[] = {
        {400, 20, 10000000, 20, 20, 9999980},   // an exact screen
        {410, 20, 10000000, 20, 21, 9999980},   // a partly shown row
        {400, 20, 5, 20, 20, 0},                // fewer rows than a screen
        {0, 20, 100, 1, 1, 99},                 // a collapsed body still shows a row
        {15, 20, 100, 1, 1, 99},                // a body lower than a row
        {400, 20, 0, 20, 20, 0},
        {400, 20, std::numeric_limits<int>::max(), 20, 20, std::numeric_limits<int>::max() - 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.body << "/" << c.height << "/" << c.rows);
        EXPECT_EQ(G::RowsFullyShown(c.body, c.height), c.full);
        EXPECT_EQ(G::RowsShown(c.body, c.height), c.shown);
        EXPECT_EQ(G::MaxFirstRow(c.rows, c.body, c.height), c.maxFirst);
    }
}

TEST(GridGeometryTest, TheRowAtAPointAndTheVisibleRange)
{
    constexpr int kRows = 10000000;
    const struct {
        int y, first;
        int row;
    } points[] = {
        {0, 0, 0}, {19, 0, 0}, {20, 0, 1}, {399, 9999980, 9999999}, {-1, 0, -1},
        {400, 0, -1},                 // past the body
        {100, 9999998, -1},           // below the last row
        {45, 5000000, 5000002},
    };
    for (const auto& p : points)
        EXPECT_EQ(G::RowAtY(p.y, p.first, kRows, 400, 20), p.row) << p.y << " from " << p.first;

    const struct {
        int first, rows, body;
        int from, to;
    } ranges[] = {
        {0, kRows, 410, 0, 20},
        {9999980, kRows, 400, 9999980, 9999999},
        {9999990, kRows, 400, 9999990, 9999999},   // cut at the last row
        {0, 3, 400, 0, 2},
        {std::numeric_limits<int>::max() - 5, std::numeric_limits<int>::max(), 400,
         std::numeric_limits<int>::max() - 5, std::numeric_limits<int>::max() - 1},
    };
    for (const auto& r : ranges) {
        const G::RowRange range = G::VisibleRows(r.first, r.rows, r.body, 20);
        EXPECT_EQ(range.first, r.from) << r.first;
        EXPECT_EQ(range.last, r.to) << r.first;
    }
    EXPECT_EQ(G::VisibleRows(0, 0, 400, 20).Count(), 0);
    // A row far below the screen lies beyond an int of pixels, not before it.
    EXPECT_EQ(G::RowTop(9999999, 0, 300), 9999999LL * 300);
    EXPECT_GT(G::RowTop(9999999, 0, 300), std::numeric_limits<int>::max());
}

TEST(GridGeometryTest, ScrollingBringsARowIntoViewMovingAsLittleAsPossible)
{
    constexpr int kRows = 10000000;
    const struct {
        int row, first;
        int expected;
    } cases[] = {
        {5, 0, 0},                     // shown already
        {19, 0, 0},                    // the last whole row
        {20, 0, 1},                    // one below: one row down
        {9999999, 0, 9999980},         // the last row at the bottom
        {3, 100, 3},                   // above: to the top
        {kRows, 50, 50},               // no such row: the position stays
        {-1, 9999990, 9999980},        // and is kept in range
    };
    for (const auto& c : cases)
        EXPECT_EQ(G::FirstRowShowing(c.row, c.first, kRows, 400, 20), c.expected) << c.row << " from " << c.first;

    const struct {
        int left, width, offset;
        int expected;
    } spans[] = {
        {0, 100, 0, 0}, {450, 100, 0, 150}, {50, 100, 200, 50}, {100, 900, 0, 100}, {1900, 100, 0, 1600},
    };
    for (const auto& s : spans)
        EXPECT_EQ(G::OffsetShowing(s.left, s.width, s.offset, 400, 2000), s.expected) << s.left;
}

TEST(GridColumnLayoutTest, ColumnsAreFoundResizedAndMoved)
{
    GridColumnLayout columns;
    columns.Reset(4, 50);   // 0..49, 50..99, 100..149, 150..199
    EXPECT_EQ(columns.TotalWidth(), 200);
    const struct {
        int x;
        int col;
    } points[] = {{0, 0}, {49, 0}, {50, 1}, {199, 3}, {200, -1}, {-1, -1}};
    for (const auto& p : points)
        EXPECT_EQ(columns.LogicalAt(p.x), p.col) << p.x;

    // A column resized to nothing is skipped by points, but its edge can
    // still be taken to pull it open again.
    columns.SetWidth(1, 0);
    EXPECT_EQ(columns.LogicalAt(50), 2);
    EXPECT_EQ(columns.Left(2), 50);
    EXPECT_EQ(columns.EdgeAt(51, 3), 1);
    EXPECT_EQ(columns.EdgeAt(75, 3), -1);
    columns.SetWidth(1, 80);
    EXPECT_EQ(columns.TotalWidth(), 230);

    // Moving the first column to the end: shown order 1, 2, 3, 0.
    columns.Move(0, 3);
    EXPECT_EQ(columns.LogicalIndex(0), 1);
    EXPECT_EQ(columns.VisualIndex(0), 3);
    EXPECT_EQ(columns.Left(0), 180);
    EXPECT_EQ(columns.LogicalAt(0), 1);
    EXPECT_EQ(columns.DropVisualAt(10000), 3);
    // And back from the end to the front.
    columns.Move(3, 0);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(columns.VisualIndex(c), c);
    // Removing a column renumbers the ones after it.
    columns.Move(0, 2);   // shown 1, 2, 0, 3
    columns.Remove(1);    // shown 1 (was 2), 0, 2 (was 3)
    EXPECT_EQ(columns.Count(), 3);
    EXPECT_EQ(columns.LogicalIndex(0), 1);
    EXPECT_EQ(columns.LogicalIndex(1), 0);
    EXPECT_EQ(columns.LogicalIndex(2), 2);
}

TEST(GridSelectionSetTest, BlocksNeverOverlapAndCoverEachCellOnce)
{
    const auto cells = [](const GridSelectionSet& set) {
        std::int64_t n = 0;
        for (const GridBlock& b : set.Blocks())
            n += std::int64_t(b.lastCol - b.firstCol + 1) * (b.lastRow - b.firstRow + 1);
        return n;
    };
    GridSelectionSet set;
    set.Add({0, 0, 8, 9999999});   // every cell of ten million rows: one block
    EXPECT_EQ(set.Blocks().size(), 1u);
    set.Add({2, 5, 3, 7});         // inside it: nothing new
    EXPECT_EQ(set.Blocks().size(), 1u);
    EXPECT_EQ(cells(set), 90000000);

    set.Clear();
    set.Add({2, 0, 5, 0});
    set.Add({4, 0, 7, 0});         // overlapping columns 2-5 and 4-7
    EXPECT_EQ(cells(set), 6);
    set.Add({0, 0, 9, 0});         // covers both: they go
    EXPECT_EQ(set.Blocks().size(), 1u);
    set.Remove({3, 0, 3, 0});      // a hole
    EXPECT_FALSE(set.Contains(3, 0));
    EXPECT_TRUE(set.Contains(4, 0));
    EXPECT_EQ(cells(set), 9);
    set.Add({0, 0, 9, 2});
    set.ClipTo(5, 2);              // columns and rows went
    EXPECT_EQ(cells(set), 10);
    EXPECT_TRUE(set.IsRowSelected(1, 5));
}
