#pragma once
// The browse view's filter commands: Select a filter (13028), Modify the
// current filter (13029) and Show all records (13030). The chosen filter
// restricts the table's rows in the engine; its uid stays in the record
// type's section ("FilterUid") and is put back when the view is made again.
#include "browser/view/RowFilter.h"

#include <optional>

class BrowseView;

void RunSelectFilter(BrowseView& view);
void RunModifyFilter(BrowseView& view);
void RunShowAllRecords(BrowseView& view);
// Puts the filter on the view's table (none: every record), remembers it
// and, with bRefresh, shows the rows again. False after a message when the
// filter cannot be used with the table (then every record is shown).
[[nodiscard]] bool ApplyViewFilter(BrowseView& view, std::optional<RowFilter> filter, bool bRefresh);
// At the view's creation: the filter the section names, quietly dropped
// when it is gone.
void RestoreViewFilter(BrowseView& view);
// The rows text, saying which filter is on.
QString FilteredRowsText(BrowseView& view, const QString& rowsText);
