#include "modules/calendar/AgendaDays.h"

#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "util/Date.h"

int ForEachActivityOfDays(AgendaVol& table, const Date& first, const Date& last,
                          const std::function<void(AgendaRec&)>& visit)
{
    if (!table.IsOpen() || (!table.IsPrimaryKey() && table.SwitchToIndex(0) != kDbOk))
        return 0;
    AgendaRec key(table);
    key.Clear();
    if (key.SetDate(FID_AGENDA_START_DATE, first) != kDbOk)
        return 0;
    if (table.SeekKey(key, 1, DbSearchCond::GreaterEqual) != 0)
        return 0;
    AgendaRec row(table);
    const std::int32_t lastDay = last.GetDayNumber();
    int n = 0;
    do {
        if (row.Read() != kDbOk || row.GetDate(FID_AGENDA_START_DATE).GetDayNumber() > lastDay)
            break;
        visit(row);
        ++n;
    } while (table.Next() == kDbOk);
    return n;
}
