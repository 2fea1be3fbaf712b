#pragma once
// The main frame's tool bar: a SuperBar whose module buttons take what is
// dragged onto them. Calendar items and record rows are accepted by the
// tables below; every other button, and every other drag, is the SuperBar's
// (files from a file manager go to the frame, not to a button).
#include "framework/bars/SuperBar.h"

class ModuleToolBar final : public SuperBar {
public:
    // A calendar item dragged from the calendar's lists and grids.
    enum class CalendarItem { Activity, CallBack };
    // Whether the button takes the item.
    static bool AcceptsCalendarItem(unsigned commandId, CalendarItem item);

    // Record rows dragged from a grid: Accept or Refuse by the table, or
    // AsSuperBar for a button the table does not name.
    enum class RowsAnswer { Accept, Refuse, AsSuperBar };
    static RowsAnswer AcceptsRecordRows(unsigned commandId, int sourceViewType, int selectedRows);
};
