#pragma once
// The grid as assistive technology sees it: a table whose children are the
// column headers (the first row of children) and the cells, each cell with
// its text, its place, whether it is selected and whether it is the current
// cell (the table's focus child). Cell interfaces are made when asked for
// and kept in a bounded map; they are dropped when the grid's shape changes.
#include <QAccessibleWidget>
#include <QHash>

class GridControl;

class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(GridControl& grid);
    ~GridAccessible() override;

    // Registers the factory that gives every grid this interface (once).
    static void Install();
    // The grid's rows or columns changed: its cell interfaces go.
    static void Reset(GridControl& grid);
    // The current cell moved: the focus event for it.
    static void NotifyFocus(GridControl& grid);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    GridControl& Grid() const;
    // The interface of a cell, or of a column header for row -1.
    QAccessibleInterface* Cell(int row, int column) const;
    void DropCells();

private:
    static constexpr int kMaxCells = 4096;
    mutable QHash<qint64, QAccessible::Id> m_cells;
};
