#pragma once
// Paints a grid's rows on pages as the grid shows them: its columns with their
// widths, titles and justification, its fonts, text colour and tag colour,
// inside the block's margins. Columns that do not fit across a page go on
// further pages (every page of rows for the first columns, then the next
// columns); each page may carry the print title above and carries "Page n"
// below. The rows are read through the grid's record source, one after the
// other, so the printed rows need not be in the grid's row cache.
#include "browser/print/GridPrintBlock.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class GridBase;
class QPainter;

class GridPrinter {
public:
    GridPrinter(GridBase& grid, const GridPrintBlock& block, const QString& title = QString());

    // Paints every page on the painter's device. startPage(n) is called before
    // page n (from 1) is painted and may start a new sheet; false stops.
    // Answers the pages painted.
    int Render(QPainter& painter, const std::function<bool(int page)>& startPage);

    // The rows and columns printed, 0-based and inclusive.
    std::int32_t FirstRow() const { return m_firstRow; }
    std::int32_t LastRow() const { return m_lastRow; }
    int FirstCol() const { return m_firstCol; }
    int LastCol() const { return m_lastCol; }

private:
    struct Band {
        int firstCol;
        int lastCol;
    };
    void Measure(QPainter& painter);
    void PaintPage(QPainter& painter, const Band& band, std::int32_t firstRow, std::int32_t lastRow, int page);
    void PaintHeader(QPainter& painter, const Band& band, int y);
    void PaintRow(QPainter& painter, const Band& band, std::int32_t row, int y);
    [[nodiscard]] bool PositionOn(std::int32_t row);

    GridBase& m_grid;
    GridPrintBlock m_block;
    QString m_title;
    std::int32_t m_firstRow = 0;
    std::int32_t m_lastRow = -1;
    int m_firstCol = 0;
    int m_lastCol = -1;
    // Measured on the device.
    QRect m_area;
    QFont m_cellFont;
    QFont m_headerFont;
    int m_rowHeight = 1;
    int m_headerHeight = 0;
    int m_titleHeight = 0;
    int m_footerHeight = 0;
    int m_padding = 1;
    std::vector<int> m_widths;   // per column of the grid, device pixels
    std::vector<int> m_kinds;    // per column, asked once
    std::vector<Qt::Alignment> m_aligns;
    std::vector<Band> m_bands;
    std::int32_t m_rowsPerPage = 1;
    std::int32_t m_positioned = -1;
};
