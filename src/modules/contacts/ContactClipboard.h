#pragma once
// The address blocks of a grid's contacts put on the clipboard as plain
// text, for pasting into letters (Copy Contact, Write Letter).
#include <QString>

class QWidget;
class TableGrid;
class Volume;

// The blocks of the rows of the scope (0 all, 1 selected, 2 tagged) in row
// order; the whole text, however long.
QString ContactBlocksText(TableGrid& grid, Volume& contacts, int scope, bool bSalutation);
// The blocks on the clipboard; false (after "Error opening clipboard.")
// when there is no clipboard.
bool CopyContactsToClipboard(QWidget* parent, TableGrid& grid, Volume& contacts, int scope, bool bSalutation);
