#pragma once
// The browse view's sort commands: the Select Sort dialog and sorting by the
// grid's selected columns on a maintained index of their fields, made when
// the table has none.
class BrowseView;

void OnSelectSortCommand(BrowseView& view);
// Refused for more than 16 columns and for a field that cannot be sorted on.
void OnSortBySelectedColumns(BrowseView& view);
// The sort button's text: the index name, cut to 37 characters and "..." past 40.
class QString;
QString SortPaneText(const QString& indexName);
