#pragma once
// Reading the activities of some days: one seek on the primary key's Start
// Date and a walk to the first activity past the last day, so the cost
// follows the activities read, never the table's size. The order is the
// table's: by day, then start time (an activity without a time after the
// timed ones of its day), then text.
//
// The rows are read with the fields the calendar's plans show alone (day,
// start and end, text, notes, reminder, recurrence, uid); a visitor that asks
// for another field gets it read from the row then, as it is now. A visited
// record lives for its visit: an item edited, moved or opened later is read
// whole again by its uid.
#include "platform/dbengine/DbRecord.h"
#include "util/Date.h"

#include <functional>
#include <vector>

class AgendaRec;
class AgendaVol;

// Visits every activity from the first day to the last; the number visited.
// The table is put on its primary key when it is on another.
int ForEachActivityOfDays(AgendaVol& table, const Date& first, const Date& last,
                          const std::function<void(AgendaRec&)>& visit);

// While it lives, the days of one range of a table are read once: the reads
// of ForEachActivityOfDays inside the range (a week view's panes loading day
// after day) are answered from the rows it read, in the table's order. One
// range at a time; a nested one answers for its own range only.
class AgendaRangeRead {
public:
    AgendaRangeRead(AgendaVol& table, const Date& first, const Date& last);
    ~AgendaRangeRead();
    AgendaRangeRead(const AgendaRangeRead&) = delete;
    AgendaRangeRead& operator=(const AgendaRangeRead&) = delete;

    // The activities of the days inside the range; -1 when the range does
    // not hold them (another table, days outside it).
    int Visit(AgendaVol& table, const Date& first, const Date& last, const std::function<void(AgendaRec&)>& visit);
    int RowCount() const { return m_bRead ? static_cast<int>(m_rows.size()) : 0; }

private:
    AgendaVol& m_table;
    Date m_first;
    Date m_last;
    // The rows: the storage kept from the last range (each record's values
    // and texts filled again in place) or, inside another range, its own.
    std::vector<DbRecord> m_own;
    std::vector<DbRecord>& m_rows;
    bool m_bKept;
    bool m_bRead = false;
    AgendaRangeRead* m_previous;
};
