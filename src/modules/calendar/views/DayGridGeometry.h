#pragma once
// The day grid's arithmetic, apart from any window: which row a point is
// on, where an activity's box lies, what a press and release amount to, and
// how the editor's bands move by whole rows. Every length is in the pixels
// of the device the grid is drawn on; the row height and the time column
// come from the grid's font on that device.
#include <QPoint>
#include <QRect>

struct DayEntry;

struct DayGridGeometry {
    int rowHeight = 16;
    int timeColumnWidth = 0;   // 0: no time column
    int width = 0;             // the grid's client width
    int height = 0;            // the grid's client height
    int topRow = 0;            // the first row shown
    int rowCount = 48;         // the rows of the slice
    int slotSize = 50;
    int iconWidth = 12;        // the bitmaps' width plus half an average character
    int averageCharWidth = 6;

    // The row under a client point, -1 above or below the rows.
    int RowAt(QPoint point) const;
    int RowAtY(int y) const;
    int SlotOfRow(int row) const { return row * slotSize; }
    // The row of a slot value, -1 when the slot is not on a row of the slice.
    int RowOfSlot(int slot) const;
    // The row's rectangle in client coordinates (it may lie outside the client area).
    QRect RowRect(int row) const;
    QRect TimeColumnRect(int row) const;
    QRect TextRect(int row) const;
    // An entry's box: the text column over its rows, cut at the last row.
    QRect EntryBox(const DayEntry& entry) const;
    int VisibleRows() const;
    // The first row to show so that the row is visible, the top kept when it is.
    int TopRowToShow(int row) const;
    int MaxTopRow() const;
};

// A release within the square of half a row's side centred on the press is a click.
bool IsClickRelease(QPoint press, QPoint release, int rowHeight);

// The number of icons an entry shows (reminder, notes, recurring) and how
// far its text starts right of the box's left edge.
int EntryIconCount(const DayEntry& entry);
// The editor's left edge moves past the icons as they are drawn: all on one
// line in a one-row box, two columns in a two-row box with three icons,
// else one column.
int EditorIconIndent(int iconCount, int rows, int iconStep);

// The editor's rows while a band is dragged. r is the editor's edit area
// (its rectangle less the 4-pixel bands), y the cursor in the grid, limited
// to the grid's height; the edge moves by whole rows and at least one row
// stays. Answers the area's new bottom, the first pixel below it (bottom
// band), or its new top (top band).
int DragBottomEdge(const QRect& area, int y, int rowHeight, int gridHeight);
int DragTopEdge(const QRect& area, int y, int rowHeight, int gridHeight);

// The editor's area (rectangle less its bands) over the rows, in the grid:
// the first row and number of rows a commit writes.
struct EditorRows {
    int firstRow = -1;
    int rows = 0;
};
EditorRows RowsOfEditorArea(const QRect& area, int topRow, int rowHeight);
// The editor's rectangle (with its bands) over n rows from the row, or an
// empty one when the row lies above the top row.
QRect EditorRect(const DayGridGeometry& geometry, int row, int rows, int iconIndent);

inline constexpr int kEditorBand = 4;
