#pragma once
// Reading the activities of some days: one seek on the primary key's Start
// Date and a walk to the first activity past the last day, so the cost
// follows the activities read, never the table's size. The order is the
// table's: by day, then start time (an activity without a time after the
// timed ones of its day), then text.
#include <functional>

class AgendaRec;
class AgendaVol;
class Date;

// Visits every activity from the first day to the last; the number visited.
// The table is put on its primary key when it is on another.
int ForEachActivityOfDays(AgendaVol& table, const Date& first, const Date& last,
                          const std::function<void(AgendaRec&)>& visit);
