#pragma once
// Giving a reminder row its due moment, and making the further rows of a
// recurring reminder from its first one.
#include <cstdint>

class AlertsRec;
class Date;
class LinkInfo;
class Time;

// Sets the event (Alert Date and Time), the lead and the due moment (Notify
// Date and Time) in the row's buffer. When the due moment has passed and the
// row is no birthday and the warning is not switched off, asks whether to
// keep it: false when the answer is No (or the buffer refused a value); the
// buffer holds the new values either way and the caller writes or drops it.
[[nodiscard]] bool SetReminderTimes(AlertsRec& row, int leadUnit, std::int16_t leadTime, const Date& eventDate,
                      const Time& eventTime);

// The row has just been saved as the first of a series (its Recurring code,
// weekday and span in _Day Of Week, its own uid as _Recurring Uid); inserts
// one row for every later occurrence before the series' end, each with the
// duplicate test, and links it to the hook (the given one, else the record the
// first row hangs from). The row's buffer serves every occurrence in turn.
// false when the user declined a passed moment, cancelled, or a write failed;
// the rows made so far stay.
[[nodiscard]] bool GenerateRecurringReminders(AlertsRec& first, const LinkInfo* hook = nullptr);
