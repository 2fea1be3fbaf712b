#include "modules/calendar/views/CalendarDropOps.h"

#include "browser/grid/GridBase.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableDoc.h"
#include "modules/calendar/ActivityOperations.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/views/CalendarMessages.h"
#include "platform/dbengine/DbTypes.h"

namespace {

constexpr int kActivityRecordType = 3;
constexpr int kTodoRecordType = 4;

}   // namespace

int RecordTypeOfRows(const RowDropBlock& rows)
{
    auto* view = rows.source ? dynamic_cast<BrowseView*>(rows.source->parentWidget()) : nullptr;
    return view ? static_cast<int>(view->GetDocument().GetRecordType()) : -1;
}

bool IsActivityOrTodoRows(const RowDropBlock& rows)
{
    const int type = RecordTypeOfRows(rows);
    return type == kActivityRecordType || type == kTodoRecordType;
}

bool DropActivityOnDay(Volume& activity, const Date& date, const Time& time)
{
    AgendaRec record(activity);
    if (record.Read() != kDbOk)
        return false;
    return ActivityOperations::MoveActivityToDate(record, date, time, true, IsCopyDrop());
}

bool DropCalendarItemOnDate(Volume& item, bool bReminder, const Date& date)
{
    if (!bReminder) {
        // An activity keeps its own start time on the new day.
        AgendaRec record(item);
        if (record.Read() != kDbOk)
            return false;
        return ActivityOperations::MoveActivityToDate(record, date, record.GetTime(FID_AGENDA_START_TIME), true,
                                                      IsCopyDrop());
    }
    return ActivityOperations().MoveCalendarItemToDate(item, true, date);
}

bool DropRowsOnDay(AgendaVol& agenda, RowDropBlock& rows, const Date& date, const Time& time, bool bOnePerRecord)
{
    auto* view = rows.source ? dynamic_cast<BrowseView*>(rows.source->parentWidget()) : nullptr;
    if (view == nullptr)
        return false;
    return ActivityOperations().DropRecordsOnCalendar(agenda, RecordRowsOfView(*view), date, time, bOnePerRecord,
                                                      IsCopyDrop());
}
