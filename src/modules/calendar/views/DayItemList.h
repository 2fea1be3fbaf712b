#pragma once
// The untimed items of a day under its title bar: call backs, birthdays and
// activities without a time. Items dropped on it land on the day without a
// time; rows of other tables dropped on it become untimed activities.
#include "modules/calendar/views/ItemListBox.h"

class DayPlan;

class DayItemList : public ItemListBox, public CalendarDropTarget {
public:
    static constexpr unsigned kId = 2975;

    bool Create(QWidget* parent, unsigned id, const FontDesc& font, bool bAllowDrag, DayPlan& plan);
    // Filled again; the page lays itself out again (the list's height follows its rows).
    void Refresh();

    AgendaVol* GetVolume() const override;
    const std::vector<CalendarItem>& GetItems(int key) const override;
    bool ShowsTime() const override { return false; }

    int OnCalendarItemDragOver(bool bReminder, Volume& item, QPoint global) override;
    int OnCalendarItemDropped(bool bReminder, Volume& item, QPoint global) override;
    int OnRowsDragOver(RowDropBlock& rows) override;
    int OnRowsDropped(RowDropBlock& rows) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab reach keyPressEvent, which moves the focus to the
    // page's other pane, instead of walking the focus chain.
    bool focusNextPrevChild(bool) override { return false; }
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    DayPlan* m_plan = nullptr;
};
