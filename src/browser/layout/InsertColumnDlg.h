#pragma once
// Insert Column: a column on the chosen field at the first place, before or
// after the grid's selected columns, or at the end. "Insert" adds one and
// keeps the dialog open; OK adds one and closes. Nothing is added past 100
// columns: OK and "Insert" are disabled there.
#include "browser/layout/ColumnDlg.h"

class InsertColumnDlg : public ColumnDlg {
public:
    enum : unsigned {
        kTemplateId = 12807, kIdInsert = 172, kIdFirst = 1575, kIdBeforeSelection = 1576, kIdAfterSelection = 1577,
        kIdLast = 1578,
    };
    enum Position : int { kFirst = 0, kBeforeSelection = 1, kAfterSelection = 2, kLast = 3 };

    explicit InsertColumnDlg(LayoutGrid& grid);

    // Where the last insertion went.
    int LastPosition() const { return m_lastPosition; }
    // The layout position the insert-position choice gives on the grid.
    static int InsertPosition(LayoutGrid& grid, int choice);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    void ApplyColumn(const ColumnInfo& column) override;
    ColumnInfo ColumnForField(std::int16_t field) override;

private:
    void UpdateButtons();

    RadioGroup m_position;
    int m_lastPosition = -1;
};
