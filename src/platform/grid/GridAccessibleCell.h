/*
 * A leaf of the accessibility tree that stands for a position, not for a widget: it has no
 * children, and the grid's interface serves as both its parent and its table.
 */
#pragma once
// One cell of the grid (or, in row -1, a column header) for assistive
// technology: made by the grid's table interface when asked for.
#include <QAccessibleInterface>
#include <QPointer>

class GridAccessible;
class GridControl;

class GridAccessibleCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridAccessibleCell(GridControl& grid, int row, int column);

    bool isValid() const override;
    // No QObject stands behind a cell, so Qt knows it only by the id it gets when the table
    // registers it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    // Each cell spans one column and one row, as merged cells are not reported.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    // Row headers have no interfaces; the table's rowDescription gives the row number instead.
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    // This is -1 for a header, so indexOfChild adds one to reach the header row at index 0.
    int rowIndex() const override { return m_row; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Turns null when the grid is destroyed, so an interface that outlives it reports itself
    // invalid.
    QPointer<GridControl> m_grid;
    int m_row;
    int m_column;
};
