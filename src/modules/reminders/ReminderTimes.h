#pragma once
// When a reminder is due: its lead time before the event. An event without a
// time keeps the time the row held and, with a lead in minutes or hours, is
// due on its own day. Leads in minutes and hours, and snoozes, are elapsed
// time in the local zone: across a daylight-saving change the clock reads
// what it will read that many minutes before (or after); the table holds the
// wall-clock result.
#include "util/Date.h"
#include "util/Time.h"

#include <QDateTime>

#include <cstdint>

enum LeadUnit : std::int16_t {
    kLeadMinutes = 0,
    kLeadHours = 1,
    kLeadDays = 2,
    kLeadWeeks = 3,
    kLeadMonths = 4,
};

struct ReminderMoment {
    Date notifyDate;
    Time notifyTime;
    std::int16_t leadUnit;   // as stored: minutes and hours become days for an event without a time
    std::int16_t leadTime;
};

// The due moment of an event at eventDate and eventTime (null: no time);
// heldNotifyTime is the row's Notify Time, standing in for a missing event time.
ReminderMoment ComputeReminderTimes(const Date& eventDate, const Time& eventTime, int leadUnit,
                                    std::int16_t leadTime, const Time& heldNotifyTime);

// The local date and time the minutes after the moment (a snooze).
ReminderMoment SnoozedMoment(const QDateTime& now, int minutes);

// Whether the moment lies after the present; a null time is after every time of its day.
bool IsNotifyMomentAhead(const Date& notifyDate, const Time& notifyTime);
