#pragma once
// Format Column: the grid's active column, its field, title, width,
// justification and picture-or-text choice. Choosing another field shows
// that field's default column; the column's own field shows its stored values.
#include "browser/layout/ColumnDlg.h"

class FormatColumnDlg : public ColumnDlg {
public:
    enum : unsigned { kTemplateId = 12808 };

    explicit FormatColumnDlg(LayoutGrid& grid);

protected:
    void ApplyColumn(const ColumnInfo& column) override;
    ColumnInfo ColumnForField(std::int16_t field) override;
};
