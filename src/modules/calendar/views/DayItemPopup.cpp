/*
 * Collects the plan's entries that cover one slot into m_items, which the list reads back through
 * GetItems, and lays the pop-up over the grid at the pressed row. Closing it repaints the grid and
 * gives the focus back.
 */
#include "modules/calendar/views/DayItemPopup.h"

#include "modules/calendar/views/CalendarSpeedMenu.h"
#include "modules/calendar/views/DayGrid.h"
#include "modules/calendar/views/DayPlan.h"
#include "modules/calendar/views/PopupItemList.h"

#include <algorithm>

void DayItemPopup::ShowForSlot(DayPlan& plan, int slot)
{
    m_items.clear();
    const int key = slot == kSlotShownLast ? List().GetKey() : slot;
    // Each hit moves the plan's current entry, which FromEntry copies from, and the next search
    // starts one index further on.
    for (bool bFound = plan.HitTest(key, 0); bFound; bFound = plan.HitTest(key, plan.GetCurrentIndex() + 1))
        m_items.push_back(CalendarItem::FromEntry(plan));
    if (m_items.size() < 2) {
        if (isVisible())
            Close();
        else
            List().Fill(key);
        return;
    }
    List().Fill(key);
    if (!isVisible()) {
        Place();
        show();
        raise();
        List().setFocus(Qt::OtherFocusReason);
    }
}

void DayItemPopup::Close()
{
    hide();
    m_grid.Repaint();
    m_grid.setFocus(Qt::OtherFocusReason);
}

void DayItemPopup::Place()
{
    const DayGridGeometry g = m_grid.Geometry();
    const int row = std::max(g.RowAt(m_grid.LastPressPoint()), g.topRow);
    QRect r = g.RowRect(row);
    r.setLeft(r.left() + g.timeColumnWidth);
    // Eight rows high, cut at the grid's foot: with 18-pixel rows, 144 pixels from 300 in a grid
    // 400 high end at 399.
    r.setHeight(8 * g.rowHeight);
    if (r.bottom() > g.height - 1)
        r.setBottom(g.height - 1);
    setGeometry(r);
}

void DayItemPopup::OnListKey(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const std::uint32_t uid = List().GetSelectedUid();
    Close();
    // EditCurrent takes no uid, so the entry must first be found in the plan.
    if (m_grid.Plan().FindUid(uid))
        m_grid.EditCurrent();
}

void DayItemPopup::OnListRightClick(QPoint global, bool)
{
    const int row = List().RowAt(List().viewport()->mapFromGlobal(global));
    if (row >= 0)
        List().SetCurSel(row);
    List().setFocus(Qt::MouseFocusReason);
    ShowCalendarSpeedMenu(m_grid.parentWidget(), row >= 0);
}

AgendaVol* DayItemPopup::GetVolume() const { return m_grid.Plan().GetVolume(); }
