#pragma once
// The grid's selection as rectangles of cells that never overlap: a block
// added is cut by the blocks already there, so the blocks cover each
// selected cell once and their cells can be counted by arithmetic. A
// selection of every cell of ten million rows is one block.
#include "platform/grid/GridBlock.h"

#include <vector>

class GridSelectionSet {
public:
    const std::vector<GridBlock>& Blocks() const { return m_blocks; }
    bool IsEmpty() const { return m_blocks.empty(); }
    void Clear() { m_blocks.clear(); }
    void Add(const GridBlock& block);
    void Remove(const GridBlock& block);
    bool Contains(int col, int row) const;
    // Some block holds every column of the row.
    bool IsRowSelected(int row, int cols) const;
    // Blocks cut to the grid's rows and columns (after rows or columns went).
    void ClipTo(int cols, int rows);

    // The parts of a that b does not cover (at most four).
    static std::vector<GridBlock> Subtract(const GridBlock& a, const GridBlock& b);

private:
    std::vector<GridBlock> m_blocks;
};
