#pragma once
// The browse view's layout, column and font commands and the layout button
// of its bar: choosing, editing and saving layouts, inserting, formatting
// and removing columns of the grid's layout, and its cell and header fonts.
struct CommandUI;
class BrowseView;
class QBoxLayout;
class QWidget;

// The layout and sort buttons of the view's bar.
void AddLayoutSortButtons(BrowseView& view, QWidget* bar, QBoxLayout* row);
// The two buttons' texts: the current layout's name, the current sort's name.
void UpdateLayoutSortPanes(BrowseView& view);

void OnLayoutSelect(BrowseView& view);
void OnDefaultLayout(BrowseView& view);
void OnLayoutEdit(BrowseView& view);
void OnLayoutSave(BrowseView& view);
void OnColumnInsert(BrowseView& view);
void OnColumnFormat(BrowseView& view);
void OnColumnRemove(BrowseView& view);
void OnLayoutFonts(BrowseView& view, bool bHeaders);
// The enable rules of the commands above.
bool CanInsertColumn(BrowseView& view);    // fewer than 100 columns
bool CanRemoveColumns(BrowseView& view);   // fewer columns selected than the layout has
bool IsLayoutChanged(BrowseView& view);
bool HasDefaultLayout(BrowseView& view);
bool IsDefaultLayoutCurrent(BrowseView& view);
