/*
 * Answers Qt's accessibility queries by turning a child index, a screen point or the active cell
 * into a row and a column, and these into an interface through Cell. Cell makes an interface on
 * the first request and registers it with Qt; m_cells keeps just the ids, so DropCells deletes the
 * interfaces through Qt's registry. Child indexes run row by row with the headers in front, which
 * is why a row is shifted by one on the way in and out. The static Reset finds the interface of a
 * grid through the Live map, which the constructor and the destructor keep up to date.
 */
#include "platform/grid/GridAccessible.h"

#include "platform/grid/GridAccessibleCell.h"
#include "platform/grid/GridControl.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

// The live table interfaces by grid, so that a change of shape reaches
// only an interface that exists (asking Qt for it would make one).
QHash<const GridControl*, GridAccessible*>& Live()
{
    static QHash<const GridControl*, GridAccessible*> live;
    return live;
}

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    // Qt offers objects of other classes too; null leaves them to the other factories.
    auto* grid = qobject_cast<GridControl*>(object);
    return grid ? new GridAccessible(*grid) : nullptr;
}

// Row in the upper half, column in the lower: row 2, column 3 gives 2 * 4294967296 + 3 =
// 8589934595. The unsigned cast keeps a column's sign from spilling into the row half. A header's
// row of -1 makes the key negative, so it cannot meet a cell's key.
qint64 Key(int row, int column) { return (qint64(row) << 32) | quint32(column); }

}  // namespace

GridAccessible::GridAccessible(GridControl& grid) : QAccessibleWidget(&grid, QAccessible::Table)
{
    Live().insert(&grid, this);
}

GridAccessible::~GridAccessible()
{
    DropCells();
    // Searched by value, not by grid: if a newer interface of the same grid has taken over the
    // entry, that entry must stay.
    for (auto it = Live().begin(); it != Live().end(); ++it) {
        if (it.value() == this) {
            Live().erase(it);
            break;
        }
    }
}

void GridAccessible::Install()
{
    static const bool bInstalled = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)bInstalled;
}

void GridAccessible::Reset(GridControl& grid)
{
    if (GridAccessible* table = Live().value(&grid))
        table->DropCells();
}

void GridAccessible::NotifyFocus(GridControl& grid)
{
    int col = -1;
    int row = -1;
    grid.GetActiveCell(col, row);
    if (col < 0 || row < 0)
        return;
    QAccessibleEvent event(&grid, QAccessible::Focus);
    // With 5 columns the cell in row 2, column 3 is child 3 * 5 + 3 = 18, the number that child()
    // takes apart again. The product is made in 64 bits and capped, since the event takes an int.
    event.setChild(static_cast<int>(std::min<qint64>(std::numeric_limits<int>::max(),
                                                     qint64(row + 1) * grid.GetColumnCount() + col)));
    QAccessible::updateAccessibility(&event);
}

// The cast holds because the constructor accepts nothing but a GridControl. The widget must still
// exist when this is called.
GridControl& GridAccessible::Grid() const { return *static_cast<GridControl*>(widget()); }

