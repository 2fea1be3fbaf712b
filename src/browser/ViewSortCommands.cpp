#include "browser/ViewSortCommands.h"

#include "browser/BrowseView.h"
#include "browser/SelectSortDlg.h"
#include "browser/TableDoc.h"
#include "browser/TableGrid.h"
#include "browser/ViewLayoutCommands.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "util/MessageBox.h"

#include <vector>

namespace {

constexpr int kMaxSortFields = 16;
constexpr unsigned kNotSortableId = 12901;   // "Sorry!  This is not a sortable field."
constexpr int kSortPaneChars = 40;
constexpr int kSortPaneCut = 37;

// After the table switched: the rows in the new order, the sort button, the remembered sort.
void ShowNewSort(BrowseView& view)
{
    view.Grid().Reload(false);
    UpdateLayoutSortPanes(view);
    SetLastSort(view.GetDocument(), view.GetVolume().GetCurrentIndex());
}

}  // namespace

QString SortPaneText(const QString& indexName)
{
    if (indexName.size() > kSortPaneChars)
        return indexName.left(kSortPaneCut) + QStringLiteral("...");
    return indexName;
}

void BrowseView::SelectSort(std::uint16_t id)
{
    Volume& table = GetVolume();
    if (id != table.GetCurrentIndex()) {
        // A field without an index gets one first (a one-field index's id is its field).
        DbResult r = kDbOk;
        if (id != 0 && !table.HasIndexFor(id))
            r = table.AddFieldIndex(id, kIndexSecondary);
        if (r == kDbOk)
            (void)table.SwitchToIndex(id);   // a failure has been shown; the grid shows the order the table has
    }
    ShowNewSort(*this);
}

void OnSelectSortCommand(BrowseView& view)
{
    SelectSortDlg dialog(&view, view.GetVolume());
    const bool bOK = dialog.Execute();
    if (dialog.ShouldSwitch(bOK))
        view.SelectSort(static_cast<std::uint16_t>(std::max<std::int16_t>(0, dialog.GetChosenSort())));
}

void OnSortBySelectedColumns(BrowseView& view)
{
    TableGrid& grid = view.Grid();
    if (grid.CountSelectedColumns() > kMaxSortFields) {
        ErrorBox("A sort cannot have more than %u fields.", unsigned(kMaxSortFields));
        return;
    }
    Volume& table = view.GetVolume();
    Layout& layout = grid.GetLayout();
    std::vector<std::uint16_t> fields;
    grid.BeginColumns();
    for (int col = grid.NextSelectedColumn(); col >= 0; col = grid.NextSelectedColumn()) {
        if (col >= layout.NumCols())
            continue;
        const auto number = static_cast<std::uint16_t>(layout.ColumnAt(col).field);
        const FieldDesc* field = table.GetField(number);
        if (!field || field->IsBlob() || !field->IsSortable()) {
            WarningBox(kNotSortableId);
            return;
        }
        fields.push_back(number);
    }
    if (fields.empty())
        return;
    const int n = static_cast<int>(fields.size());
    std::uint16_t id = table.FindIndex(fields.data(), n);
    if (id == 0) {
        if (table.AddIndex(fields.data(), n, kIndexSecondary) != kDbOk)
            return;   // the engine error has been shown
        id = table.FindIndex(fields.data(), n);
    }
    if (id == 0 || table.SwitchToIndex(id) != kDbOk)
        return;
    ShowNewSort(view);
}
