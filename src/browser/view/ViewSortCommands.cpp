#include "browser/view/ViewSortCommands.h"

#include "browser/view/BrowseView.h"
#include "browser/layout/SelectSortDlg.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "browser/view/ViewLayoutCommands.h"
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

bool SwitchTableSort(Volume& table, std::uint16_t id)
{
    if (id == table.GetCurrentIndex())
        return true;
    // A field without an index gets one first (a one-field index's id is its field).
    if (id != 0 && !table.HasIndexFor(id) && table.AddFieldIndex(id, kIndexSecondary) != kDbOk)
        return false;
    return table.SwitchToIndex(id) == kDbOk;   // a failure has been shown
}

void BrowseView::SelectSort(std::uint16_t id)
{
    // The grid shows the order the table has, switched or not.
    (void)SwitchTableSort(GetVolume(), id);
    ShowNewSort(*this);
}

std::optional<std::uint16_t> AskSelectSort(QWidget* parent, Volume& table)
{
    SelectSortDlg dialog(parent, table);
    const bool bOK = dialog.Execute();
    if (!dialog.ShouldSwitch(bOK))
        return std::nullopt;
    return static_cast<std::uint16_t>(std::max<std::int16_t>(0, dialog.GetChosenSort()));
}

void OnSelectSortCommand(BrowseView& view)
{
    if (const std::optional<std::uint16_t> id = AskSelectSort(&view, view.GetVolume()))
        view.SelectSort(*id);
}

bool SortTableBySelectedColumns(TableGrid& grid, Volume& table)
{
    if (grid.CountSelectedColumns() > kMaxSortFields) {
        ErrorBox("A sort cannot have more than %u fields.", unsigned(kMaxSortFields));
        return false;
    }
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
            return false;
        }
        fields.push_back(number);
    }
    if (fields.empty())
        return false;
    const int n = static_cast<int>(fields.size());
    std::uint16_t id = table.FindIndex(fields.data(), n);
    if (id == 0) {
        if (table.AddIndex(fields.data(), n, kIndexSecondary) != kDbOk)
            return false;   // the engine error has been shown
        id = table.FindIndex(fields.data(), n);
    }
    return id != 0 && table.SwitchToIndex(id) == kDbOk;
}

void OnSortBySelectedColumns(BrowseView& view)
{
    if (SortTableBySelectedColumns(view.Grid(), view.GetVolume()))
        ShowNewSort(view);
}
