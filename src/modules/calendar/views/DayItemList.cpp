/*
 * Lists a day's untimed items from a DayPlan that the page owns and shares with its grid, so the
 * plan must outlive the list. Items dropped here are written through the drop functions, while
 * editing, adding and deleting go to the main window as commands. A refill posts a relayout
 * message to the page, whose layout derives the list's height from its row count. Focus changes
 * and Tab are reported to the page as messages too.
 */
#include "modules/calendar/views/DayItemList.h"

#include "browser/grid/GridBase.h"
#include "browser/grid/GridRowDrop.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/views/CalendarDropOps.h"
#include "modules/calendar/views/CalendarSpeedMenu.h"
#include "modules/calendar/views/DayPlan.h"
#include "platform/dbengine/DbTypes.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

bool DayItemList::Create(QWidget* parent, unsigned id, const FontDesc& font, bool bAllowDrag, DayPlan& plan)
{
    // GetItems and GetVolume answer from this pointer, so it is set before the base class or Fill
    // can ask for either.
    m_plan = &plan;
    if (!ItemListBox::Create(parent, id, font, bAllowDrag))
        return false;
    Fill(0);
    return true;
}

void DayItemList::Refresh()
{
    Fill(GetKey());
    if (parentWidget())
        PostWinMessage(parentWidget(), kMsgCalRelayout);
}

AgendaVol* DayItemList::GetVolume() const { return m_plan ? m_plan->GetVolume() : nullptr; }

const std::vector<CalendarItem>& DayItemList::GetItems(int) const
{
    static const std::vector<CalendarItem> kNone;
    return m_plan ? m_plan->UntimedItems() : kNone;
}

int DayItemList::OnCalendarItemDragOver(bool, Volume&, QPoint) { return 1; }

// Returns 1 on each path, also when the record can't be read or nothing had to change.
int DayItemList::OnCalendarItemDropped(bool bReminder, Volume& item, QPoint)
{
    if (bReminder) {
        (void)DropCalendarItemOnDate(item, true, m_plan->GetDate());
        return 1;
    }
    AgendaRec row(item);
    if (row.Read() != kDbOk)
        return 1;
    // Already an untimed activity of this day: nothing to do.
    if (row.GetDate(FID_AGENDA_START_DATE) != m_plan->GetDate() || !row.GetTime(FID_AGENDA_START_TIME).IsNull()) {
        // A null time is what makes the activity untimed; the date still comes from the plan.
        Time none;
        none.SetNull();
        (void)DropActivityOnDay(item, m_plan->GetDate(), none);
    }
    return 1;
}

int DayItemList::OnRowsDragOver(RowDropBlock& rows)
{
    // One row of activities may be moved here, not several.
    if (RecordTypeOfRows(rows) == 3 && rows.source && rows.source->HasMultipleSelection())
        return 0;
    return 1;
}

int DayItemList::OnRowsDropped(RowDropBlock& rows)
{
    Time none;
    none.SetNull();
    return DropRowsOnDay(*m_plan->GetVolume(), rows, m_plan->GetDate(), none, false) ? 1 : 0;
}

void DayItemList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        SendMainWindowCommand(kCmdDeleteActivity);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SendMainWindowCommand(kCmdEditActivity);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (parentWidget())
            SendWinMessage(parentWidget(), kMsgCalTabFocus, kId);
        return;
    default:
        ItemListBox::keyPressEvent(event);
    }
}

void DayItemList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a row edits it; one on the empty area below the rows adds an activity.
    SendMainWindowCommand(RowAt(event->position().toPoint()) >= 0 ? kCmdEditActivity : kCmdAddActivity);
}

void DayItemList::contextMenuEvent(QContextMenuEvent* event)
{
    const int row = RowAt(viewport()->mapFrom(this, event->pos()));
    if (row >= 0)
        SetCurSel(row);
    setFocus(Qt::MouseFocusReason);
    ShowCalendarSpeedMenu(parentWidget(), row >= 0);
}

void DayItemList::focusInEvent(QFocusEvent* event)
{
    ItemListBox::focusInEvent(event);
    if (parentWidget())
        SendWinMessage(parentWidget(), kMsgCalPaneFocus, kId);
}

bool DayItemList::event(QEvent* event)
{
    // Drop events may arrive at the frame or at its viewport, so both handlers offer them to the
    // same dispatcher before the base class sees them.
    if (DispatchCalendarDrop(event, *this))
        return true;
    return ItemListBox::event(event);
}

bool DayItemList::viewportEvent(QEvent* event)
{
    if (DispatchCalendarDrop(event, *this))
        return true;
    return ItemListBox::viewportEvent(event);
}
