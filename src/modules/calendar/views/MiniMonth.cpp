/*
 * Turns drops on a small month into changes on the day under the cursor. Events go first to the
 * drop dispatcher, which calls the drag-over and drop handlers; what it does not take goes on to
 * the base calendar. Each handler maps the global point into the widget before testing for a day,
 * and answers 1 to accept or 0 to refuse.
 */
#include "modules/calendar/views/MiniMonth.h"

#include "browser/grid/GridBase.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableDoc.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/views/CalendarDropOps.h"
#include "modules/calendar/views/CalendarSpeedMenu.h"
#include "util/Time.h"

#include <QMouseEvent>

bool MiniMonth::Create(QWidget* parent, unsigned id, const Date& date, AgendaVol* volume)
{
    m_volume = volume;
    return MonthCalendar::Create(parent, QPoint(0, 0), true, id, date, parent, false);
}

int MiniMonth::OnCalendarItemDragOver(bool, Volume&, QPoint global)
{
    return IsInDays(mapFromGlobal(global)) ? 1 : 0;
}

int MiniMonth::OnCalendarItemDropped(bool bReminder, Volume& item, QPoint global)
{
    const QPoint point = mapFromGlobal(global);
    if (!IsInDays(point))
        return 0;
    return DropCalendarItemOnDate(item, bReminder, DateFromPoint(point)) ? 1 : 0;
}

int MiniMonth::OnRowsDragOver(RowDropBlock& rows)
{
    if (IsActivityOrTodoRows(rows) || !IsInDays(mapFromGlobal(rows.globalPos)))
        return 0;
    return 1;
}

int MiniMonth::OnRowsDropped(RowDropBlock& rows)
{
    const QPoint point = mapFromGlobal(rows.globalPos);
    // The volume may be null, and DropRowsOnDay needs a reference to it, so such a drop is refused
    // here.
    if (!IsInDays(point) || m_volume == nullptr)
        return 0;
    // The time of day now, or the start of the active row when activities are dropped.
    Time time;
    // The active row must be current before Read fetches its start time; if any step fails, time
    // keeps its initial value and the drop still goes ahead.
    if (RecordTypeOfRows(rows) == 3 && rows.source) {
        auto* view = dynamic_cast<BrowseView*>(rows.source->parentWidget());
        Volume* source = view != nullptr ? view->GetDocument().GetVolume() : nullptr;
        if (source != nullptr && rows.source->GoToActiveRow() && source->GetRecord().Read() == kDbOk)
            time = source->GetRecord().GetTime(FID_AGENDA_START_TIME);
    }
    return DropRowsOnDay(*m_volume, rows, DateFromPoint(point), time, false) ? 1 : 0;
}

void MiniMonth::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && m_bSpeedMenu) {
        ShowCalendarSpeedMenu(this, false);
        return;
    }
    MonthCalendar::mousePressEvent(event);
}

bool MiniMonth::event(QEvent* event)
{
    if (DispatchCalendarDrop(event, *this))
        return true;
    return MonthCalendar::event(event);
}
