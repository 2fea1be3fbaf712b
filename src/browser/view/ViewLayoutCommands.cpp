/*
 * Carries out a browse view's layout, column and font commands and fills the two bar buttons that
 * show its layout and sort. The grid owns the layout in use, so commands edit it there or hand the
 * grid another through BrowseView::ApplyLayout. That function asks about unsaved changes first,
 * then swaps the layout, then refreshes the button texts. Buttons are found by object name, the
 * command's number as text, so creation and lookup must use the same ids.
 */
#include "browser/view/ViewLayoutCommands.h"

#include "browser/view/BarPushButton.h"
#include "browser/view/BrowseBar.h"
#include "browser/view/BrowseView.h"
#include "browser/layout/EditLayoutDlg.h"
#include "browser/layout/FormatColumnDlg.h"
#include "browser/layout/FormatColumnsDlg.h"
#include "browser/grid/GridRedrawLock.h"
#include "browser/layout/InsertColumnDlg.h"
#include "browser/layout/ManageLayoutsDlg.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "browser/view/ViewSortCommands.h"
#include "db/Volume.h"
#include "framework/base/WaitCursor.h"
#include "framework/stddialogs/FontDlg.h"
#include "util/ResString.h"

#include <QBoxLayout>
#include <QPushButton>

#include <vector>

namespace {

constexpr unsigned kLayoutLabelId = 12859;      // "Layout"
constexpr unsigned kSortLabelId = 12860;        // "Sort"
constexpr unsigned kHeaderFontTitleId = 12917;  // "Header Font"
constexpr unsigned kCellFontTitleId = 12918;    // "Cell Font"

struct BarButton {
    unsigned id;
    const char* toolText;
};
// The order here is the order of the buttons in the bar.
constexpr BarButton kBarButtons[] = {
    {BrowseView::kCmdLayoutSelect, "Select a layout"},
    {BrowseView::kCmdSelectSort, "Select a new sort"},
};

// The button's name and the label before its text, made once: every view
// sets the two texts at its opening.
struct PaneText {
    QString buttonName;
    QString prefix;
};

// The static is filled on the first call, so the resource string is loaded then and not at program
// start.
const PaneText& LayoutPane()
{
    static const PaneText pane{QString::number(BrowseView::kCmdLayoutSelect),
                               LoadResString(kLayoutLabelId) + QStringLiteral(": ")};
    return pane;
}

const PaneText& SortPane()
{
    static const PaneText pane{QString::number(BrowseView::kCmdSelectSort),
                               LoadResString(kSortLabelId) + QStringLiteral(": ")};
    return pane;
}

// Returns null without a bar or without such a button; callers then leave the text alone. Only
// direct children are searched, which works because each button is created with the bar as its
// parent.
QPushButton* BarButtonOf(const QWidget* bar, const PaneText& pane)
{
    return bar ? bar->findChild<QPushButton*>(pane.buttonName, Qt::FindDirectChildrenOnly) : nullptr;
}

std::int16_t ViewType(BrowseView& view) { return static_cast<std::int16_t>(view.GetDocument().GetRecordType()); }

}  // namespace

void AddLayoutSortButtons(BrowseView&, QWidget* bar, QBoxLayout* row)
{
    for (const BarButton& entry : kBarButtons) {
        auto* button = new BarPushButton(bar);
        button->setObjectName(QString::number(entry.id));
        button->setToolTip(QString::fromLatin1(entry.toolText));
        button->setFocusPolicy(Qt::NoFocus);
        // The bar may go from view to view (BrowseBar): the click finds its view.
        const unsigned id = entry.id;
        // The button is also the connection's context object, so the connection ends with the
        // button. A click while the bar belongs to no view does nothing.
        QObject::connect(button, &QPushButton::clicked, button, [button, id] {
            if (BrowseView* owner = BrowseBar::ViewOf(button))
                owner->OnCommand({id, 0, nullptr});
        });
        row->addWidget(button);
    }
}

void UpdateLayoutSortPanes(BrowseView& view)
{
    // The buttons sit in the view's bar, a child of the view beside its grid.
    static const QString barName = QString::number(BrowseView::kBarId);
    const auto* bar = view.findChild<QWidget*>(barName, Qt::FindDirectChildrenOnly);
    if (QPushButton* layout = BarButtonOf(bar, LayoutPane()))
        layout->setText(LayoutPane().prefix + view.Grid().GetLayout().GetName());
    // SortPaneText shortens long names: one of 45 characters shows its first 37 and "...", 40 in
    // all.
    if (QPushButton* sort = BarButtonOf(bar, SortPane()))
        sort->setText(SortPane().prefix + SortPaneText(view.GetVolume().GetIndexName()));
}

// Takes ownership of the layout either way: on a refusal it is destroyed on return and the grid
// keeps its own.
bool BrowseView::ApplyLayout(std::unique_ptr<Layout> layout)
{
    if (!QuerySaveLayout()) {
        // The manager may have moved to the refused layout while loading it.
        m_layouts.SetCurrentUid(m_grid->GetLayout().GetUid());
        return false;
    }
    m_grid->SetLayout(std::move(layout));
    // Must follow SetLayout, since the button text is read from the grid's layout.
    UpdateLayoutSortPanes(*this);
    return true;
}

