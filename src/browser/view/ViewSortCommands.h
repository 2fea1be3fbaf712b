#pragma once
// The browse view's sort commands: the Select Sort dialog and sorting by the
// grid's selected columns on a maintained index of their fields, made when
// the table has none.
// The table viewer uses the same steps on its own table and grid.
#include <cstdint>
#include <optional>

class BrowseView;
class QWidget;
class TableGrid;
class Volume;

void OnSelectSortCommand(BrowseView& view);
// Refused for more than 16 columns and for a field that cannot be sorted on.
void OnSortBySelectedColumns(BrowseView& view);

// The Select Sort dialog over the table: the sort to switch to, none when
// the table keeps its own.
std::optional<std::uint16_t> AskSelectSort(QWidget* parent, Volume& table);
// Switches the table to the index of that id or, for a field number without
// an index, to a new one on the field; false when the table did not switch.
[[nodiscard]] bool SwitchTableSort(Volume& table, std::uint16_t id);
// Switches the table to an index on the fields of the grid's selected
// columns, made when missing; false after a refusal or a failure.
[[nodiscard]] bool SortTableBySelectedColumns(TableGrid& grid, Volume& table);
// The sort button's text: the index name, cut to 37 characters and "..." past 40.
class QString;
QString SortPaneText(const QString& indexName);
