#include "modules/calendar/views/MonthPlan.h"

#include "modules/calendar/AgendaDays.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderTypes.h"
#include "platform/dbengine/DbRowQuery.h"

#include <algorithm>
#include <compare>
#include <utility>

namespace {

// A contact's call back or birthday as the calendar shows it: its type, owned
// by a contact whose table is named.
bool IsContactItem(AlertsRec& row, std::int16_t type)
{
    return row.GetType() == type && row.GetOwnerType() == kOwnerContact && row.GetOwnerUid() != 0 &&
           !row.GetString(AlertsVol::kFileName).isEmpty();
}

// The grid's call backs (from callBacksFrom, or every one due by the last
// day when it is empty; none unless bCallBacks) and birthdays (from the
// first day) up to the last day, in one statement, in the order of the
// (Type, Alert Date) index: call backs before birthdays, each by alert date,
// then as stored. The selection finds them by that index; the table stays
// on its own, since changing a table's index costs statements of its own,
// before and after.
std::vector<DbRecord> CallBacksAndBirthdays(AlertsVol& reminders, bool bCallBacks, std::optional<Date> callBacksFrom,
                                            const Date& first, const Date& last)
{
    const auto term = [](std::uint16_t field, DbMatch match, std::int64_t value, bool bOrBefore = false) {
        return DbQueryTerm{.field = field, .match = match, .value = value, .orBefore = bOrBefore};
    };
    DbRowQuery query;
    if (bCallBacks) {
        query.push_back(term(AlertsVol::kType, DbMatch::Equal, kReminderPhoneCall));
        query.push_back(term(AlertsVol::kAlertDate, DbMatch::LessEqual, last.GetDayNumber()));
        if (callBacksFrom)
            query.push_back(term(AlertsVol::kAlertDate, DbMatch::GreaterEqual, callBacksFrom->GetDayNumber()));
    }
    query.push_back(term(AlertsVol::kType, DbMatch::Equal, kReminderBirthday, bCallBacks));
    query.push_back(term(AlertsVol::kAlertDate, DbMatch::GreaterEqual, first.GetDayNumber()));
    query.push_back(term(AlertsVol::kAlertDate, DbMatch::LessEqual, last.GetDayNumber()));
    std::vector<DbRecord> rows;
    if (reminders.SelectRecords(query, rows) != kDbOk) {
        rows.clear();
        return rows;
    }
    struct Key {
        std::int16_t type;
        std::int32_t day;
        std::int64_t stored;
        std::size_t at;
        auto operator<=>(const Key&) const = default;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    AlertsRec row(reminders);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::swap(row.GetBuffer(), rows[i]);
        keys.push_back({row.GetType(), row.GetDate(AlertsVol::kAlertDate).GetDayNumber(), row.GetBuffer().SourceRow(), i});
        std::swap(row.GetBuffer(), rows[i]);
    }
    if (std::is_sorted(keys.begin(), keys.end()))
        return rows;
    std::sort(keys.begin(), keys.end());
    std::vector<DbRecord> sorted;
    sorted.reserve(rows.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(rows[key.at]));
    return sorted;
}

// The reminders' (Type, Alert Date) index, made when the table has none.
void EnsureTypeDateIndex(AlertsVol& reminders)
{
    constexpr std::uint16_t kTypeDate[] = {AlertsVol::kType, AlertsVol::kAlertDate};
    if (reminders.FindIndex(kTypeDate, 2) == 0)
        (void)reminders.AddIndex(kTypeDate, 2, kIndexSecondary);   // reported inside; the rows are found without it
}

} // namespace

void MonthPlan::Load(AgendaVol& agenda, AlertsVol* reminders, const Date& month, const Date& today)
{
    m_month = month;
    m_days = MonthGridDays(month);
    Reload(agenda, reminders, today);
}

void MonthPlan::Reload(AgendaVol& agenda, AlertsVol* reminders, const Date& today)
{
    for (auto& items : m_items)
        items.clear();
    if (reminders && reminders->IsOpen())
        LoadReminders(*reminders, today);

    int lastShown = kMonthGridCells - 1;
    while (lastShown > 0 && m_days[lastShown] == kNoDay)
        --lastShown;
    int cell = 0;
    QHash<std::uint32_t, QString> timeTexts;
    ForEachActivityOfDays(agenda, CellDate(0), CellDate(lastShown), [&](AgendaRec& row) {
        if (row.GetString(FID_AGENDA_DESCRIPTION).trimmed().isEmpty())
            return;
        const int found = CellOfDate(row.GetDate(FID_AGENDA_START_DATE), cell);
        if (found < 0)
            return;
        cell = found;
        CalendarItem item = CalendarItem::FromActivity(row, &timeTexts);
        std::vector<CalendarItem>& items = m_items[cell];
        if (item.timeText.isEmpty()) {
            // After the untimed items already there, before the timed ones.
            auto at = items.begin();
            while (at != items.end() && at->timeText.isEmpty())
                ++at;
            items.insert(at, std::move(item));
        } else {
            items.push_back(std::move(item));
        }
    });
}

void MonthPlan::LoadReminders(AlertsVol& reminders, const Date& today)
{
    EnsureTypeDateIndex(reminders);
    const Date first = CellDate(0);
    int lastShown = kMonthGridCells - 1;
    while (lastShown > 0 && m_days[lastShown] == kNoDay)
        --lastShown;
    const Date last = CellDate(lastShown);
    const int todayCell = CellOfDate(today);

    // Call backs: none for a grid wholly in the past; with today shown, every
    // call back due by the grid's end (the earlier ones gather on today).
    const bool bCallBacks = todayCell >= 0 || first > today;
    std::vector<DbRecord> rows = CallBacksAndBirthdays(
        reminders, bCallBacks, todayCell >= 0 ? std::nullopt : std::optional<Date>(first), first, last);
    AlertsRec row(reminders);
    int cell = 0;
    std::int16_t type = kReminderPhoneCall;
    for (DbRecord& buffer : rows) {
        std::swap(row.GetBuffer(), buffer);
        if (row.GetType() != type) {
            type = row.GetType();
            cell = 0;   // the birthdays start again from the grid's first day
        }
        // A Phone Call or Birthday reminder made by hand (no contact) is not
        // the calendar's: passed over, and the rows after it still shown.
        if (IsContactItem(row, type) && !row.GetString(AlertsVol::kMessage).trimmed().isEmpty()) {
            const Date alert = row.GetDate(AlertsVol::kAlertDate);
            if (type == kReminderPhoneCall && alert <= today) {
                if (todayCell >= 0)
                    m_items[todayCell].push_back(CalendarItem::FromReminder(row, alert < today));
            } else if (const int found = CellOfDate(alert, cell); found >= 0) {
                cell = found;
                m_items[cell].push_back(CalendarItem::FromReminder(row, false));
            }
        }
        std::swap(row.GetBuffer(), buffer);
    }
}

int MonthPlan::CellOfDate(const Date& date, int start) const
{
    for (int i = std::max(start, 0); i < kMonthGridCells; ++i) {
        if (m_days[i] == date.GetDayNumber())
            return i;
    }
    return -1;
}

int MonthPlan::ItemCount() const
{
    int n = 0;
    for (const auto& items : m_items)
        n += static_cast<int>(items.size());
    return n;
}
