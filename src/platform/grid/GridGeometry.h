#pragma once
// The grid's arithmetic, as pure functions: rows are of one height and
// counted from the first row shown (the vertical scroll position is a row
// number, so ten million rows need no pixel offset beyond an int), columns
// lie side by side in their visual order. Nothing here keeps anything per
// row; every answer is O(1) in the row count.
#include <cstdint>

namespace GridGeometry {

// The rows from first to last (inclusive) that a viewport shows, partly
// shown rows included; last < first when there are none.
struct RowRange {
    int first = 0;
    int last = -1;
    int Count() const { return last >= first ? last - first + 1 : 0; }
    bool Contains(int row) const { return row >= first && row <= last; }
};

// Rows wholly inside a body of this height (at least one).
int RowsFullyShown(int bodyHeight, int rowHeight);
// Rows a body of this height can touch, a partly shown last row included
// (at least one): the rows a screen fills.
int RowsShown(int bodyHeight, int rowHeight);
// The largest first row: the last row then stands at the bottom.
int MaxFirstRow(int rowCount, int bodyHeight, int rowHeight);
// The first row kept within 0 and MaxFirstRow.
int ClampFirstRow(int firstRow, int rowCount, int bodyHeight, int rowHeight);
// The rows shown from a first row.
RowRange VisibleRows(int firstRow, int rowCount, int bodyHeight, int rowHeight);
// The row under a body y (0 at the top of the first row shown); -1 above the
// rows, below the last row or past the body.
int RowAtY(int y, int firstRow, int rowCount, int bodyHeight, int rowHeight);
// The body y of a row's top (negative above the screen), in 64 bits: a row
// far below the screen lies beyond an int of pixels.
std::int64_t RowTop(int row, int firstRow, int rowHeight);
// The first row that shows a row whole, moving as little as possible: the
// same first row when the row is shown whole already.
int FirstRowShowing(int row, int firstRow, int rowCount, int bodyHeight, int rowHeight);
// The horizontal scroll position that shows the span [left, left + width)
// of a content as wide as contentWidth in a body as wide as bodyWidth,
// moving as little as possible from offset.
int OffsetShowing(int left, int width, int offset, int bodyWidth, int contentWidth);

}  // namespace GridGeometry
