/*
 * Lays a grid out on pages and paints them. The constructor fixes the range of rows and columns;
 * Render then measures fonts, widths and page space on the painter's device, splits the columns
 * into bands that fit across a page, and paints every page of rows for one band before the next.
 * Cell texts come from the grid's current record, so painting moves the grid from row to row and
 * leaves it on another record than before.
 */
#include "browser/print/GridPrinter.h"

#include "browser/grid/GridBase.h"
#include "platform/grid/GridModel.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Justification 0 left, 1 centre, 2 right, as the grid shows its cells.
constexpr Qt::Alignment kJustAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
constexpr QColor kShadow {0xC0, 0xC0, 0xC0};

// A negative margin counts as 0; 0.75 inches at 600 dpi are 450 pixels.
int Inches(double inches, int dpi) { return static_cast<int>(std::lround(std::max(inches, 0.0) * dpi)); }

// A text that fits its box on one line, cut at a character with an ellipsis when it does not.
void DrawFitted(QPainter& painter, const QRect& box, Qt::Alignment align, const QString& text)
{
    // A column cut off by the right margin, or one of no width, can have nothing left between its
    // paddings.
    if (box.width() <= 0)
        return;
    const QString fitted = painter.fontMetrics().elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, align | Qt::TextSingleLine, fitted);
}

}  // namespace

GridPrinter::GridPrinter(GridBase& grid, const GridPrintBlock& block, const QString& title)
    : m_grid(grid), m_block(block), m_title(title)
{
    const std::int32_t rows = m_grid.NumRows();
    const int cols = m_grid.GetColumnCount();
    m_lastRow = rows - 1;
    m_lastCol = cols - 1;
    // Cuts the selection to the grid's present size: rows 3-9 of a grid with 5 rows become 3-4.
    // The max with 0 keeps the bounds of clamp in order when the grid is empty; the last row is
    // then -1, which lies before the first and leaves the loops nothing to do.
    if (!m_block.bEveryRow && m_block.selection) {
        const GridBlock& s = *m_block.selection;
        m_firstRow = std::clamp<std::int32_t>(s.firstRow, 0, std::max(rows - 1, 0));
        m_lastRow = std::min<std::int32_t>(s.lastRow, rows - 1);
        m_firstCol = std::clamp(s.firstCol, 0, std::max(cols - 1, 0));
        m_lastCol = std::min(s.lastCol, cols - 1);
    }
}

// Must run before any page is painted, and again for each device, since every size here is in that
// device's pixels.
void GridPrinter::Measure(QPainter& painter)
{
    QPaintDevice& device = *painter.device();
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    const QRect page(0, 0, device.width(), device.height());
    const QRect inner(Inches(m_block.leftInches, dpiX), Inches(m_block.topInches, dpiY),
                      device.width() - Inches(m_block.leftInches, dpiX) - Inches(m_block.rightInches, dpiX),
                      device.height() - Inches(m_block.topInches, dpiY) - Inches(m_block.bottomInches, dpiY));
    // Margins that leave nothing print on the whole page rather than nothing.
    m_area = inner.width() > 0 && inner.height() > 0 ? inner : page;

    m_cellFont = m_grid.GetCellFont().MakeFont(device);
    m_headerFont = m_grid.GetHeaderFont().MakeFont(device);
    const QFontMetrics cell(m_cellFont, &device);
    const QFontMetrics header(m_headerFont, &device);
    m_padding = std::max(1, dpiX / 32);
    m_rowHeight = cell.height() + 2 * m_padding;
    m_headerHeight = m_block.bColumnHeaders ? header.height() + 2 * m_padding : 0;
    m_titleHeight = m_title.isEmpty() ? 0 : header.height() * 3 / 2;
    m_footerHeight = cell.height() * 3 / 2;

    // Widths in characters of the cell font, as the grid keeps them.
    const int charWidth = std::max(1, cell.averageCharWidth());
    // The vectors are indexed by the grid's own column number, so the entries before m_firstCol
    // exist but stay unused.
    const auto cols = static_cast<std::size_t>(std::max(m_lastCol + 1, 0));
    m_widths.assign(cols, 0);
    m_kinds.assign(cols, GridBase::kKindText);
    m_aligns.assign(cols, Qt::AlignLeft);
    for (int c = m_firstCol; c <= m_lastCol; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const double chars = m_grid.GetColumnWidthChars(c);
        // With 10 characters of 50 pixels and a padding of 18 the column is 536 pixels wide.
        m_widths[i] = std::max(1, static_cast<int>(std::lround(chars * charWidth)) + 2 * m_padding);
        m_kinds[i] = m_grid.GetColumnKind(c);
        m_aligns[i] = kJustAlign[std::clamp(m_grid.ColJust(c), 0, 2)];
    }
    m_bands.clear();
    // Each band takes columns as long as they fit: widths 300, 300 and 500 in an area of 700 give
    // the bands 0-1 and 2. The first column of a band is taken without a test, so one wider than
    // the page still gets a band, cut at the margin when painted, and the loop always moves on.
    for (int c = m_firstCol; c <= m_lastCol;) {
        Band band {c, c};
        int width = m_widths[static_cast<std::size_t>(c)];
        while (band.lastCol + 1 <= m_lastCol && width + m_widths[static_cast<std::size_t>(band.lastCol + 1)] <= m_area.width())
            width += m_widths[static_cast<std::size_t>(++band.lastCol)];
        m_bands.push_back(band);
        c = band.lastCol + 1;
    }
    // A body of 1000 pixels with rows of 90 holds 11 rows. At least one row is counted even when
    // the body is too low for it, because Render divides by this number.
    const int body = m_area.height() - m_titleHeight - m_headerHeight - m_footerHeight;
    m_rowsPerPage = std::max(1, body / m_rowHeight);
}

