#pragma once
// The reminder row an activity owns: made, changed, given the [Reminders]
// defaults, re-timed after the activity moved or was copied. The row names
// the activity as its owner (_Object Uid, _File Name, _View 3) and carries
// its description as the message; the activity's Reminder holds the row's
// uid, and a link joins activity (hook) and row (chain).
#include <QString>

#include <cstdint>

class AgendaRec;
class LinkInfo;
class Record;
class AlertsRec;
class AlertsVol;
class Date;
class Time;

// SetReminderTimes, after a check that the due moment lies within the
// calendar (the years 1 to 9998; the year 9999 is no date): a lead that puts
// it outside is refused with a message, and nothing is asked.
bool SetReminderTimesInRange(AlertsRec& row, int leadUnit, std::int16_t leadTime, const Date& eventDate,
                             const Time& eventTime);
// The same check alone; false after the message.
bool IsReminderMomentInRange(const Date& eventDate, const Time& eventTime, int leadUnit, std::int16_t leadTime);

// Makes or updates the activity's row (the activity positioned on its saved
// record). An activity without a time is reminded at defaultTime. False when
// the moment was refused or a write failed; then nothing new is stored.
bool SetActivityReminder(AlertsVol& alerts, AgendaRec& activity, std::int16_t leadTime, std::int16_t leadUnit,
                         bool bShowPopup, const QString& sound, bool bNotify, const Time& defaultTime,
                         std::int16_t action, const QString& actionInfo);
// The TODOS fields a to-do's reminder reads and writes.
inline constexpr std::uint16_t kTodoDueDateField = 1;
inline constexpr std::uint16_t kTodoDescriptionField = 2;
inline constexpr std::uint16_t kTodoReminderField = 17;

// The same for a to-do (a TODOS record positioned on its saved record, and
// its link descriptor): the event is its Due Date, or defaultDate when it has
// none, always at the time given; its Reminder is field 17.
bool SetTodoReminder(AlertsVol& alerts, Record& todo, const LinkInfo& todoLink, std::int16_t leadTime,
                     std::int16_t leadUnit, bool bShowPopup, const QString& sound, bool bNotify, const Date& defaultDate,
                     const Time& time, std::int16_t action, const QString& actionInfo);
// SetActivityReminder with the [Reminders] defaults, the present time of day as
// the default time and no action.
bool CreateDefaultActivityReminder(AlertsVol& alerts, AgendaRec& activity, bool bNotify);
// The same on a short-lived reminders table; false when it does not open.
bool AddDefaultActivityReminder(AgendaRec& activity, bool bNotify);
// After the activity's start moved (or, bAsNewRow, a copy of it was
// inserted): its row takes the new moment (the copy gets a row of its own).
// A declined passed moment leaves the activity without a reminder (the
// source's row stays for a copy). False when there was nothing to do, the
// moment was declined or a write failed.
bool RetimeActivityReminder(AlertsVol& alerts, AgendaRec& activity, bool bNotify, bool bAsNewRow);
// The link activity (hook) to row (chain); false when it could not be made.
bool LinkActivityReminder(AgendaRec& activity, AlertsRec& row);

// The fields of a new owned row: type 1 "Misc Alert", the message, the owner.
bool FillOwnedRow(AlertsRec& row, const QString& message, std::int32_t ownerUid, const QString& ownerFile,
                  std::int16_t ownerType);
