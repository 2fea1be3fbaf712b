#pragma once
// A small month of the Day view (the previous, the day's and the next
// month) or of the Year view. A calendar item dropped on a day cell moves
// to that day; grid rows of other tables dropped there become an activity
// on that day. The Year view's months show the calendar's speed menu on a
// right click; the Day view's keep the month calendar's Go To Date.
#include "framework/calendar/MonthCalendar.h"
#include "modules/calendar/views/CalendarMessages.h"

class AgendaVol;

class MiniMonth : public MonthCalendar, public CalendarDropTarget {
public:
    explicit MiniMonth(bool bSpeedMenu = false) : m_bSpeedMenu(bSpeedMenu) {}

    // An empty rectangle (the owner places it), the parent told of every
    // pick, no spin buttons; the volume (borrowed) takes the drops.
    bool Create(QWidget* parent, unsigned id, const Date& date, AgendaVol* volume);
    AgendaVol* GetVolume() const { return m_volume; }
    bool HasSpeedMenu() const { return m_bSpeedMenu; }

    int OnCalendarItemDragOver(bool bReminder, Volume& item, QPoint global) override;
    int OnCalendarItemDropped(bool bReminder, Volume& item, QPoint global) override;
    int OnRowsDragOver(RowDropBlock& rows) override;
    int OnRowsDropped(RowDropBlock& rows) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool m_bSpeedMenu = false;
    AgendaVol* m_volume = nullptr;
};
