#pragma once
// The pop-up list over a day cell of the Month view: every item of that
// day, about twice the cell's size, inside the grid. Enter edits the chosen
// item, Delete deletes it (through the Calendar window's commands); the right
// button shows the item menu.
#include "modules/calendar/views/ItemPopup.h"

class MonthView;

class MonthItemPopup : public ItemPopup {
public:
    explicit MonthItemPopup(MonthView& view) : m_view(view) {}

    // The cell's items in the list (with bFill), the first selected; shown over the cell.
    void ShowForCell(int cell, bool bFill);
    int Cell() const { return m_cell; }

    QRect GetAnchorRect() const override { return {}; }
    void Close() override;
    void Place() override;
    void OnListKey(int key) override;
    void OnListRightClick(QPoint global, bool bControl) override;
    const std::vector<CalendarItem>& GetItems(int key) const override;
    AgendaVol* GetVolume() const override;

private:
    MonthView& m_view;
    int m_cell = -1;
};
