#pragma once
// Find over the first field of the table's current sort: the field is shown,
// not chosen, and the substring option is not offered (the search follows
// the stored [Browser] FindContaining all the same).
#include "browser/find/FindDlg.h"

class FindKeyDlg : public FindDlg {
public:
    enum : unsigned { kTemplateId = 12805 };

    FindKeyDlg(QWidget* parent, TableGrid& grid, std::uint16_t keyField, bool bCloseOnFind);

protected:
    std::uint16_t GetSearchField() const override { return m_keyField; }
    unsigned InitControls() override;

private:
    std::uint16_t m_keyField;
};
