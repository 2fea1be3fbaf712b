/*
 * Converts between pixels, grid rows and time slots by integer arithmetic on the values passed in,
 * keeping no state between calls. Points become rows by dividing by the row height and adding the
 * top row; rows become rectangles by the reverse, and entry boxes are built on the text rectangle.
 * The editor functions form a round trip: a rectangle is laid over rows, its edges are dragged by
 * whole rows, and the result is turned back into a first row and a count, so their one-pixel
 * offsets must change together.
 */
#include "modules/calendar/views/DayGridGeometry.h"

#include "modules/calendar/views/DayEntry.h"

#include <algorithm>
#include <cstdlib>

int DayGridGeometry::RowAtY(int y) const
{
    if (y < 0 || rowHeight <= 0)
        return -1;
    const int row = topRow + y / rowHeight;
    return row < rowCount ? row : -1;
}

int DayGridGeometry::RowAt(QPoint point) const
{
    if (point.x() < 0 || point.x() >= width || point.y() >= height)
        return -1;
    return RowAtY(point.y());
}

int DayGridGeometry::RowOfSlot(int slot) const
{
    // A slot between two rows gets no row: with a slot size of 50, slot 75 gives -1, and its entry
    // then gets an empty box.
    if (slotSize <= 0 || slot < 0 || slot % slotSize != 0)
        return -1;
    const int row = slot / slotSize;
    return row < rowCount ? row : -1;
}

QRect DayGridGeometry::RowRect(int row) const
{
    return QRect(0, (row - topRow) * rowHeight, width, rowHeight);
}

QRect DayGridGeometry::TimeColumnRect(int row) const
{
    QRect r = RowRect(row);
    r.setWidth(timeColumnWidth);
    return r;
}

QRect DayGridGeometry::TextRect(int row) const
{
    QRect r = RowRect(row);
    r.setLeft(timeColumnWidth);
    // Leaves the row's last pixel line free for the grey separator the painter draws there.
    r.setBottom(r.bottom() - 1);
    return r;
}

QRect DayGridGeometry::EntryBox(const DayEntry& entry) const
{
    const int row = RowOfSlot(entry.startSlot);
    if (row < 0)
        return {};
    const int rows = std::min(entry.slotCount, rowCount - row);
    QRect box = TextRect(row);
    box.setHeight(rows * rowHeight - 1);
    return box;
}

// A partly visible row is not counted: height 100 with 16-pixel rows gives 6.
int DayGridGeometry::VisibleRows() const { return rowHeight > 0 ? std::max(1, height / rowHeight) : 1; }

int DayGridGeometry::MaxTopRow() const { return std::max(0, rowCount - VisibleRows()); }

int DayGridGeometry::TopRowToShow(int row) const
{
    if (row < topRow)
        return std::clamp(row, 0, MaxTopRow());
    // With 6 visible rows and top row 0, row 10 gives 5, making it the last full row.
    if (row >= topRow + VisibleRows())
        return std::clamp(row - VisibleRows() + 1, 0, MaxTopRow());
    return topRow;
}

bool IsClickRelease(QPoint press, QPoint release, int rowHeight)
{
    const int half = rowHeight / 4;   // half of a side of half the row height
    return std::abs(release.x() - press.x()) <= half && std::abs(release.y() - press.y()) <= half;
}

int EntryIconCount(const DayEntry& entry)
{
    return (entry.reminderUid > 0 ? 1 : 0) + (entry.bHasNotes ? 1 : 0) + (entry.bRecurring ? 1 : 0);
}

int EditorIconIndent(int iconCount, int rows, int iconStep)
{
    if (iconCount <= 0)
        return 0;
    if (rows == 1)
        return iconCount * iconStep;
    if (rows == 2 && iconCount == 3)
        return 2 * iconStep;
    return iconStep;   // one column: as many rows as icons
}

int DragBottomEdge(const QRect& area, int y, int rowHeight, int gridHeight)
{
    y = std::clamp(y, 0, gridHeight);
    // Applied after the clamp, so one row remains even where the grid ends sooner. For area top
    // 31, row height 16 and y 70, the result is 64, two rows.
    y = std::max(y, area.top() + rowHeight);
    return area.top() + ((y - area.top()) / rowHeight) * rowHeight + 1;
}

int DragTopEdge(const QRect& area, int y, int rowHeight, int gridHeight)
{
    const int bottom = area.bottom() + 1;
    y = std::clamp(y, 0, gridHeight);
    y = std::min(y, bottom - rowHeight);
    // The division truncates toward zero, as the rows are counted from the bottom.
    return bottom + ((y - bottom) / rowHeight) * rowHeight - 1;
}

EditorRows RowsOfEditorArea(const QRect& area, int topRow, int rowHeight)
{
    if (rowHeight <= 0)
        return {};
    // Adding 1 undoes the pixel EditorRect starts above its row; the height likewise holds one
    // extra pixel.
    const int row = topRow + (area.top() + 1) / rowHeight;
    if (row < 0)
        return {};
    return {row, std::max(1, (area.height() - 1) / rowHeight)};
}

QRect EditorRect(const DayGridGeometry& geometry, int row, int rows, int iconIndent)
{
    const int relative = row - geometry.topRow;
    if (relative < 0)
        return {};
    QRect r;
    r.setTop(relative * geometry.rowHeight - 1);
    r.setBottom(r.top() + rows * geometry.rowHeight + 1 - 1);
    r.setLeft(geometry.timeColumnWidth + 1 + iconIndent);
    r.setRight(geometry.width - 2 - 1);
    return r.adjusted(0, -kEditorBand, 0, kEditorBand);
}
