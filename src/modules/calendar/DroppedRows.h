#pragma once
// What a drop of record rows gives the calendar is the drag's RecordRows
// (browser/base/RecordRows: the table's path, the records' view type, the
// selected rows' uids in grid order, the active row's uid). No pointer into
// the source window crosses the drop, so rows dragged from another window
// (or another kind of module) carry the same data.
#include "browser/base/RecordRowsMime.h"
#include "browser/links/LinkInfo.h"

#include <functional>

// The active row's uid, else the first row's; 0 for no rows.
std::int32_t ActiveUidOf(const RecordRows& rows);

// Describes one dropped row: its descriptor with the record's description
// (and date and time), as a link to it names it. False when the record is gone.
using DroppedRowDescriber = std::function<bool(const RecordRows& rows, std::int32_t uid, LinkInfo& info)>;

// The program's description of any record: the application fills the
// descriptor from the record in its module's table.
bool DescribeDroppedRow(const RecordRows& rows, std::int32_t uid, LinkInfo& info);

class BrowseView;
// The rows selected in a browse view of this program, as a drag of them carries them.
RecordRows RecordRowsOfView(BrowseView& source);
