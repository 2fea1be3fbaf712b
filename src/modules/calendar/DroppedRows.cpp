#include "modules/calendar/DroppedRows.h"

#include "browser/links/LinkOps.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/Volume.h"

bool DescribeDroppedRow(const DroppedRows& rows, std::int32_t uid, LinkInfo& info)
{
    info = LinkInfo();
    info.tableFile = rows.tableFile;
    info.viewType = rows.recordType;
    info.uid = uid;
    return uid > 0 && OpenLinkInfo(info, kLinkFillInfo) != 0;
}

DroppedRows DroppedRowsOfView(BrowseView& source)
{
    DroppedRows rows;
    rows.tableFile = source.GetVolume().GetName();
    rows.recordType = static_cast<std::int16_t>(source.GetDocument().GetRecordType());
    TableGrid& grid = source.Grid();
    grid.ReadSelectionBlocks();
    grid.BeginRows();
    for (std::int32_t row = grid.NextSelectedRow(); row >= 0; row = grid.NextSelectedRow()) {
        const auto uid = static_cast<std::int32_t>(grid.GetRowData(row, true));
        if (uid > 0)
            rows.uids.push_back(uid);
    }
    const std::int32_t active = grid.GetActiveRow();
    if (active >= 0)
        rows.activeUid = static_cast<std::int32_t>(grid.GetRowData(active, true));
    return rows;
}
