#pragma once
// Find over any field of the grid's table, chosen from the field list (the
// layout's columns first; "#" marks the fields an index leads). With tags it
// also offers "T&ag/Untag" and "Untag A&ll" for the rows found.
#include "browser/find/FindDlg.h"

class FindFieldDlg : public FindDlg {
public:
    enum : unsigned { kTagsTemplateId = 12806, kTemplateId = 12987 };

    FindFieldDlg(QWidget* parent, TableGrid& grid, bool bAllowTags, bool bCloseOnFind);

protected:
    std::uint16_t GetSearchField() const override;
    unsigned InitControls() override;
};
