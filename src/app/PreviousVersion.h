#pragma once
// The conversion of a previous version's data directory (the -i start, after
// the shared start-up imported its LINKS and LISTMAN tables): the fixed
// tables (SPEEDIAL, AGENDA, PHONELOG, FILEMGT, ALERTS) are imported into the
// current ones, every phone-book and to-do list folder's table of LISTMAN is
// converted to the current format, and the converted calendar becomes the
// folder "Main".
//
// A folder table outside the old directory is converted where it lies, after
// the user agreed: the records go into a new table beside it, which takes the
// old table's name only once the import succeeded, so a failure leaves the
// original as it was. A table that already has the current fields is left
// alone. "Main" is added only when LISTMAN has no calendar folder on AGENDA.
#include <QString>

bool ConvertPreviousVersion(const QString& oldDataDir);
