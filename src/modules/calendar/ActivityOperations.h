#pragma once
// What every drop target of the calendar does with activities: rows of any
// table dropped on a day or a time slot become an activity linked to them,
// an activity dropped elsewhere moves there (or, when the caller says the
// copy key was held, is copied there), and the activity dialog opens at its
// reminder page. The callers read the keyboard and the drop; these
// operations work on the tables alone and open dialogs only through
// Seam<ActivityDialogs>.
//
// Moves keep an activity's length: a timed activity keeps its start-to-end
// span, an untimed one dropped on a slot lasts the default length. An
// activity of one day stays within its day (a span carried past midnight
// ends at 24:00); one stored over several days keeps its days.
#include "modules/calendar/DroppedRows.h"
#include "util/Date.h"
#include "util/Seam.h"
#include "util/Time.h"

#include <cstdint>
#include <vector>

class AgendaRec;
class AgendaVol;
class AlertsVol;
class QWidget;
class Record;
class Volume;

// The activity dialog as the operations run it. The default is the program's
// Activity dialog; tests answer in its place.
class ActivityDialogs {
public:
    struct Outcome {
        bool bSaved = false;             // activities were written
        bool bReminderChanged = false;   // a reminder row was made, changed or deleted
        bool bOK = false;                // closed with OK (not Cancel)
    };
    virtual ~ActivityDialogs() = default;
    // A new activity prefilled from the record, linked to the link's record, at the first page.
    virtual Outcome AddLinkedActivity(Volume& agenda, const Record& prefilled, const LinkInfo& link) = 0;
    // The table's current activity at the reminder page.
    virtual Outcome EditAtReminderPage(Volume& agenda) = 0;
};

template <>
ActivityDialogs& Seam<ActivityDialogs>::Default();

class ActivityOperations {
public:
    // The rows of the last drop or run that could not be described, linked
    // or given their dialog (their uids); reported to the user once.
    const std::vector<std::int32_t>& FailedRows() const { return m_failed; }

    // Rows dropped on a day (time null: no time of day) of the agenda: one
    // activity per row (bOnePerRecord, each through the dialog), an activity
    // moved or copied (bCopy), or one new activity for all the rows. True
    // when something was created or moved. No reminders table: false.
    bool DropRecordsOnCalendar(AgendaVol& agenda, const RecordRows& rows, const Date& date, const Time& time,
                               bool bOnePerRecord, bool bCopy, const DroppedRowDescriber& describe = DescribeDroppedRow);
    // One activity described by all the rows (", " between), linked to each.
    bool NewActivityFromRecords(AlertsVol& alerts, AgendaVol& agenda, const RecordRows& rows,
                                const DroppedRowDescriber& describe, const Date& date, const Time& time);
    // The activity dialog once per row, prefilled from it; a dialog left
    // without saving ends the run.
    bool NewActivityPerRecord(AlertsVol& alerts, AgendaVol& agenda, const RecordRows& rows,
                              const DroppedRowDescriber& describe, const Date& date, const Time& time);
    // The volume's current item moved to the day: a reminder row (a call back
    // or birthday: bReminder, the volume is the reminders table) or an activity.
    bool MoveCalendarItemToDate(Volume& volume, bool bReminder, const Date& date);
    // MoveOrCopyActivity through the program's reminders table.
    static bool MoveActivityToDate(AgendaRec& activity, const Date& date, const Time& time, bool bBroadcast,
                                   bool bCopy = false);
    // The activity (positioned on its record) to the new moment, written over
    // itself or inserted as a copy; with bBroadcast its reminder follows and
    // the windows are told. A copy never keeps the source's reminder row or
    // series. False when nothing was done (the same moment) or a write failed.
    static bool MoveOrCopyActivity(AlertsVol& alerts, AgendaRec& activity, const Date& date, const Time& time,
                                   bool bBroadcast, bool bCopy);
    // The activity (positioned on its record) into another calendar's table,
    // copied or moved (bMove), with its links (TransferActivityToTable).
    static bool CopyActivityToCalendar(AgendaRec& activity, const QString& targetTable, bool bMove);
    // The activities of the uids at their reminder page; with bQuick one
    // without a reminder gets the default reminder instead.
    bool EditSelectedActivityReminders(Volume& agenda, const std::vector<std::int32_t>& uids, bool bQuick);
    // The activity's dialog at its reminder page (the activity's table on it).
    static bool EditActivityAtReminderPage(AgendaRec& activity);

    // The new start and end of an activity moved to the date and time, in the
    // buffer; false for the moment it has already (a timed activity).
    static bool ShiftActivity(Record& activity, const Date& date, const Time& time);

private:
    void ReportFailedRows(const RecordRows& rows) const;

    std::vector<std::int32_t> m_failed;
};
