/*
 * Applies a partial set of column options to the grid's selected columns. InitControls leaves the
 * controls without a choice, and CheckOK asks each one whether the user gave a value, then walks
 * the selection and sets just those options. The layout is written directly, and its current
 * column is left on the last one visited.
 */
#include "browser/layout/FormatColumnsDlg.h"

#include "browser/layout/ColumnDlg.h"
#include "browser/layout/Layout.h"
#include "browser/layout/LayoutGrid.h"
#include "framework/base/ControlId.h"

namespace {

using D = FormatColumnsDlg;
constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Width:", .row = 0, .col = 0},
    {.id = D::kIdWidth, .kind = CtrlKind::Edit, .row = 0, .col = 1},
    {.id = D::kIdJustLeft, .kind = CtrlKind::Radio, .caption = "&Left", .style = kCtlGroup, .row = 1, .col = 0},
    {.id = D::kIdJustCenter, .kind = CtrlKind::Radio, .caption = "&Center", .row = 2, .col = 0},
    {.id = D::kIdJustRight, .kind = CtrlKind::Radio, .caption = "&Right", .row = 3, .col = 0},
    {.id = D::kIdBitmapAsText, .kind = CtrlKind::CheckBox, .caption = "&Display Bitmaps As Text",
     .style = kCtlTriState, .row = 4, .col = 0, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = D::kTemplateId, .caption = "Format Columns", .controls = kControls};

}  // namespace

FormatColumnsDlg::FormatColumnsDlg(LayoutGrid& grid) : Dialog(&grid, kTemplate), m_grid(grid) {}

unsigned FormatColumnsDlg::InitControls()
{
    m_bitmapCheck.Attach(this, kIdBitmapAsText);
    m_bitmapCheck.SetTriState(false, true);
    m_widthEdit.Attach(this, kIdWidth, 2, 2, 1.00, 99.00);
    m_just.Init(this, kIdJustLeft, 3);
    // No button is checked at the start, since the selected columns may differ; QueryCheck can
    // then tell an untouched group from a chosen justification.
    m_just.SetCheck(-1);
    return kIdWidth;
}

bool FormatColumnsDlg::CheckOK()
{
    float width = 0;
    const bool bWidth = m_widthEdit.GetValueIfModified(&width);
    int just = -1;
    const bool bJust = m_just.QueryCheck(&just);
    bool bAsText = false;
    const bool bPicture = m_bitmapCheck.GetTriState(&bAsText);
    m_changed = bWidth || bJust || bPicture;
    // Nothing was given: the dialog may still close, and IsChanged tells the caller that the
    // layout was not touched.
    if (!m_changed)
        return true;
    Layout& layout = m_grid.GetLayout();
    // Restarts the walk over the selection; NextSelectedColumn then gives one column per call and
    // a negative number at the end.
    m_grid.BeginColumns();
    for (int col = m_grid.NextSelectedColumn(); col >= 0; col = m_grid.NextSelectedColumn()) {
        // Seek checks its index against the layout, so a column number past the last one has to
        // end the loop before it.
        if (col >= layout.NumCols())
            break;
        layout.Seek(col);
        // The edit holds characters and the layout hundredths of a character, so 12.5 is stored as
        // 1250.
        if (bWidth)
            layout.SetWidth(ColumnDlg::CharsToHundredths(width));
        if (bJust)
            layout.SetJust(static_cast<std::int16_t>(just));
        if (bPicture)
            layout.SetBitmapAsText(bAsText);
    }
    return true;
}
