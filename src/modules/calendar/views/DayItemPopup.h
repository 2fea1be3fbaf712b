#pragma once
// The pop-up of the activities that share a clicked slot of the day grid.
// Enter on one opens the grid's editor on it.
#include "modules/calendar/views/ItemPopup.h"

class DayGrid;
class DayPlan;

class DayItemPopup : public ItemPopup {
public:
    explicit DayItemPopup(DayGrid& grid) : m_grid(grid) {}

    // Fills the list with the activities covering the slot (-1: the slot
    // shown last) and shows it; with fewer than two it is closed.
    void ShowForSlot(DayPlan& plan, int slot);

    QRect GetAnchorRect() const override { return {}; }
    void Close() override;
    void Place() override;
    void OnListKey(int key) override;
    void OnListRightClick(QPoint global, bool bControl) override;
    const std::vector<CalendarItem>& GetItems(int key) const override { return m_items; }
    AgendaVol* GetVolume() const override;

    // The slot value a reload shows again.
    static constexpr int kSlotShownLast = -1;

private:
    DayGrid& m_grid;
    std::vector<CalendarItem> m_items;
};
