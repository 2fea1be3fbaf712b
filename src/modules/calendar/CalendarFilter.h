#pragma once
// The filter a Calendar window shows its calendar through. A filter of the
// calendar's table (the FILTER table files it under the table, as for the
// record browser) becomes the engine's row filter on the window's agenda
// table, so every sub-view reads only the activities it matches; call backs
// and birthdays, which are no rows of that table, stay. The choice belongs
// to the window and ends when it shows another calendar.
#include "browser/view/RowFilter.h"

#include <optional>

class AgendaVol;
class QWidget;

class CalendarFilter {
public:
    const RowFilter* Get() const { return m_filter ? &*m_filter : nullptr; }

    // The Select Filter dialog on the table; true when a filter was chosen
    // (the caller shows the calendar again).
    bool Select(QWidget* parent, AgendaVol& table);
    // The Define Filter dialog on the filter in use; false without one or
    // when the dialog was left.
    bool Modify(QWidget* parent, AgendaVol& table);
    // Every activity again; false when no filter was on.
    bool Clear(AgendaVol& table);
    // The table now shows another calendar, without the filter.
    void Forget() { m_filter.reset(); }

private:
    // False after a message when the filter cannot be used with the table;
    // then every activity is shown.
    bool Apply(AgendaVol& table, std::optional<RowFilter> filter);

    std::optional<RowFilter> m_filter;
};
