/*
 * Lets the user pick the search field from a list and leaves the search itself to FindDlg.
 * InitControls fills the list and selects the grid's active column before it runs the base
 * version, and GetSearchField then answers from the list's selection.
 */
#include "browser/find/FindFieldDlg.h"

#include "browser/layout/FieldPickList.h"
#include "browser/view/TableGrid.h"
#include "framework/base/ControlId.h"

#include <QListWidget>

#include <iterator>
#include <span>

namespace {

// Template 12806; 12987 is the same without its two tag buttons (the last).
constexpr CtrlSpec kTagControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Fiel&ds:", .row = 0, .col = 0},
    {.id = FindDlg::kIdFields, .kind = CtrlKind::List, .row = 1, .col = 0, .rowSpan = 5},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Fi&nd What:", .row = 0, .col = 1},
    {.id = FindDlg::kIdValue, .kind = CtrlKind::Combo, .limit = FindDlg::kValueLimit, .row = 1, .col = 1},
    {.id = FindDlg::kIdChoice, .kind = CtrlKind::DropList, .style = kCtlHidden, .row = 2, .col = 1},
    {.id = FindDlg::kIdSubstring, .kind = CtrlKind::CheckBox, .caption = "Match as &Substring", .row = 3, .col = 1},
    {.id = FindDlg::kIdFromTop, .kind = CtrlKind::Radio, .caption = "From &Top", .style = kCtlGroup, .row = 4,
     .col = 1},
    {.id = FindDlg::kIdFromCursor, .kind = CtrlKind::Radio, .caption = "Fro&m Cursor", .row = 5, .col = 1},
    {.id = FindDlg::kIdFindNext, .kind = CtrlKind::DefButton, .caption = "&Find Next", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
    {.id = FindDlg::kIdTag, .kind = CtrlKind::Button, .caption = "T&ag/Untag", .row = 3, .col = 2},
    {.id = FindDlg::kIdUntagAll, .kind = CtrlKind::Button, .caption = "Untag A&ll", .row = 4, .col = 2},
};

// Takes the first 11 of the 13 controls. The cut goes by position, so a control added after the
// two tag buttons would bring one of them back into this template.
constexpr DialogTemplate kTemplate{.id = FindFieldDlg::kTemplateId, .caption = "Find",
                                   .controls = std::span(kTagControls).first(std::size(kTagControls) - 2)};
constexpr DialogTemplate kTagTemplate{.id = FindFieldDlg::kTagsTemplateId, .caption = "Find", .controls = kTagControls};

}  // namespace

FindFieldDlg::FindFieldDlg(QWidget* parent, TableGrid& grid, bool bAllowTags, bool bCloseOnFind)
    : FindDlg(parent, bAllowTags ? kTagTemplate : kTemplate, grid, bAllowTags, bCloseOnFind)
{
}

std::uint16_t FindFieldDlg::GetSearchField() const
{
    const auto* list = FindControlAs<QListWidget>(this, kIdFields);
    // Without a list the answer is 0, which the base dialog takes as no field and so keeps Find
    // Next disabled.
    return list ? SelectedPickField(*list) : 0;
}

unsigned FindFieldDlg::InitControls()
{
    if (auto* list = FindControlAs<QListWidget>(this, kIdFields)) {
        TableGrid& grid = Grid();
        // Without an active column the first one is taken; a layout with no columns gives field 0
        // as the one to select.
        const int col = std::max(grid.GetActiveCol(), 0);
        const std::uint16_t current =
            col < grid.GetLayout().NumCols() ? static_cast<std::uint16_t>(grid.GetLayout().ColumnAt(col).field) : 0;
        FillFieldPickList(*list, BuildFieldPicks(grid.GetVolume(), grid.GetLayout(), FieldPickRule::kFind), current);
    }
    // This comes last because the base class calls GetSearchField, which needs the filled list to
    // choose between text box and drop list.
    return FindDlg::InitControls();
}
