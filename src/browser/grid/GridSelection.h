#pragma once
// The selection of a grid as blocks of cells (the control's order), with a
// copy ordered by first column and one by first row, the whole-rows and
// all-rows flags, and the two walks that yield every selected column or row
// once, ascending, however the blocks overlap or touch. The copies are
// sorted again only when the selection changed since they were last made.
#include "platform/grid/GridBlock.h"

#include <cstdint>
#include <vector>

class GridSelection {
public:
    // Takes the control's blocks; rows and cols are the grid's counts (a block
    // that spans all of them sets all rows or whole rows).
    void Read(std::vector<GridBlock> blocks, std::int32_t rows, std::int32_t cols);
    // The selection changed: the next walk sorts again.
    void MarkChanged() { m_columnsStale = m_rowsStale = true; }

    const std::vector<GridBlock>& Blocks() const { return m_blocks; }
    bool IsWholeRows() const { return m_wholeRows; }
    bool IsAllRows() const { return m_allRows; }
    bool IsCellSelected(std::int32_t col, std::int32_t row) const;

    void BeginColumns();
    // -1 at the end.
    std::int32_t NextSelectedColumn();
    void BeginRows();
    std::int32_t NextSelectedRow();

    std::int32_t CountSelectedColumns();
    std::int32_t CountSelectedRows();
    bool HasMultipleColumns();
    bool HasMultipleRows();

private:
    struct Walk {
        std::vector<GridBlock> sorted;
        std::size_t index = 0;
        std::int32_t current = 0;
    };
    // One walk over either axis: first and last of a block on that axis.
    template <bool Rows>
    static void Begin(Walk& walk, const std::vector<GridBlock>& blocks, bool& stale);
    template <bool Rows>
    static std::int32_t Next(Walk& walk);
    template <bool Rows>
    std::int32_t Count() const;

    std::vector<GridBlock> m_blocks;
    bool m_wholeRows = false;
    bool m_allRows = false;
    bool m_columnsStale = true;
    bool m_rowsStale = true;
    Walk m_columns;
    Walk m_rows;
};
