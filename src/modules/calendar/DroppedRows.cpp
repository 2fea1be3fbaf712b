/*
 * Turns the selected rows of a browse view into plain data and fills a link descriptor for one of
 * those rows. RecordRowsOfView copies path, type and uids out of the view, so ActiveUidOf and
 * DescribeDroppedRow work without it.
 */
#include "modules/calendar/DroppedRows.h"

#include "browser/links/LinkOps.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/Volume.h"

std::int32_t ActiveUidOf(const RecordRows& rows)
{
    if (rows.activeUid != 0)
        return rows.activeUid;
    return rows.uids.empty() ? 0 : rows.uids.front();
}

bool DescribeDroppedRow(const RecordRows& rows, std::int32_t uid, LinkInfo& info)
{
    info = LinkInfo();
    info.tableFile = rows.tablePath;
    info.viewType = static_cast<std::int16_t>(rows.viewType);
    info.uid = uid;
    // The descriptor is reset and filled before this test, so a uid of 0 or less returns false
    // with info already changed.
    return uid > 0 && OpenLinkInfo(info, kLinkFillInfo) != 0;
}

RecordRows RecordRowsOfView(BrowseView& source)
{
    RecordRows rows;
    rows.tablePath = source.GetVolume().GetName();
    rows.viewType = static_cast<int>(source.GetDocument().GetRecordType());
    TableGrid& grid = source.Grid();
    grid.ReadSelectionBlocks();
    grid.BeginRows();
    for (std::int32_t row = grid.NextSelectedRow(); row >= 0; row = grid.NextSelectedRow()) {
        const auto uid = static_cast<std::int32_t>(grid.GetRowData(row, true));
        // Rows without a positive uid are left out, so uids can be shorter than the selection.
        if (uid > 0)
            rows.uids.push_back(uid);
    }
    const std::int32_t active = grid.GetActiveRow();
    if (active >= 0)
        rows.activeUid = static_cast<std::int32_t>(grid.GetRowData(active, true));
    return rows;
}
