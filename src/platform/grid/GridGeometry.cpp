/*
 * Relates scroll positions, row numbers and pixels to each other without keeping any state. The
 * two row counts are the base: the scroll limit and its clamp follow from the rows wholly shown,
 * the visible range from those partly shown too. Row heights below 1 are taken as 1, so no
 * division is by zero.
 */
#include "platform/grid/GridGeometry.h"

#include <algorithm>

namespace GridGeometry {

int RowsFullyShown(int bodyHeight, int rowHeight)
{
    return std::max(1, bodyHeight / std::max(1, rowHeight));
}

int RowsShown(int bodyHeight, int rowHeight)
{
    const int h = std::max(1, rowHeight);
    // Rounds up: a body of 100 with rows of 30 gives (100 + 29) / 30 = 4, the fourth row showing
    // 10 pixels.
    return std::max(1, (std::max(0, bodyHeight) + h - 1) / h);
}

int MaxFirstRow(int rowCount, int bodyHeight, int rowHeight)
{
    return std::max(0, rowCount - RowsFullyShown(bodyHeight, rowHeight));
}

int ClampFirstRow(int firstRow, int rowCount, int bodyHeight, int rowHeight)
{
    return std::clamp(firstRow, 0, MaxFirstRow(rowCount, bodyHeight, rowHeight));
}

RowRange VisibleRows(int firstRow, int rowCount, int bodyHeight, int rowHeight)
{
    if (rowCount <= 0 || firstRow >= rowCount || bodyHeight <= 0)
        return {firstRow, firstRow - 1};
    const int shown = RowsShown(bodyHeight, rowHeight);
    // In 64 bits: a first row near INT_MAX plus a screen must not wrap.
    const std::int64_t last = std::min<std::int64_t>(rowCount - 1, std::int64_t(firstRow) + shown - 1);
    return {firstRow, static_cast<int>(last)};
}

int RowAtY(int y, int firstRow, int rowCount, int bodyHeight, int rowHeight)
{
    if (y < 0 || y >= bodyHeight)
        return -1;
    const std::int64_t row = std::int64_t(firstRow) + y / std::max(1, rowHeight);
    return row < rowCount ? static_cast<int>(row) : -1;
}

std::int64_t RowTop(int row, int firstRow, int rowHeight)
{
    return (std::int64_t(row) - firstRow) * std::max(1, rowHeight);
}

int FirstRowShowing(int row, int firstRow, int rowCount, int bodyHeight, int rowHeight)
{
    if (row < 0 || row >= rowCount)
        return ClampFirstRow(firstRow, rowCount, bodyHeight, rowHeight);
    const int full = RowsFullyShown(bodyHeight, rowHeight);
    // A row above becomes the first; one below becomes the last whole row: row 12 with 5 whole
    // rows gives 12 - 5 + 1 = 8, so 8 to 12 are shown.
    if (row < firstRow)
        firstRow = row;
    else if (std::int64_t(row) >= std::int64_t(firstRow) + full)
        firstRow = row - full + 1;
    return ClampFirstRow(firstRow, rowCount, bodyHeight, rowHeight);
}

int OffsetShowing(int left, int width, int offset, int bodyWidth, int contentWidth)
{
    const int maxOffset = std::max(0, contentWidth - bodyWidth);
    if (left + width > offset + bodyWidth)
        offset = left + width - bodyWidth;
    // The left edge wins over the right when the span is wider than the body.
    if (left < offset)
        offset = left;
    return std::clamp(offset, 0, maxOffset);
}

}  // namespace GridGeometry
