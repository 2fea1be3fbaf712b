#pragma once
// A recurring activity is a series of full rows: the first keeps the user's
// date, every further occurrence is a copy of it on its own day with its own
// uid and the first row's uid in _Recurring Uid (and, when the first has a
// reminder, a reminder row of its own, linked to it). A series is written
// whole or not at all: the occurrences, their reminder rows and their links
// go into one transaction of each table, and any failure, refusal or Cancel
// rolls all of them back. The passed-reminder question is asked once for a
// series.
#include <cstdint>

class AgendaRec;
class AlertsVol;
class LinkInfo;
class Volume;

// The first activity is saved with its series fields (Recurring, _Day Of
// Week, _Duration and its own uid as _Recurring Uid); makes the occurrences
// after it up to the span's end. A duplicate of a stored activity is passed
// over. hook: the record new occurrences are linked to (none: the one the
// first activity hangs from). alerts may be none only for an activity
// without a reminder. False (nothing made) on any failure. The first
// activity stays the table's current record.
bool GenerateRecurringActivities(int code, int span, int weekday, AgendaRec& first, AlertsVol* alerts,
                                 const LinkInfo* hook);

// The activity dialog's save of a recurring activity: writes the series
// fields into the saved first activity and makes its occurrences, all in one
// transaction; on failure the first activity is read back as it was before
// (one time). A first activity already in a series is left as it is: a
// series is made once.
bool SaveActivitySeries(AgendaRec& first, int code, int span, int weekday, AlertsVol* alerts, const LinkInfo* hook);

// Deletes the activities of the series in the table (with their reminders
// and links): all of them, or only those still ahead (today without a time
// counts as ahead). Warns when the series is not found. A member another
// user holds stops it there (with the engine's message); those before it stay
// deleted. The number deleted: 0 when the deletion could not be committed.
int DeleteRecurringActivities(Volume& table, std::int32_t seriesUid, bool bOnlyUpcoming);