int GridPrinter::Render(QPainter& painter, const std::function<bool(int page)>& startPage)
{
    Measure(painter);
    // The grid may have moved since an earlier run, so the first row is sought and not stepped to.
    m_positioned = -1;
    int page = 0;
    const std::int32_t rows = std::max<std::int32_t>(m_lastRow - m_firstRow + 1, 0);
    // A grid without rows still prints its headers on one page.
    const std::int32_t pagesDown = std::max<std::int32_t>(1, (rows + m_rowsPerPage - 1) / m_rowsPerPage);
    // Without columns one band whose last column lies before its first is used: the column loops
    // draw nothing, but the title and page number still appear.
    if (m_bands.empty())
        m_bands.push_back({m_firstCol, m_firstCol - 1});
    for (const Band& band : m_bands) {
        for (std::int32_t p = 0; p < pagesDown; ++p) {
            // Asked before the page is counted, so a refusal answers only the pages really
            // painted.
            if (!startPage(page + 1))
                return page;
            ++page;
            // With 25 rows and 11 a page, the third page runs from row 22 to 24, as the last row
            // caps it.
            const std::int32_t first = m_firstRow + p * m_rowsPerPage;
            const std::int32_t last = std::min(m_lastRow, first + m_rowsPerPage - 1);
            PaintPage(painter, band, first, last, page);
        }
    }
    return page;
}

