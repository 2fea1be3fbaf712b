#pragma once
// The items of a month's grid: 42 days from the Sunday on or before the
// month's first day, each with its call backs, birthdays and activities in
// the order a cell lists them (call backs by alert date, birthdays, untimed
// activities, timed activities by start time).
//
// One load reads each table once for the whole grid: the activities as one
// range of the AGENDA primary key, the call backs and birthdays together as
// one selection on the reminders' (Type, Alert Date) index. The cost follows
// the rows the grid shows, never the tables' sizes.
#include "modules/calendar/views/CalendarItem.h"
#include "modules/calendar/views/CalendarPeriods.h"

#include <array>
#include <vector>

class AgendaVol;
class AlertsVol;

class MonthPlan {
public:
    // The grid of the date's month. Call backs and birthdays come from the
    // reminders table when one is given; today's cell collects every call
    // back due by today, the earlier ones overdue.
    void Load(AgendaVol& agenda, AlertsVol* reminders, const Date& month, const Date& today);
    // Reads the same grid again.
    void Reload(AgendaVol& agenda, AlertsVol* reminders, const Date& today);

    const std::array<std::int32_t, kMonthGridCells>& Days() const { return m_days; }
    Date CellDate(int cell) const { return Date(m_days[cell]); }
    bool HasDay(int cell) const { return m_days[cell] != kNoDay; }
    const std::vector<CalendarItem>& Items(int cell) const { return m_items[cell]; }
    // The cell from start on that shows the date; -1 when none does.
    int CellOfDate(const Date& date, int start = 0) const;
    int ItemCount() const;

private:
    void LoadReminders(AlertsVol& reminders, const Date& today);

    Date m_month;
    std::array<std::int32_t, kMonthGridCells> m_days{};
    std::array<std::vector<CalendarItem>, kMonthGridCells> m_items;
};
