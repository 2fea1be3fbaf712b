#include "modules/calendar/AgendaDays.h"

#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbRowQuery.h"
#include "util/Date.h"

#include <utility>
#include <vector>

namespace {

AgendaRangeRead* gRange = nullptr;

// The rows of the last range read, kept for the next: a view opened, moved
// to another week or reloaded reads as many rows again, and filling kept
// records makes and frees nothing. One range at a time uses it.
std::vector<DbRecord>& KeptRangeRows()
{
    static std::vector<DbRecord> rows;
    return rows;
}
bool gbKeptInUse = false;

// The fields the calendar's plans take from an activity: its day, start and
// end, text, notes, reminder, recurrence and uid. The rows are read with
// these alone; a visitor asking for another reads the rest of that row.
const DbFieldSet& PlanFields()
{
    static const DbFieldSet fields{FID_AGENDA_START_DATE, FID_AGENDA_START_TIME, FID_AGENDA_END_TIME,
                                   FID_AGENDA_DESCRIPTION, FID_AGENDA_NOTES,     FID_AGENDA_REMINDER,
                                   FID_AGENDA_RECURRING,  FID_AGENDA_UID};
    return fields;
}

DbRowQuery DaysQuery(const Date& first, const Date& last)
{
    return {
        {.field = FID_AGENDA_START_DATE, .match = DbMatch::GreaterEqual, .value = std::int64_t{first.GetDayNumber()}},
        {.field = FID_AGENDA_START_DATE, .match = DbMatch::LessEqual, .value = std::int64_t{last.GetDayNumber()}},
    };
}

} // namespace

AgendaRangeRead::AgendaRangeRead(AgendaVol& table, const Date& first, const Date& last)
    : m_table(table), m_first(first), m_last(last), m_rows(gbKeptInUse ? m_own : KeptRangeRows()),
      m_bKept(!gbKeptInUse), m_previous(gRange)
{
    gbKeptInUse = true;
    if (table.IsOpen() && (table.IsPrimaryKey() || table.SwitchToIndex(0) == kDbOk))
        m_bRead = table.GetCursor().SelectRecords(DaysQuery(first, last), m_rows, PlanFields()) == kDbOk;
    gRange = this;
}

AgendaRangeRead::~AgendaRangeRead()
{
    gRange = m_previous;
    if (m_bKept)
        gbKeptInUse = false;
}

int AgendaRangeRead::Visit(AgendaVol& table, const Date& first, const Date& last,
                           const std::function<void(AgendaRec&)>& visit)
{
    if (!m_bRead || &table != &m_table || first < m_first || last > m_last)
        return -1;
    AgendaRec activity(table);
    const auto dayOf = [&activity](DbRecord& row) {
        std::swap(activity.GetBuffer(), row);
        const Date day = activity.GetDate(FID_AGENDA_START_DATE);
        std::swap(activity.GetBuffer(), row);
        return day;
    };
    // The rows are in day order: the first of the days is found by halving
    // (seven panes each read their day of the week's rows).
    std::size_t lo = 0, hi = m_rows.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (dayOf(m_rows[mid]) < first)
            lo = mid + 1;
        else
            hi = mid;
    }
    int n = 0;
    for (std::size_t i = lo; i < m_rows.size(); ++i) {
        DbRecord& row = m_rows[i];
        std::swap(activity.GetBuffer(), row);
        const Date day = activity.GetDate(FID_AGENDA_START_DATE);
        if (day >= first && day <= last) {
            visit(activity);
            ++n;
        }
        std::swap(activity.GetBuffer(), row);
        if (day > last)
            break;
    }
    return n;
}

int ForEachActivityOfDays(AgendaVol& table, const Date& first, const Date& last,
                          const std::function<void(AgendaRec&)>& visit)
{
    if (gRange) {
        if (const int n = gRange->Visit(table, first, last, visit); n >= 0)
            return n;
    }
    if (!table.IsOpen() || (!table.IsPrimaryKey() && table.SwitchToIndex(0) != kDbOk))
        return 0;
    // One range of the primary key, whose first field is Start Date.
    const DbRowQuery days = DaysQuery(first, last);
    // The rows' storage is kept for the next read (a calendar view reads day
    // after day); a visitor that reads days itself gets lists of its own.
    static std::vector<DbRecord> kept;
    static bool bInUse = false;
    std::vector<DbRecord> own;
    std::vector<DbRecord>& rows = bInUse ? own : kept;
    const bool bMine = !bInUse;
    bInUse = true;
    int n = 0;
    if (table.GetCursor().SelectRecords(days, rows, PlanFields()) == kDbOk) {
        AgendaRec activity(table);
        for (DbRecord& row : rows) {
            std::swap(activity.GetBuffer(), row);
            visit(activity);
            std::swap(activity.GetBuffer(), row);
            ++n;
        }
    }
    if (bMine)
        bInUse = false;
    return n;
}
