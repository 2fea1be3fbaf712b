/*
 * Shows one month cell's items over the grid and passes choices on to the main window and the
 * month view. The cell number doubles as the list's key, so ShowForCell records it first, then
 * fills, places and shows the list.
 */
#include "modules/calendar/views/MonthItemPopup.h"

#include "modules/calendar/views/CalendarMessages.h"
#include "modules/calendar/views/CalendarSpeedMenu.h"
#include "modules/calendar/views/MonthView.h"
#include "modules/calendar/views/PopupItemList.h"

void MonthItemPopup::ShowForCell(int cell, bool bFill)
{
    m_cell = cell;
    if (bFill)
        List().Fill(cell);
    Place();
    show();
    raise();
    List().setFocus(Qt::OtherFocusReason);
}

void MonthItemPopup::Close() { m_view.HidePopup(true); }

void MonthItemPopup::Place()
{
    // Until the first ShowForCell the cell is -1, which must not index the layout.
    if (m_cell >= 0)
        setGeometry(MonthPopupRect(m_view.Layout().cells[m_cell], m_cell, m_view.Gap()));
}

void MonthItemPopup::OnListKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        SendMainWindowCommand(kCmdEditActivity);
    else if (key == Qt::Key_Delete)
        SendMainWindowCommand(kCmdDeleteActivity);
}

void MonthItemPopup::OnListRightClick(QPoint global, bool)
{
    const int row = List().RowAt(List().viewport()->mapFromGlobal(global));
    if (row >= 0)
        List().SetCurSel(row);
    List().setFocus(Qt::MouseFocusReason);
    ShowCalendarSpeedMenu(&m_view, row >= 0);
}

const std::vector<CalendarItem>& MonthItemPopup::GetItems(int key) const
{
    // Static because a reference is returned: key -1 or 42 gets this empty list.
    static const std::vector<CalendarItem> kNone;
    return key >= 0 && key < kMonthGridCells ? m_view.Plan().Items(key) : kNone;
}

AgendaVol* MonthItemPopup::GetVolume() const { return m_view.GetVolume(); }
