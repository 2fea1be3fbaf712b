/*
 * Adds new columns to the grid's layout, one for each OK or Insert. ApplyColumn turns the position
 * choice into a layout index, inserts there, then has the grid take over the new column and select
 * it, so the next insertion is placed relative to the one just made. UpdateButtons runs at the
 * start and after each insertion to keep the buttons in step with the column limit.
 */
#include "browser/layout/InsertColumnDlg.h"

#include "browser/base/BrowserAssert.h"
#include "browser/layout/Layout.h"
#include "browser/layout/LayoutGrid.h"
#include "framework/base/ControlId.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, 42, 0);

using D = InsertColumnDlg;
constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "A&vailable Fields", .row = 0, .col = 0},
    {.id = D::kIdFields, .kind = CtrlKind::List, .style = kCtlSort, .row = 1, .col = 0, .rowSpan = 8},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Width:", .row = 0, .col = 1},
    {.id = D::kIdWidth, .kind = CtrlKind::Edit, .row = 0, .col = 2},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Hea&der:", .row = 1, .col = 1},
    {.id = D::kIdHeader, .kind = CtrlKind::Edit, .limit = 63, .row = 1, .col = 2},
    {.id = D::kIdJustLeft, .kind = CtrlKind::Radio, .caption = "&Left", .style = kCtlGroup, .row = 2, .col = 1},
    {.id = D::kIdJustCenter, .kind = CtrlKind::Radio, .caption = "C&enter", .row = 3, .col = 1},
    {.id = D::kIdJustRight, .kind = CtrlKind::Radio, .caption = "Ri&ght", .row = 4, .col = 1},
    {.id = D::kIdFirst, .kind = CtrlKind::Radio, .caption = "&First", .style = kCtlGroup, .row = 2, .col = 2},
    {.id = D::kIdBeforeSelection, .kind = CtrlKind::Radio, .caption = "&Before Selection", .row = 3, .col = 2},
    {.id = D::kIdAfterSelection, .kind = CtrlKind::Radio, .caption = "&After Selection", .row = 4, .col = 2},
    {.id = D::kIdLast, .kind = CtrlKind::Radio, .caption = "La&st", .row = 5, .col = 2},
    {.id = D::kIdBitmapAsText, .kind = CtrlKind::CheckBox, .caption = "&Display Bitmaps As Text", .row = 6, .col = 1,
     .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 3},
    {.id = D::kIdInsert, .kind = CtrlKind::Button, .caption = "&Insert", .row = 1, .col = 3},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 3},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = D::kTemplateId, .caption = "Insert Column", .controls = kControls};

}  // namespace

InsertColumnDlg::InsertColumnDlg(LayoutGrid& grid) : ColumnDlg(grid, kTemplate) {}

unsigned InsertColumnDlg::InitControls()
{
    // The group covers four consecutive ids from kIdFirst, so the checked index matches the
    // Position values 0 to 3. The radio ids and that enum must keep the same order.
    m_position.Init(this, kIdFirst, 4);
    m_position.SetCheck(kBeforeSelection);
    UpdateButtons();
    return ColumnDlg::InitControls();
}

int InsertColumnDlg::InsertPosition(LayoutGrid& grid, int choice)
{
    switch (choice) {
    case kFirst: return 0;
    case kBeforeSelection:
    case kAfterSelection: {
        int first = -1;
        int last = -1;
        grid.BeginColumns();
        // With columns 2 and 4 selected, first becomes 2 and last 4: "before" gives 2 and "after"
        // gives 5. Columns between them that are not selected make no difference.
        for (int col = grid.NextSelectedColumn(); col >= 0; col = grid.NextSelectedColumn()) {
            if (first < 0)
                first = col;
            last = col;
        }
        // Without a selection the active column stands in for it: active column 3 gives 3 or 4.
        if (first < 0)
            first = last = grid.GetActiveCol();
        return choice == kBeforeSelection ? first : last + 1;
    }
    case kLast: return grid.GetLayout().NumCols();
    default: BrowserCheck(false, kSite | __LINE__, "Assertion failure."); return 0;
    }
}

void InsertColumnDlg::ApplyColumn(const ColumnInfo& column)
{
    Layout& layout = m_grid.GetLayout();
    // Insert leaves the dialog open, so the limit is tested for each insertion and not just when
    // the dialog starts.
    if (layout.NumCols() >= Layout::kMaxColumns)
        return;
    // Must be worked out before the insertion, because "last" is the current column count. The
    // clamp matters because InsertColumn silently ignores a position out of range; a result of -1
    // becomes 0.
    const int position = std::clamp(InsertPosition(m_grid, m_position.GetCheck()), 0, layout.NumCols());
    m_lastPosition = position;
    layout.InsertColumn(position, column);
    UpdateButtons();
    // The grid has to know the new column before it can be selected. With "before" chosen, a
    // second insertion lands in front of the first, so adding A and then B gives B, A; with
    // "after" the order is A, B.
    m_grid.Reconfigure(false, true);
    m_grid.SelectColumn(position, GridBase::SelectMode::Replace);
}

// A new column has no stored values to show, so each field starts from its defaults.
ColumnInfo InsertColumnDlg::ColumnForField(std::int16_t field) { return m_grid.GetLayout().DefaultColumn(field); }

void InsertColumnDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdInsert) {
        Apply();
        return;
    }
    ColumnDlg::OnUnhandledCommand(command);
}

void InsertColumnDlg::UpdateButtons()
{
    const bool bRoom = m_grid.GetLayout().NumCols() < Layout::kMaxColumns;
    if (!bRoom) {
        // A disabled button cannot keep the keyboard focus, so the focus moves to Cancel while the
        // button is still enabled.
        QWidget* focus = focusWidget();
        if (focus && (focus == Item(1) || focus == Item(kIdInsert)))
            if (QWidget* cancel = Item(2))
                cancel->setFocus();
    }
    EnableItem(1, bRoom);
    EnableItem(kIdInsert, bRoom);
}
