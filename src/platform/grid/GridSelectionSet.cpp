/*
 * Does set arithmetic on rectangles of cells whose first and last rows and columns are both
 * included. Add and Remove are built on Subtract, which cuts one block by another into pieces that
 * do not overlap.
 */
#include "platform/grid/GridSelectionSet.h"

#include <algorithm>

namespace {

bool Overlap(const GridBlock& a, const GridBlock& b)
{
    return a.firstCol <= b.lastCol && b.firstCol <= a.lastCol && a.firstRow <= b.lastRow && b.firstRow <= a.lastRow;
}

bool IsValid(const GridBlock& b) { return b.firstCol <= b.lastCol && b.firstRow <= b.lastRow; }

}  // namespace

std::vector<GridBlock> GridSelectionSet::Subtract(const GridBlock& a, const GridBlock& b)
{
    // Taking columns 3-5, rows 4-6 from columns 0-9, rows 0-9 leaves rows 0-3 and 7-9 at full
    // width, then columns 0-2 and 6-9 of rows 4-6.
    if (!Overlap(a, b))
        return {a};
    std::vector<GridBlock> parts;
    // Whole-width bands above and below b, then the pieces left and right of it.
    if (a.firstRow < b.firstRow)
        parts.push_back({a.firstCol, a.firstRow, a.lastCol, b.firstRow - 1});
    if (a.lastRow > b.lastRow)
        parts.push_back({a.firstCol, b.lastRow + 1, a.lastCol, a.lastRow});
    // The side pieces keep to the rows both blocks share, clear of the bands.
    const int top = std::max(a.firstRow, b.firstRow);
    const int bottom = std::min(a.lastRow, b.lastRow);
    if (a.firstCol < b.firstCol)
        parts.push_back({a.firstCol, top, b.firstCol - 1, bottom});
    if (a.lastCol > b.lastCol)
        parts.push_back({b.lastCol + 1, top, a.lastCol, bottom});
    return parts;
}

void GridSelectionSet::Add(const GridBlock& block)
{
    if (!IsValid(block))
        return;
    // Blocks the new one covers go; the new one is cut by the rest.
    std::erase_if(m_blocks, [&](const GridBlock& b) {
        return b.firstCol >= block.firstCol && b.lastCol <= block.lastCol && b.firstRow >= block.firstRow &&
               b.lastRow <= block.lastRow;
    });
    std::vector<GridBlock> pieces{block};
    // With rows 0-4 present, adding rows 3-8 of the same columns appends only 5-8.
    for (const GridBlock& existing : m_blocks) {
        std::vector<GridBlock> next;
        for (const GridBlock& piece : pieces)
            for (const GridBlock& part : Subtract(piece, existing))
                next.push_back(part);
        pieces = std::move(next);
        if (pieces.empty())
            return;
    }
    m_blocks.insert(m_blocks.end(), pieces.begin(), pieces.end());
}

void GridSelectionSet::Remove(const GridBlock& block)
{
    std::vector<GridBlock> kept;
    for (const GridBlock& b : m_blocks)
        for (const GridBlock& part : Subtract(b, block))
            kept.push_back(part);
    m_blocks = std::move(kept);
}

bool GridSelectionSet::Contains(int col, int row) const
{
    return std::any_of(m_blocks.begin(), m_blocks.end(), [&](const GridBlock& b) { return b.Contains(col, row); });
}

bool GridSelectionSet::IsRowSelected(int row, int cols) const
{
    // Two blocks that cover the row only together do not count: columns 0-1 and 2-3 of 4 give
    // false.
    return std::any_of(m_blocks.begin(), m_blocks.end(), [&](const GridBlock& b) {
        return b.firstCol <= 0 && b.lastCol >= cols - 1 && b.firstRow <= row && b.lastRow >= row;
    });
}

void GridSelectionSet::ClipTo(int cols, int rows)
{
    // Only the ends are cut; a block starting past the grid turns invalid and is erased: rows
    // 12-15 of 10 become 12-9.
    for (GridBlock& b : m_blocks) {
        b.lastCol = std::min(b.lastCol, cols - 1);
        b.lastRow = std::min(b.lastRow, rows - 1);
    }
    std::erase_if(m_blocks, [](const GridBlock& b) { return !IsValid(b); });
}
