#include "modules/calendar/AgendaDays.h"

#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "platform/dbengine/DbRowQuery.h"
#include "util/Date.h"

#include <utility>
#include <vector>

int ForEachActivityOfDays(AgendaVol& table, const Date& first, const Date& last,
                          const std::function<void(AgendaRec&)>& visit)
{
    if (!table.IsOpen() || (!table.IsPrimaryKey() && table.SwitchToIndex(0) != kDbOk))
        return 0;
    // One range of the primary key, whose first field is Start Date.
    const DbRowQuery days = {
        {.field = FID_AGENDA_START_DATE, .match = DbMatch::GreaterEqual, .value = std::int64_t{first.GetDayNumber()}},
        {.field = FID_AGENDA_START_DATE, .match = DbMatch::LessEqual, .value = std::int64_t{last.GetDayNumber()}},
    };
    // The rows' storage is kept for the next read (a calendar view reads day
    // after day); a visitor that reads days itself gets lists of its own.
    static std::vector<DbRecord> kept;
    static bool bInUse = false;
    std::vector<DbRecord> own;
    std::vector<DbRecord>& rows = bInUse ? own : kept;
    const bool bMine = !bInUse;
    bInUse = true;
    int n = 0;
    if (table.SelectRecords(days, rows) == kDbOk) {
        AgendaRec activity(table);
        for (DbRecord& row : rows) {
            std::swap(activity.GetBuffer(), row);
            visit(activity);
            std::swap(activity.GetBuffer(), row);
            ++n;
        }
    }
    if (bMine)
        bInUse = false;
    return n;
}
