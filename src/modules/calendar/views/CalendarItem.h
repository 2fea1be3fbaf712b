#pragma once
// One row of a calendar item list: an untimed activity, a call back or a
// birthday (or, in a pop-up list, a timed activity). Texts have their
// control characters as blanks; the time text is the compact start time.
#include "modules/calendar/views/CalendarWnd.h"

#include <QHash>
#include <QString>

#include <cstdint>

class DayPlan;
class Record;

struct CalendarItem {
    std::uint32_t uid = 0;   // the AGENDA row's, or the ALERTS row's for kinds 1 and 2
    QString text;            // at most 250 characters
    QString timeText;        // at most 19 characters, or empty
    bool bHasNotes = false;
    std::int16_t reminder = 0;   // not 0: the item notifies
    bool bRecurring = false;
    bool bOverdue = false;       // call backs only
    CalendarItemKind kind = CalendarItemKind::Activity;

    // An AGENDA row (its Notes memo is looked at). timeTexts (when given)
    // keeps the time texts made so far in one read, by the start's seconds: a
    // month's thousand items start at a few dozen different times. The
    // [Intl] settings may change between reads, so a map serves one read only.
    static CalendarItem FromActivity(Record& activity, QHash<std::uint32_t, QString>* timeTexts = nullptr);
    // An ALERTS row: kind 1 for a birthday (Type 9), else 2.
    static CalendarItem FromReminder(Record& reminder, bool bOverdue);
    // The plan's current entry; an internal error without one.
    static CalendarItem FromEntry(const DayPlan& plan);
};

// The activity's Notes memo holds text.
bool HasNotes(Record& activity);

// Every character below 32 a blank, at most 250 characters.
QString CalendarItemText(const QString& text);
