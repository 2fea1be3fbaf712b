#pragma once
// What a drop on a calendar day does, for every drop target of the views:
// the calendar's activity operations behind four calls, so that the targets
// say only where the item landed.
#include "util/Date.h"
#include "util/Time.h"

class AgendaVol;
class Volume;
struct RowDropBlock;

// An activity (the volume's current row) dropped on a day at a time (the
// null time: without a time): moved there, or copied with Ctrl held,
// keeping its length. False when nothing changed.
bool DropActivityOnDay(Volume& activity, const Date& date, const Time& time);
// A calendar item dropped on a day of a month: an activity keeps its start
// time and length, a call back or birthday (bReminder, the shared reminders
// table on its row) takes the day as its date.
bool DropCalendarItemOnDate(Volume& item, bool bReminder, const Date& date);
// Grid rows of another table dropped on a day at a time: an activity made
// of them (or rows of activities moved); bOnePerRecord runs the activity
// dialog once per row.
bool DropRowsOnDay(AgendaVol& agenda, RowDropBlock& rows, const Date& date, const Time& time, bool bOnePerRecord);
// The record type of the rows' table (-1 when their grid is gone).
int RecordTypeOfRows(const RowDropBlock& rows);
// Rows of activities (3) or to-dos (4), which the day grid and small months refuse.
bool IsActivityOrTodoRows(const RowDropBlock& rows);
