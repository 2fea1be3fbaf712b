#pragma once
// A rectangle of selected cells, 0-based and inclusive, as the grid control
// reports its selection.
#include <cstdint>

struct GridBlock {
    std::int32_t firstCol = 0;
    std::int32_t firstRow = 0;
    std::int32_t lastCol = 0;
    std::int32_t lastRow = 0;

    bool Contains(std::int32_t col, std::int32_t row) const
    {
        return col >= firstCol && col <= lastCol && row >= firstRow && row <= lastRow;
    }
    bool operator==(const GridBlock&) const = default;
};
