#pragma once
// Keeping a contact's birthday series in step with one of its rows.
class AlertsRec;

// Copies the row's day (with a year more for each later row of the series,
// in the order of the _Recurring Uid index), its times and its notification
// settings to every row of its series. A series not found is told and
// answers true; false when the table does not open or a row cannot be
// rewritten. Cancel in its busy dialog keeps the rows rewritten so far.
[[nodiscard]] bool UpdateBirthdaySeries(const AlertsRec& row);
