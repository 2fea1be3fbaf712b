/*
 * Holds one table's reminder rows for a span of days and replays them to walkers through a
 * callback. Each constructor puts its object at the head of a chain in gRange and the destructor
 * takes it off, so ranges must end in the reverse order of their start. Walk asks the head of the
 * chain, which fetches or reuses a type's rows in RowsOf; a false answer sends the caller back to
 * the table.
 */
#include "modules/calendar/views/ReminderRangeRead.h"

#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "platform/dbengine/DbRowQuery.h"

#include <algorithm>
#include <utility>

namespace {

ReminderRangeRead* gRange = nullptr;

}  // namespace

ReminderRangeRead::ReminderRangeRead(const Date& first, const Date& last)
    : m_first(first), m_last(last), m_previous(gRange)
{
    gRange = this;
}

ReminderRangeRead::~ReminderRangeRead()
{
    RestoreIndex();
    gRange = m_previous;
}

// Runs from the destructor too, so a table whose index was switched must outlive the range.
void ReminderRangeRead::RestoreIndex()
{
    if (m_alerts != nullptr && m_bSwitched)
        (void)m_alerts->SwitchToIndex(m_previousIndex);
    m_bSwitched = false;
}

ReminderRangeRead::TypeRows* ReminderRangeRead::RowsOf(AlertsVol& alerts, std::int16_t type, bool bFromTypeStart)
{
    // The rows held belong to one table. The old table gets its index back before m_alerts moves
    // on, as RestoreIndex works through that pointer.
    if (m_alerts != &alerts) {
        RestoreIndex();
        m_types.clear();
        m_alerts = &alerts;
    }
    auto held = std::find_if(m_types.begin(), m_types.end(), [type](const TypeRows& t) { return t.type == type; });
    // Rows from the range's first day do not hold a walk from the type's start.
    if (held != m_types.end() && (held->bFromTypeStart || !bFromTypeStart))
        return &*held;
    if (!alerts.IsOpen())
        return nullptr;
    // Changing the table's index costs statements of its own: the range keeps
    // the (Type, Alert Date) index until it ends.
    if (!m_bSwitched) {
        // Saved once, before the switch: a second save would record the (Type, Alert Date) index
        // as the one to go back to.
        m_previousIndex = alerts.GetCurrentIndex();
        (void)alerts.UseTypeDateIndex();
        m_bSwitched = true;
    }
    const DbQueryTerm ofType{.field = AlertsVol::kType, .match = DbMatch::Equal, .value = std::int64_t{type}};
    const DbQueryTerm untilLast{
        .field = AlertsVol::kAlertDate, .match = DbMatch::LessEqual, .value = std::int64_t{m_last.GetDayNumber()}};
    TypeRows read{.type = type, .bFromTypeStart = bFromTypeStart, .rows = {}};
    bool bRead = false;
    if (bFromTypeStart) {
        // The index puts the rows of no date first.
        std::vector<DbRecord> undated;
        bRead = alerts.SelectRecords({ofType, {.field = AlertsVol::kAlertDate, .match = DbMatch::Blank, .value = {}}}, undated)
                    == kDbOk
                && alerts.SelectRecords({ofType, untilLast}, read.rows) == kDbOk;
        read.rows.insert(read.rows.begin(), std::make_move_iterator(undated.begin()),
                         std::make_move_iterator(undated.end()));
    } else {
        const DbQueryTerm fromFirst{.field = AlertsVol::kAlertDate, .match = DbMatch::GreaterEqual,
                                    .value = std::int64_t{m_first.GetDayNumber()}};
        bRead = alerts.SelectRecords({ofType, fromFirst, untilLast}, read.rows) == kDbOk;
    }
    if (!bRead)
        return nullptr;
    // The longer read replaces the shorter one in place, so a type has one entry at most.
    if (held != m_types.end()) {
        *held = std::move(read);
        return &*held;
    }
    m_types.push_back(std::move(read));
    return &m_types.back();
}

bool ReminderRangeRead::Walk(AlertsVol& alerts, std::int16_t type, const Date& day, bool bFromTypeStart,
                             const std::function<bool(AlertsRec&)>& take)
{
    if (gRange == nullptr || day < gRange->m_first || day > gRange->m_last)
        return false;
    TypeRows* held = gRange->RowsOf(alerts, type, bFromTypeStart);
    if (held == nullptr)
        return false;
    AlertsRec row(alerts);
    std::size_t i = 0;
    if (!bFromTypeStart) {
        // The walk starts at the day's first row and meets none when the day has none.
        for (; i < held->rows.size(); ++i) {
            // The record borrows the held row by a swap of buffers and gives it back before the
            // date is judged, so leaving the loop cannot lose a row.
            std::swap(row.GetBuffer(), held->rows[i]);
            const Date rowDate = row.GetDate(AlertsVol::kAlertDate);
            std::swap(row.GetBuffer(), held->rows[i]);
            // Walking for the 4th over rows of the 2nd, 2nd and 6th stops at the 6th: it is not
            // the day asked for, so the walk counts as answered with no row taken.
            if (!rowDate.IsNull() && rowDate >= day) {
                if (rowDate != day)
                    return true;
                break;
            }
        }
    }
    for (; i < held->rows.size(); ++i) {
        std::swap(row.GetBuffer(), held->rows[i]);
        const bool bGoOn = take(row);
        std::swap(row.GetBuffer(), held->rows[i]);
        if (!bGoOn)
            break;
    }
    return true;
}