void GridAccessible::DropCells()
{
    // Deleting by id frees the interface and its registration together. Pointers that Cell gave
    // out earlier are dead after this.
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The table interface is the second base and lies at another address than the object, so the
    // cast must happen before the pointer becomes void*.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* GridAccessible::Cell(int row, int column) const
{
    // Row -1 passes, as it stands for the column headers.
    if (column < 0 || column >= columnCount() || row < -1 || row >= rowCount())
        return nullptr;
    const qint64 key = Key(row, column);
    if (auto it = m_cells.constFind(key); it != m_cells.constEnd())
        return QAccessible::accessibleInterface(*it);
    // A reader walking a large table must not make the map grow without end.
    if (m_cells.size() >= kMaxCells)
        const_cast<GridAccessible*>(this)->DropCells();
    auto* cell = new GridAccessibleCell(Grid(), row, column);
    // Registering hands the interface over to Qt and yields the id under which later calls find
    // it.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int GridAccessible::columnCount() const { return Grid().GetColumnCount(); }
int GridAccessible::rowCount() const { return Grid().GetRowCount(); }

int GridAccessible::childCount() const
{
    // The added row is the headers. 3,000,000 rows of 1,000 columns make 3,000,001,000 children,
    // which is answered as 2147483647.
    return static_cast<int>(std::min<qint64>(std::numeric_limits<int>::max(), qint64(rowCount() + 1) * columnCount()));
}

QAccessibleInterface* GridAccessible::child(int index) const
{
    const int cols = columnCount();
    // Without columns the division below would be by zero.
    if (index < 0 || cols == 0)
        return nullptr;
    // With 5 columns, index 3 gives row 3 / 5 - 1 = -1, a header, and index 18 gives row 2, column
    // 3. An index past the end fails Cell's row check and answers null.
    return Cell(index / cols - 1, index % cols);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    // An interface that is no table cell, or that belongs to another table, has no index here.
    if (!cell || child->parent() != this)
        return -1;
    const qint64 index = qint64(cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
    return index > std::numeric_limits<int>::max() ? -1 : static_cast<int>(index);
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    GridControl& grid = Grid();
    const QPoint inViewport = grid.viewport()->mapFromGlobal(QPoint(x, y));
    int col = -1;
    int row = -1;
    if (grid.CellAt(inViewport, col, row))
        return Cell(row, col);
    return nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    int col = -1;
    int row = -1;
    Grid().GetActiveCell(col, row);
    return col >= 0 && row >= 0 ? Cell(row, col) : nullptr;
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const
{
    // Cell would answer a header for row -1; the table interface counts data rows alone, so that
    // row is refused here.
    return row >= 0 ? Cell(row, column) : nullptr;
}

int GridAccessible::selectedCellCount() const
{
    qint64 cells = 0;
    // The bounds are inclusive, hence the added ones: columns 1 to 3 and rows 0 to 9 make 3 * 10 =
    // 30 cells.
    for (const GridBlock& b : Grid().GetSelectionBlocks())
        cells += qint64(b.lastCol - b.firstCol + 1) * (b.lastRow - b.firstRow + 1);
    return static_cast<int>(std::min<qint64>(cells, std::numeric_limits<int>::max()));
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const
{
    // A reader is given the selected cells up to a bound, never ten million.
    QList<QAccessibleInterface*> cells;
    for (const GridBlock& b : Grid().GetSelectionBlocks())
        for (int r = b.firstRow; r <= b.lastRow && cells.size() < kMaxCells / 2; ++r)
            for (int c = b.firstCol; c <= b.lastCol && cells.size() < kMaxCells / 2; ++c)
                cells.append(Cell(r, c));
    return cells;
}

QString GridAccessible::columnDescription(int column) const { return Grid().GetHeaderText(column); }

QList<int> GridAccessible::selectedColumns() const
{
    QList<int> columns;
    for (int c = 0; c < columnCount(); ++c)
        if (isColumnSelected(c))
            columns.append(c);
    return columns;
}

QList<int> GridAccessible::selectedRows() const
{
    QList<int> rows;
    const int cols = columnCount();
    for (const GridBlock& b : Grid().GetSelectionBlocks()) {
        // Only a block over the full width selects its rows; with 5 columns it must run from
        // column 0 to column 4.
        if (b.firstCol > 0 || b.lastCol < cols - 1)
            continue;
        for (int r = b.firstRow; r <= b.lastRow && rows.size() < kMaxCells; ++r)
            if (!rows.contains(r))
                rows.append(r);
    }
    // Rows were gathered block by block, so sorting gives ascending order whatever order the
    // blocks had.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool GridAccessible::isColumnSelected(int column) const
{
    const int rows = rowCount();
    const std::vector<GridBlock> blocks = Grid().GetSelectionBlocks();
    // One block must cover the column from the first row to the last; two blocks that meet halfway
    // do not count as a selected column.
    return rows > 0 && std::any_of(blocks.begin(), blocks.end(), [&](const GridBlock& b) {
        return b.firstCol <= column && b.lastCol >= column && b.firstRow == 0 && b.lastRow == rows - 1;
    });
}

bool GridAccessible::isRowSelected(int row) const
{
    const int cols = columnCount();
    const std::vector<GridBlock> blocks = Grid().GetSelectionBlocks();
    return std::any_of(blocks.begin(), blocks.end(), [&](const GridBlock& b) {
        return b.firstCol == 0 && b.lastCol == cols - 1 && b.firstRow <= row && b.lastRow >= row;
    });
}

bool GridAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return false;
    // The block is first column, first row, last column, last row: row 4 of a grid with 6 columns
    // is {0, 4, 5, 4}.
    Grid().SelectBlock({0, row, columnCount() - 1, row}, GridControl::SelectMode::Add);
    return true;
}

bool GridAccessible::selectColumn(int column)
{
    if (column < 0 || column >= columnCount() || rowCount() == 0)
        return false;
    Grid().SelectBlock({column, 0, column, rowCount() - 1}, GridControl::SelectMode::Add);
    return true;
}

// Unselecting is not offered, and false tells the caller that the selection stayed as it was.
bool GridAccessible::unselectRow(int) { return false; }
bool GridAccessible::unselectColumn(int) { return false; }

// Cell interfaces hold fixed positions, so they are dropped whatever kind of change the event
// reports.
void GridAccessible::modelChange(QAccessibleTableModelChangeEvent*) { DropCells(); }
