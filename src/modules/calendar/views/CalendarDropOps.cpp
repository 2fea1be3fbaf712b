#include "modules/calendar/views/CalendarDropOps.h"

#include "browser/grid/GridBase.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableDoc.h"
#include "modules/calendar/AgendaVol.h"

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

// The activity operations themselves are the calendar's (moving, copying,
// making activities of dropped rows); until they stand, a drop changes nothing.
bool DropActivityOnDay(Volume&, const Date&, const Time&) { return false; }
bool DropCalendarItemOnDate(Volume&, bool, const Date&) { return false; }
bool DropRowsOnDay(AgendaVol&, RowDropBlock&, const Date&, const Time&, bool) { return false; }