void GridPrinter::PaintPage(QPainter& painter, const Band& band, std::int32_t firstRow, std::int32_t lastRow, int page)
{
    painter.save();
    // Nothing is drawn outside the area within the margins.
    painter.setClipRect(m_area);
    int y = m_area.top();
    if (m_titleHeight > 0) {
        painter.setFont(m_headerFont);
        painter.setPen(Qt::black);
        DrawFitted(painter, QRect(m_area.left(), y, m_area.width(), m_titleHeight), Qt::AlignHCenter | Qt::AlignTop,
                   m_title);
        y += m_titleHeight;
    }
    // Border and column lines start here, below the title, which stays outside the frame.
    const int top = y;
    int width = 0;
    for (int c = band.firstCol; c <= band.lastCol; ++c)
        width += m_widths[static_cast<std::size_t>(c)];
    // A band of a single column that is too wide must not carry its lines past the margin.
    width = std::min(width, m_area.width());
    if (m_headerHeight > 0) {
        PaintHeader(painter, band, y);
        y += m_headerHeight;
    }
    painter.setFont(m_cellFont);
    for (std::int32_t row = firstRow; row <= lastRow; ++row, y += m_rowHeight)
        PaintRow(painter, band, row, y);
    const int bottom = y;
    // Without this, a brush already set on the painter would fill the border's rectangle over the
    // cells.
    painter.setBrush(Qt::NoBrush);
    if (m_block.bGridlines && width > 0) {
        painter.setPen(QPen(Qt::gray, 0));
        // Lines go between rows only: with top 100, header 60 and three rows of 50 they lie at 210
        // and 260. The header draws its own lower line, and the edge at 310 is left to the border.
        for (int line = top + m_headerHeight + m_rowHeight; line < bottom; line += m_rowHeight)
            painter.drawLine(m_area.left(), line, m_area.left() + width, line);
        int x = m_area.left();
        for (int c = band.firstCol; c < band.lastCol; ++c) {
            x += m_widths[static_cast<std::size_t>(c)];
            painter.drawLine(x, top, x, bottom);
        }
    }
    if (m_block.bBorder && width > 0) {
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(QRect(m_area.left(), top, width, bottom - top));
    }
    painter.setFont(m_cellFont);
    painter.setPen(Qt::black);
    // Placed from the bottom of the area, not after the last row, so the number stands at the same
    // height on short pages; Measure keeps the room free.
    painter.drawText(QRect(m_area.left(), m_area.bottom() - m_footerHeight, m_area.width(), m_footerHeight),
                     Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Page %1").arg(page));
    painter.restore();
}

void GridPrinter::PaintHeader(QPainter& painter, const Band& band, int y)
{
    painter.setFont(m_headerFont);
    // Asked for the first column only: one colour serves all the headings.
    const QVariant colour = m_grid.Model().headerData(0, Qt::Horizontal, Qt::ForegroundRole);
    int x = m_area.left();
    for (int c = band.firstCol; c <= band.lastCol; ++c) {
        // QRect's right() is the last pixel inside, hence the 1 added to get the width left.
        const int w = std::min(m_widths[static_cast<std::size_t>(c)], m_area.right() - x + 1);
        const QRect cell(x, y, w, m_headerHeight);
        if (m_block.bShadows)
            painter.fillRect(cell, kShadow);
        painter.setPen(colour.isValid() ? colour.value<QColor>() : QColor(Qt::black));
        DrawFitted(painter, cell.adjusted(m_padding, 0, -m_padding, 0), Qt::AlignHCenter | Qt::AlignVCenter,
                   m_grid.GetHeaderText(c));
        if (m_block.bGridlines || m_block.bShadows) {
            painter.setPen(QPen(Qt::gray, 0));
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        }
        x += w;
    }
}

// A step counts only if the grid then reports the wanted row; otherwise the row is sought. Each
// further band starts again at the first row and so begins with a seek, and a failure resets
// m_positioned so that the next row is sought as well.
bool GridPrinter::PositionOn(std::int32_t row)
{
    // Rows follow each other: step on from the row before instead of seeking.
    bool bOn = m_positioned >= 0 && row == m_positioned + 1 && m_grid.GoNext() && m_grid.GetCurrentRow() == row;
    if (!bOn)
        bOn = row == 0 ? m_grid.GoFirst() : m_grid.GoToRow(row);
    m_positioned = bOn ? row : -1;
    return bOn;
}

void GridPrinter::PaintRow(QPainter& painter, const Band& band, std::int32_t row, int y)
{
    // A row that cannot be reached leaves its space blank, since the caller moves y on regardless.
    if (!PositionOn(row))
        return;
    // The cell getters below take no row number; they read the record the grid stands on, so it
    // must be positioned and fetched first.
    m_grid.FetchRecord();
    const QVariant colour = m_grid.Model().data(m_grid.Model().index(row, 0), Qt::ForegroundRole);
    painter.setPen(colour.isValid() ? colour.value<QColor>() : QColor(Qt::black));
    int x = m_area.left();
    for (int c = band.firstCol; c <= band.lastCol; ++c) {
        const int w = std::min(m_widths[static_cast<std::size_t>(c)], m_area.right() - x + 1);
        const QRect cell = QRect(x, y, w, m_rowHeight).adjusted(m_padding, 0, -m_padding, 0);
        // The picture is stretched to the cell's rectangle, without keeping its proportions.
        if (m_kinds[static_cast<std::size_t>(c)] == GridBase::kKindPicture) {
            const QPixmap picture = m_grid.PictureFor(m_grid.GetColumnBitmap(c));
            if (!picture.isNull())
                painter.drawPixmap(cell, picture, picture.rect());
        } else {
            DrawFitted(painter, cell, m_aligns[static_cast<std::size_t>(c)] | Qt::AlignVCenter, m_grid.GetCellText(c));
        }
        x += w;
    }
}
