#pragma once
// A walk over the rows a command works on: all rows of a grid, its selected
// rows or its tagged rows. At each step the grid's table stands on the row
// with its record fetched, so the caller reads the table's current record.
// The cells of a line are the layout's columns in order, or in the selected
// scope only the selected columns (ascending, each once); with bAllFields
// the cursor walks a private layout of every displayable field.
//
// Use: construct; when IsStarted(), handle the current row, then Next()
// until it answers -1. The walk moves the grid's current row and the table's
// current record; nothing restores them.
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

class Layout;
class TableGrid;

class RowCursor {
public:
    enum Scope : int { kAllRows = 0, kSelectedRows = 1, kTaggedRows = 2 };

    RowCursor(TableGrid& grid, int scope, bool bAllFields);
    virtual ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // Whether the scope could begin (rows, tags, a known scope).
    bool IsStarted() const { return m_started; }
    // (Re)starts the scope on its first row; false when it cannot begin.
    [[nodiscard]] bool First();
    // The row the cursor stands on, -1 when none.
    std::int32_t CurrentRow() const { return m_row; }
    // The next row of the scope, positioned and fetched, or -1 at the end.
    std::int32_t Next();

    // The layout columns of a line.
    const std::vector<int>& Columns() const { return m_columns; }
    Layout& GetLayout();
    // The cell of the current record through its field's formatter, as the grid shows it.
    QString CellText(int col);
    QString ColumnTitle(int col);
    // Whether the column's field is a BLOB (memo, binary, OLE, graphic).
    bool IsBlobColumn(int col);
    TableGrid& Grid() { return m_grid; }

private:
    std::int32_t NextInScope();
    void CollectColumns();

    TableGrid& m_grid;
    std::unique_ptr<Layout> m_ownLayout;
    int m_scope;
    bool m_allFields;
    bool m_started = false;
    std::int32_t m_row = -1;
    std::int32_t m_rowCounter = 0;
    int m_tagIndex = 0;
    // The row the table stands on, so the next row in order is one step.
    std::int32_t m_positioned = -1;
    std::vector<int> m_columns;
};
