#pragma once
// What the reminder scan and the owners' operations do to rows of the ALERTS
// table: the due rows read as a range of its due-moment order, a handled
// reminder retired, and a recurring series deleted whole.
#include "platform/dbengine/DbTypes.h"

#include <cstdint>
#include <vector>

class AlertsRec;
class AlertsVol;
class Date;
class Time;

// The present as the due test reads it: today, and the seconds of the day.
// A walk over the due rows takes it once (the clock's local time costs a
// look at the time zone) and again after anything that lets time pass.
struct DueMoment {
    std::int32_t dayNumber = 0;
    std::uint32_t seconds = 0;
};
DueMoment DueMomentNow();

// Notify Date after today: not due; today: due unless a Notify Time lies
// ahead (no time: due from the start of the day); before today: due.
bool IsReminderDue(const Date& notifyDate, const Time& notifyTime);
bool IsReminderDue(const Date& notifyDate, const Time& notifyTime, const DueMoment& now);
bool IsReminderDue(const AlertsRec& row);
bool IsReminderDue(const AlertsRec& row, const DueMoment& now);

// The row a table keeps from when it was empty: everything as a cleared
// buffer leaves it (due the moment it was made, no message, owner type 0
// without an owner). No dialog writes such a row, so it is no reminder.
bool IsPlaceholderRow(const AlertsRec& row);

// Today's rows without a time sort after today's timed rows, yet are due from
// the day's start. The walk that met a row of today still ahead (notDue) goes
// on from there: true when the table now stands on the first row at or after
// today's untimed rows; false (nothing moved) for a row of another day.
[[nodiscard]] bool SkipToUntimedRowsOfToday(AlertsVol& alerts, const AlertsRec& notDue, const DueMoment& now);

// The unique ids of the due rows, in due order. Walks the primary key from its
// start and stops at the first row that is not due (past today's untimed
// rows): every later one is due later.
std::vector<std::int32_t> CollectDueReminders(AlertsVol& alerts);

// Retires the current row once it was handled (the table in its primary-key
// order). A contact's call back or birthday stays for the calendar, silenced,
// and the table moves to the next row; any other row is deleted with its
// owner's bookkeeping, so its owner no longer names it. 0 when done.
[[nodiscard]] DbResult RetireReminder(AlertsVol& alerts);

// Deletes every row whose _Recurring Uid is the series uid, found by that
// field (the series' first row may be gone already); with bOnlyUpcoming only
// the rows whose event lies ahead (today without a time counts as ahead).
// The rows go as sets, each with its owner's bookkeeping; a row another user
// holds stops the deletion with the lock message, the rows before it gone.
// Shows the cancellable busy dialog; answers the number of rows deleted.
int DeleteRecurringReminders(std::int32_t seriesUid, bool bOnlyUpcoming);
