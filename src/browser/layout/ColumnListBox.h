#pragma once
// The columns of a layout being edited, in column order: each item owns its
// 140-byte column record and shows the column's title, or its field's name
// when headers are not shown.
#include "browser/layout/ColumnInfo.h"
#include "framework/controls/ListBox.h"

class Volume;

class ColumnListBox : public ListBox {
public:
    [[nodiscard]] bool Attach(QWidget* dialog, unsigned id, Volume& table, bool bShowHeaders);

    // index -1: the current item.
    ColumnInfo GetColumn(int index = -1) const;
    void SetColumn(const ColumnInfo& column, int index = -1);
    // index below 0 appends; the new item is selected.
    void AddColumn(const ColumnInfo& column, int index);
    void AddDefaultColumn(std::int16_t field, int index);
    void SetShowHeaders(bool bShow);
    bool GetShowHeaders() const { return m_showHeaders; }
    bool HasBitmap(int index = -1) const;
    QString ItemTextOf(const ColumnInfo& column) const;
    std::vector<ColumnInfo> Columns() const;

private:
    Volume& Table() const;

    Volume* m_volume = nullptr;
    bool m_showHeaders = true;
};
