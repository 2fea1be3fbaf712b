/*
 * Turns the stored print settings and the grid's selection into the plain values one print works
 * from. Several selected blocks become one enclosing rectangle, so unselected cells between them
 * are printed too.
 */
#include "browser/print/GridPrintBlock.h"

#include "browser/base/BrowserSettings.h"
#include "browser/grid/GridBase.h"

#include <algorithm>

std::optional<GridBlock> GridPrintBlock::SelectionCorners(GridBase& grid)
{
    const std::vector<GridBlock> blocks = grid.GetSelectionBlocks();
    if (blocks.empty())
        return std::nullopt;
    GridBlock corners = blocks.front();
    // Columns 1-2 of rows 0-3 together with column 4 of row 8 give columns 1-4 of rows 0-8.
    for (const GridBlock& b : blocks) {
        corners.firstCol = std::min(corners.firstCol, b.firstCol);
        corners.firstRow = std::min(corners.firstRow, b.firstRow);
        corners.lastCol = std::max(corners.lastCol, b.lastCol);
        corners.lastRow = std::max(corners.lastRow, b.lastRow);
    }
    if (corners.firstCol == corners.lastCol && corners.firstRow == corners.lastRow)
        return std::nullopt;
    return corners;
}

GridPrintBlock GridPrintBlock::FromSettings(GridBase& grid, bool bAllRows)
{
    GridPrintBlock block;
    block.bBorder = GetPrintBorder() != 0;
    block.bShadows = GetPrintShadows() != 0;
    block.bGridlines = GetPrintGridlines() != 0;
    block.bColumnHeaders = GetPrintColumnHeaders() != 0;
    block.selection = SelectionCorners(grid);
    // Needs the selection set above: without corners every row prints, even when bAllRows is
    // false.
    block.bEveryRow = bAllRows || !block.selection;
    // Margins are stored in hundredths of an inch: 75 becomes 0.75.
    block.leftInches = GetLeftMargin() * 0.01;
    block.topInches = GetTopMargin() * 0.01;
    block.rightInches = GetRightMargin() * 0.01;
    block.bottomInches = GetBottomMargin() * 0.01;
    return block;
}
