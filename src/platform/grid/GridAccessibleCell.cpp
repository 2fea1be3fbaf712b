/*
 * Answers questions about one grid position by asking the grid anew at each call, so text, place
 * and state follow the grid without being stored. The position is fixed at construction and may
 * fall outside the grid later, which is why text, rect and state begin with isValid. Row -1 takes
 * a separate path through them, for a column header.
 */
#include "platform/grid/GridAccessibleCell.h"

#include "platform/grid/GridAccessible.h"
#include "platform/grid/GridColumnHeader.h"
#include "platform/grid/GridControl.h"
#include "platform/grid/GridModel.h"

#include <QAccessible>
#include <QWidget>

GridAccessibleCell::GridAccessibleCell(GridControl& grid, int row, int column)
    : m_grid(&grid), m_row(row), m_column(column)
{
}

bool GridAccessibleCell::isValid() const
{
    // The pointer is tested first, since it turns null when the grid is destroyed and the counts
    // could then not be read.
    return m_grid && m_column >= 0 && m_column < m_grid->GetColumnCount() && m_row >= -1 &&
           m_row < m_grid->GetRowCount();
}

QWindow* GridAccessibleCell::window() const
{
    return m_grid && m_grid->window() ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface* GridAccessibleCell::parent() const
{
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

QString GridAccessibleCell::text(QAccessible::Text t) const
{
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
        return QString();
    // A header has a name but no value; a cell answers the same display text for both.
    if (m_row < 0)
        return t == QAccessible::Name ? m_grid->GetHeaderText(m_column) : QString();
    GridModel& model = m_grid->Model();
    return model.data(model.index(m_row, m_column), Qt::DisplayRole).toString();
}

QRect GridAccessibleCell::rect() const
{
    if (!isValid())
        return {};
    if (m_row < 0) {
        QWidget* header = m_grid->horizontalHeader();
        // From the column's place in the content to its place in the header: with a row header of
        // 40, a left edge of 200 and a scroll offset of 150, x is 40 + 200 - 150 = 90.
        const int x = m_grid->RowHeaderWidth() + m_grid->Columns().Left(m_column) - m_grid->HorizontalOffset();
        return QRect(header->mapToGlobal(QPoint(x, 0)), QSize(m_grid->columnWidth(m_column), header->height()));
    }
    const QRect cell = m_grid->CellRect(m_column, m_row);
    return QRect(m_grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role GridAccessibleCell::role() const
{
    return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State GridAccessibleCell::state() const
{
    QAccessible::State st;
    if (!isValid()) {
        st.invalid = true;
        return st;
    }
    if (m_row < 0)
        return st;
    st.selectable = true;
    st.focusable = true;
    st.selected = isSelected();
    int col = -1;
    int row = -1;
    m_grid->GetActiveCell(col, row);
    // The current cell is focused only while the grid has the keyboard focus, but stays active
    // without it.
    st.focused = col == m_column && row == m_row && m_grid->hasFocus();
    st.active = col == m_column && row == m_row;
    const QRect shown = m_grid->CellRect(m_column, m_row);
    // A cell partly in view still intersects the viewport and so counts as on screen.
    st.offscreen = !m_grid->viewport()->rect().intersects(shown);
    st.invisible = st.offscreen;
    st.editable = m_grid->GetColumnCellType(m_column).IsEditable();
    return st;
}

void* GridAccessibleCell::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
}

bool GridAccessibleCell::isSelected() const { return isValid() && m_row >= 0 && m_grid->IsSelected(m_column, m_row); }

QList<QAccessibleInterface*> GridAccessibleCell::columnHeaderCells() const
{
    QAccessibleInterface* table = parent();
    // The downcast relies on the factory giving each grid a GridAccessible; it also moves the
    // pointer from the second base back to the object.
    auto* grid = table ? static_cast<GridAccessible*>(table->tableInterface()) : nullptr;
    QAccessibleInterface* header = grid ? grid->Cell(-1, m_column) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}
