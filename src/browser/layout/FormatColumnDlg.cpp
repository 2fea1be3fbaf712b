/*
 * Edits one existing column of the grid in place. The base dialog asks ColumnForField what to show
 * for a field and hands the result to ApplyColumn; both first move the layout to the grid's active
 * column with SeekActiveColumn. The layout's current column is therefore changed by merely showing
 * values.
 */
#include "browser/layout/FormatColumnDlg.h"

#include "browser/layout/Layout.h"
#include "browser/layout/LayoutGrid.h"
#include "framework/base/ControlId.h"

namespace {

using D = FormatColumnDlg;
constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "A&vailable Fields", .row = 0, .col = 0},
    {.id = D::kIdFields, .kind = CtrlKind::List, .style = kCtlSort, .row = 1, .col = 0, .rowSpan = 6},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Width:", .row = 0, .col = 1},
    {.id = D::kIdWidth, .kind = CtrlKind::Edit, .row = 0, .col = 2},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Hea&der:", .row = 1, .col = 1},
    {.id = D::kIdHeader, .kind = CtrlKind::Edit, .limit = 63, .row = 1, .col = 2},
    {.id = D::kIdJustLeft, .kind = CtrlKind::Radio, .caption = "&Left", .style = kCtlGroup, .row = 2, .col = 1},
    {.id = D::kIdJustCenter, .kind = CtrlKind::Radio, .caption = "C&enter", .row = 3, .col = 1},
    {.id = D::kIdJustRight, .kind = CtrlKind::Radio, .caption = "Ri&ght", .row = 4, .col = 1},
    {.id = D::kIdBitmapAsText, .kind = CtrlKind::CheckBox, .caption = "&Display Bitmaps As Text", .row = 5, .col = 1,
     .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 3},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 3},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = D::kTemplateId, .caption = "Format Column", .controls = kControls};

}  // namespace

FormatColumnDlg::FormatColumnDlg(LayoutGrid& grid) : ColumnDlg(grid, kTemplate) {}

ColumnInfo FormatColumnDlg::ColumnForField(std::int16_t field)
{
    Layout& layout = m_grid.GetLayout();
    // The seek has to come first, because GetFieldNumber and GetColumn read the layout's current
    // column. If the active column shows field 3, asking for 3 returns its stored title and width,
    // while asking for 4 returns the defaults of field 4.
    if (SeekActiveColumn() && layout.GetFieldNumber() == field)
        return layout.GetColumn();
    return layout.DefaultColumn(field);
}

void FormatColumnDlg::ApplyColumn(const ColumnInfo& column)
{
    // Replaces the whole column, its field number included, while its position stays the same.
    // Without an active column nothing is written.
    if (SeekActiveColumn())
        m_grid.GetLayout().SetColumn(column);
}
