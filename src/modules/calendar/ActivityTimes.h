#pragma once
// The times of a new activity and of a length added to a start: an activity
// never crosses midnight, so a length that reaches or passes it ends at
// 24:00, the end of the activity's own day.
#include "util/Date.h"
#include "util/Time.h"

// The present time of day plus one hour, wrapped past midnight (the day
// carried is dropped).
Time TimeOneHourFromNow();
// Today's date.
Date GetToday();

struct ActivityMoment {
    Date date;
    Time start;
    Time end;
};
// A new activity one hour from now, on the day that hour falls on, lasting
// the minutes given, ended at 24:00 when the length reaches midnight.
ActivityMoment NewActivityMoment(int lengthMinutes);

// The end of an activity that starts at start and lasts the minutes given:
// 24:00 exactly at midnight; false past it (the end would be on another day).
bool ActivityEnd(const Time& start, int minutes, Time& end);
// The same, ended at 24:00 when the length passes midnight.
Time ActivityEndWithinDay(const Time& start, int minutes);
