#pragma once
// What a drop of grid rows gives the calendar: the table the rows come from,
// the uids of the selected rows in the grid's order, the record type of the
// source's document and its active row. No pointer into the source window
// crosses the drop, so rows dragged from another window (or another kind of
// module) carry the same data.
#include "browser/links/LinkInfo.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct DroppedRows {
    QString tableFile;
    std::vector<std::int32_t> uids;
    std::int16_t recordType = -1;
    std::int32_t activeUid = 0;   // 0: the first of uids

    std::int32_t ActiveUid() const { return activeUid != 0 ? activeUid : (uids.empty() ? 0 : uids.front()); }
};

// Describes one dropped row: its descriptor with the record's description
// (and date and time), as a link to it names it. False when the record is gone.
using DroppedRowDescriber = std::function<bool(const DroppedRows& rows, std::int32_t uid, LinkInfo& info)>;

// The program's description of any record: the application fills the
// descriptor from the record in its module's table.
bool DescribeDroppedRow(const DroppedRows& rows, std::int32_t uid, LinkInfo& info);

class BrowseView;
// The drop's data of the rows selected in a browse view (its table, its
// document's record type, the uids in grid order, its active row's uid).
DroppedRows DroppedRowsOfView(BrowseView& source);
