#pragma once
// The browse view's Find (Ctrl+F), Search by the current sort (Ctrl+T), Find
// Next (F3) and Global Update commands. A successful Find leaves its field
// and text in the record type's section (FindFieldId, FindSearchValue) for
// Find Next, which searches on from the active row without the dialog.
#include <QString>

class BrowseView;

// The record type's section of the private INI file: the window title of the
// document's template, else (a document without one) the table's default name.
QString ViewSection(BrowseView& view);
void RunFind(BrowseView& view);
void RunFindByKey(BrowseView& view);
void RunFindNext(BrowseView& view);
bool CanFindNext(BrowseView& view);
void RunGlobalUpdate(BrowseView& view);