void OnLayoutSelect(BrowseView& view)
{
    if (!view.QuerySaveLayout())
        return;
    ManageLayoutsDlg dialog(&view, view.Layouts(), view.GetVolume(), ViewType(view));
    if (!dialog.Execute())
        return;
    // ApplyLayout runs QuerySaveLayout again; the user has already answered it above, so the
    // changed flag is cleared first.
    view.Grid().GetLayout().SetChanged(false);
    if (dialog.SelectionDiffers() || dialog.CurrentEdited())
        if (std::unique_ptr<Layout> chosen = dialog.GetChosenLayout())
            (void)view.ApplyLayout(std::move(chosen));   // false: the user kept the current one
}

void OnDefaultLayout(BrowseView& view)
{
    LayoutManager& layouts = view.Layouts();
    if (layouts.IsCurrentDefault() || !layouts.IsDefaultLayoutValid())
        return;
    if (std::unique_ptr<Layout> layout = layouts.LoadDefaultLayout())
        (void)view.ApplyLayout(std::move(layout));   // as above
}

void OnLayoutEdit(BrowseView& view)
{
    if (!view.QuerySaveLayout())
        return;
    // This refers to the layout the grid owns; do not use it after ApplyLayout, which replaces
    // that layout.
    Layout& current = view.Grid().GetLayout();
    if (!RunEditLayout(&view, current))
        return;
    current.SetChanged(false);
    if (std::unique_ptr<Layout> reloaded = view.Layouts().LoadLayout(current.GetUid(), false))
        (void)view.ApplyLayout(std::move(reloaded));   // as above
}

void OnLayoutSave(BrowseView& view)
{
    Layout& layout = view.Grid().GetLayout();
    // A layout whose uid is zero or negative is left unsaved, without a message.
    if (layout.GetUid() > 0)
        (void)view.Layouts().SaveLayout(layout);   // a failure has been shown; the layout stays changed
}

void OnColumnInsert(BrowseView& view)
{
    InsertColumnDlg dialog(view.Grid());
    dialog.Execute();
}

void OnColumnFormat(BrowseView& view)
{
    TableGrid& grid = view.Grid();
    // With no column selected the single-column dialog opens too.
    if (grid.CountSelectedColumns() < 2) {
        FormatColumnDlg dialog(grid);
        if (!dialog.Execute())
            return;
    } else {
        FormatColumnsDlg dialog(grid);
        if (!dialog.Execute() || !dialog.IsChanged())
            return;
    }
    grid.Reconfigure(true, false);
}

void OnColumnRemove(BrowseView& view)
{
    TableGrid& grid = view.Grid();
    GridRedrawLock redraw(grid);
    WaitCursor wait;
    // The columns are taken before any goes: each removal shifts the later ones.
    std::vector<int> selected;
    grid.BeginColumns();
    for (int col = grid.NextSelectedColumn(); col >= 0; col = grid.NextSelectedColumn())
        selected.push_back(col);
    if (selected.empty())
        return;
    // Moves the active cell to the column left of the first removed one, or to column 0, while the
    // old numbering still holds.
    grid.SetActiveCell(std::max(0, selected.front() - 1), 0);
    Layout& layout = grid.GetLayout();
    int removed = 0;
    for (const int col : selected) {
        // The last column stays even when all are selected: with three selected of three, two go.
        if (layout.NumCols() <= 1)
            break;
        // Each removal shifts later columns left by one, so the count removed is subtracted:
        // selected 2, 4 and 5 are removed as 2, 3 and 3. Layout and grid must drop the same index
        // to stay in step.
        layout.RemoveColumn(col - removed);
        grid.DeleteColumn(col - removed);
        ++removed;
    }
}

void OnLayoutFonts(BrowseView& view, bool bHeaders)
{
    TableGrid& grid = view.Grid();
    Layout& layout = grid.GetLayout();
    FontDlg dialog(&view, bHeaders ? layout.GetHeaderFont() : layout.GetCellFont(), FontDlg::kColorOnly,
                   LoadResString(bHeaders ? kHeaderFontTitleId : kCellFontTitleId));
    if (!dialog.Execute())
        return;
    if (bHeaders)
        layout.SetHeaderFont(dialog.GetFontDesc());
    else
        layout.SetCellFont(dialog.GetFontDesc());
    // Taken after the dialog has closed, so it covers only the font change.
    GridRedrawLock redraw(grid);
    grid.ApplyFonts();
}

bool CanInsertColumn(BrowseView& view) { return view.Grid().GetLayout().NumCols() < Layout::kMaxColumns; }

bool CanRemoveColumns(BrowseView& view)
{
    TableGrid& grid = view.Grid();
    // Of five columns, four selected pass and five do not. No selection passes as well;
    // OnColumnRemove then returns without removing anything.
    return grid.CountSelectedColumns() < grid.GetLayout().NumCols();
}

bool IsLayoutChanged(BrowseView& view) { return view.Grid().GetLayout().IsChanged(); }

bool HasDefaultLayout(BrowseView& view) { return view.Layouts().IsDefaultLayoutValid(); }

bool IsDefaultLayoutCurrent(BrowseView& view) { return view.Layouts().IsCurrentDefault(); }
