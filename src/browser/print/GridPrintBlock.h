#pragma once
// What a grid print covers and how it looks: the four options, the range (every
// row, or the block of the selection's corners) and the margins in inches. Made
// from the [Browser] settings and the grid's selection.
#include "platform/grid/GridBlock.h"

#include <optional>

class GridBase;

struct GridPrintBlock {
    bool bBorder = false;
    bool bShadows = false;
    bool bGridlines = false;
    bool bColumnHeaders = false;
    // Every row and column: asked for, no selection, or a selection of one cell.
    bool bEveryRow = true;
    // The selection's corners, 0-based and inclusive, when the grid has a
    // selection of more than one cell.
    std::optional<GridBlock> selection;
    double leftInches = 0, topInches = 0, rightInches = 0, bottomInches = 0;

    // The options and margins as stored, the selection as the grid reports it.
    static GridPrintBlock FromSettings(GridBase& grid, bool bAllRows);
    // The rectangle around every selected block; none without a selection or
    // when it is a single cell.
    static std::optional<GridBlock> SelectionCorners(GridBase& grid);
};
