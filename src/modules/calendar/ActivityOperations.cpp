/*
 * Moves, copies and creates activities for records dropped on a calendar, and runs the reminder
 * edits of existing activities. A drop is sorted by DropRecordsOnCalendar into one dialog per
 * record, one new activity linked to all the records, or a move or copy of a calendar's own
 * activity. Times are first changed in the record's buffer and only then written, and the change
 * notices follow the writing. The dialogs are reached through a seam. Rows that could not be used
 * gather in m_failed, which each run over several rows starts by clearing.
 */
#include "modules/calendar/ActivityOperations.h"

#include "browser/links/LinkOps.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/calendar/ActivityTransfer.h"
#include "modules/calendar/AddAgendaDlg.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/reminders/ReminderOwners.h"
#include "util/MessageBox.h"

#include <QStringList>

namespace {

class AgendaDialogs final : public ActivityDialogs {
public:
    Outcome AddLinkedActivity(Volume& agenda, const Record& prefilled, const LinkInfo& link) override
    {
        AddAgendaDlg dlg(agenda, true, &link, false, &prefilled);
        // Execute is called on its own line because a braced list is evaluated from left to right:
        // placed last in the list below, it would run after the two flags had been read.
        const bool bOK = dlg.Execute();
        return {dlg.IsChanged(), dlg.IsReminderChanged(), bOK};
    }
    Outcome EditAtReminderPage(Volume& agenda) override
    {
        AddAgendaDlg dlg(agenda, false, nullptr, true);
        const bool bOK = dlg.Execute();
        return {dlg.IsChanged(), dlg.IsReminderChanged(), bOK};
    }
};

constexpr std::int32_t kSecondsPerDay = 86400;

// The results are all there before the loop starts, so every setter in a caller's list has run
// even when an earlier one failed. A false answer can therefore leave the record's buffer partly
// changed.
bool Ok(std::initializer_list<DbResult> results)
{
    for (DbResult r : results)
        if (r != kDbOk)
            return false;
    return true;
}

// The end of a new activity of the default length from the slot, within its day.
bool SetNewActivityMoment(Record& rec, const Date& date, const Time& time)
{
    Time end = time;
    // A null time is kept as the end too, which makes an activity without a time of day.
    if (!time.IsNull())
        end = ActivityEndWithinDay(time, GetDefaultActivityLength());
    return Ok({rec.SetDate(FID_AGENDA_START_DATE, date), rec.SetTime(FID_AGENDA_START_TIME, time),
               rec.SetDate(FID_AGENDA_END_DATE, date), rec.SetTime(FID_AGENDA_END_TIME, end)});
}

// An activity of one day: the days and the seconds from its start to its end.
struct Span {
    std::int32_t days = 0;
    std::int32_t seconds = 0;
};

Span SpanOf(const Record& activity)
{
    const Time start = activity.GetTime(FID_AGENDA_START_TIME);
    // Without a start there is nothing to measure, so the default length counts; it is in minutes,
    // the span in seconds.
    if (start.IsNull())
        return {0, GetDefaultActivityLength() * 60};
    const Date startDate = activity.GetDate(FID_AGENDA_START_DATE);
    const Date endDate = activity.IsBlank(FID_AGENDA_END_DATE) ? startDate : activity.GetDate(FID_AGENDA_END_DATE);
    Span span;
    span.days = std::abs(endDate.DiffDays(startDate));
    Time endTime = activity.GetTime(FID_AGENDA_END_TIME);
    if (endTime.IsNull())
        endTime = start;
    // An end of 00:00 on a later day is midnight at the end of the day before.
    const std::int32_t end = endTime.GetSeconds() == 0 ? kSecondsPerDay : static_cast<std::int32_t>(endTime.GetSeconds());
    const std::int32_t begin = static_cast<std::int32_t>(start.GetSeconds());
    if (end >= begin) {
        span.seconds = end - begin;
    } else {
        // It runs past midnight: one of the days is the night.
        if (span.days > 0)
            --span.days;
        // From 22:00 to 02:00 two dates later, days goes from 2 to 1 and the seconds are 7200 +
        // 86400 - 79200 = 14400, the four hours of the last night.
        span.seconds = end + kSecondsPerDay - begin;
    }
    return span;
}

QString Describe(const std::vector<QString>& texts)
{
    QStringList parts;
    for (const QString& t : texts)
        parts << t;
    // The cut is made after joining, so a long list loses its tail and the last text may end in
    // the middle.
    return parts.join(QStringLiteral(", ")).left(kAgendaDescriptionLength);
}

// The program's reminders table, asked once per drop.
AlertsVol* SharedAlerts()
{
    // A table that is not open counts as none, so callers need only test for null.
    AlertsVol* alerts = GetAlertsVol();
    return alerts && alerts->IsOpen() ? alerts : nullptr;
}

}  // namespace

template <>
ActivityDialogs& Seam<ActivityDialogs>::Default()
{
    static AgendaDialogs dialogs;
    return dialogs;
}

// Changes only the record's buffer and leaves the writing to the caller. False means either that
// the activity already starts at this moment or that a field could not be set.
bool ActivityOperations::ShiftActivity(Record& activity, const Date& date, const Time& time)
{
    const Time start = activity.GetTime(FID_AGENDA_START_TIME);
    // An activity without a start time is never taken as unchanged, so dropping it on a time of
    // its own day still gives it that time.
    if (!start.IsNull() && activity.GetDate(FID_AGENDA_START_DATE) == date && start == time)
        return false;
    // Measured before the setters below overwrite the start and end it is taken from.
    const Span span = SpanOf(activity);
    Date endDate = date;
    Time endTime = time;
    // Without a time the activity ends on the new date with no end time, however many days it
    // spanned before.
    if (!time.IsNull()) {
        if (span.days == 0) {
            // The length is passed in minutes; odd seconds are dropped by the division.
            endTime = ActivityEndWithinDay(time, span.seconds / 60);
        } else {
            endDate = date + span.days;
            // AddSeconds moves endTime itself, and the days it carries go to the date. With a span
            // of 1 day and 14400 seconds, a drop at 22:00 on the 10th first gives the 11th, then
            // 02:00 with one day carried: the 12th.
            endDate += endTime.AddSeconds(static_cast<std::uint32_t>(span.seconds));
        }
    }
    return Ok({activity.SetDate(FID_AGENDA_START_DATE, date), activity.SetTime(FID_AGENDA_START_TIME, time),
               activity.SetDate(FID_AGENDA_END_DATE, endDate), activity.SetTime(FID_AGENDA_END_TIME, endTime)});
}

bool ActivityOperations::MoveOrCopyActivity(AlertsVol& alerts, AgendaRec& activity, const Date& date,
                                            const Time& time, bool bBroadcast, bool bCopy)
{
    // Nothing has been written yet, so a drop on the activity's own moment ends here without a
    // save, and without a copy.
    if (!ShiftActivity(activity, date, time))
        return false;
    if (!bCopy) {
        if (activity.Modify() != kDbOk)
            return false;
        if (bBroadcast) {
            if (activity.GetLong(FID_AGENDA_REMINDER) != 0)
                (void)RetimeActivityReminder(alerts, activity, true, false);   // a declined moment leaves it without
            NotifyAgendaChanged(nullptr);
        }
        return true;
    }
    // These must be taken before Insert: from then on the record stands for the copy, and its link
    // info and unique id are the copy's.
    const LinkInfo source = activity.GetLinkInfo();
    const std::int32_t sourceReminder = activity.GetLong(FID_AGENDA_REMINDER);
    const std::int32_t sourceSeries = activity.GetLong(FID_AGENDA_RECURRING_UID);
    if (activity.Insert(true) != 0)
        return false;
    // The copy is a series of its own, so that deleting the source's series leaves it.
    if (sourceSeries != 0
        && (activity.SetLong(FID_AGENDA_RECURRING_UID, activity.GetUid()) != kDbOk || activity.Modify() != kDbOk))
        return false;
    LinkInfo hook;
    // The copy is linked to the same record as its source. A source without such a link is no
    // failure; the copy just gets none.
    if (FindHookOfChain(hook, source) && hook.uid != 0 && CreateLink(hook, activity.GetLinkInfo(), true) != 0)
        return false;
    // The copy gets a reminder row of its own; whatever stops that, it never
    // names the source's row (which a deletion of the copy would take along).
    if (sourceReminder != 0) {
        (void)RetimeActivityReminder(alerts, activity, bBroadcast, true);
        // An id still equal to the source's shows that the copy got no row of its own, so the
        // field is cleared. Any other value is the retiming's result and stays.
        if (activity.GetLong(FID_AGENDA_REMINDER) == sourceReminder
            && (activity.SetLong(FID_AGENDA_REMINDER, 0) != kDbOk || activity.Modify() != kDbOk))
            return false;
    }
    if (bBroadcast)
        NotifyAgendaChanged(nullptr);
    return true;
}

bool ActivityOperations::MoveActivityToDate(AgendaRec& activity, const Date& date, const Time& time, bool bBroadcast,
                                            bool bCopy)
{
    AlertsVol* alerts = SharedAlerts();
    // Without an open reminders table nothing is moved, even for an activity that has no reminder.
    return alerts && MoveOrCopyActivity(*alerts, activity, date, time, bBroadcast, bCopy);
}

bool ActivityOperations::CopyActivityToCalendar(AgendaRec& activity, const QString& targetTable, bool bMove)
{
    // Every result other than kDone is answered as false; the caller does not learn which it was.
    return TransferActivityToTable(activity, targetTable, bMove, false) == TransferResult::kDone;
}

bool ActivityOperations::DropRecordsOnCalendar(AgendaVol& agenda, const RecordRows& rows, const Date& date,
                                               const Time& time, bool bOnePerRecord, bool bCopy,
                                               const DroppedRowDescriber& describe)
{
    m_failed.clear();
    AlertsVol* alerts = SharedAlerts();
    if (!alerts || rows.uids.empty())
        return false;
    // Tested before the view type, so activities dropped in this mode also go through the dialog,
    // one by one.
    if (bOnePerRecord)
        return NewActivityPerRecord(*alerts, agenda, rows, describe, date, time);
    if (rows.viewType != static_cast<int>(AgendaVol::kViewType))
        return NewActivityFromRecords(*alerts, agenda, rows, describe, date, time);
    // Only the active row is moved or copied, even when several were dragged.
    const std::int32_t uid = ActiveUidOf(rows);
    // An empty path is taken to mean this same calendar, where the row can be changed in place
    // without a transfer.
    if (rows.tablePath.isEmpty() || IsSameTableFile(rows.tablePath, agenda.GetName())) {
        AgendaRec activity(agenda);
        if (agenda.FindUid(uid) != 0 || activity.Read() != kDbOk)
            return false;
        return MoveOrCopyActivity(*alerts, activity, date, time, true, bCopy);
    }
    // An activity of another calendar comes over to this one at the new moment.
    AgendaVol sourceTable(rows.tablePath);
    if (!sourceTable.Open())
        return false;
    // The result is kept rather than returned at once, so that the source table is closed whether
    // or not the row was found.
    bool bDone = false;
    AgendaRec activity(sourceTable);
    if (sourceTable.FindUid(uid) == 0 && activity.Read() == kDbOk) {
        (void)ShiftActivity(activity, date, time);   // the buffer only: the copy takes the new moment
        bDone = TransferActivityToTable(activity, agenda.GetName(), !bCopy, true) == TransferResult::kDone;
    }
    (void)sourceTable.Close();   // a short-lived cursor; a failure is reported inside
    return bDone;
}

bool ActivityOperations::NewActivityFromRecords(AlertsVol& alerts, AgendaVol& agenda, const RecordRows& rows,
                                                const DroppedRowDescriber& describe, const Date& date,
                                                const Time& time)
{
    m_failed.clear();
    std::vector<LinkInfo> hooks;
    std::vector<QString> texts;
    // hooks and texts grow together, so a row that cannot be described is neither named in the
    // description nor linked.
    for (std::int32_t uid : rows.uids) {
        LinkInfo info;
        if (describe(rows, uid, info)) {
            hooks.push_back(info);
            texts.push_back(info.description);
        } else {
            m_failed.push_back(uid);
        }
    }
    // With no usable row there is nothing to link to, so no activity is made and the user is told
    // why.
    if (hooks.empty()) {
        ReportFailedRows(rows);
        return false;
    }
    AgendaRec activity(agenda);
    activity.Clear();
    if (!SetNewActivityMoment(activity, date, time)
        || !Ok({activity.SetShort(FID_AGENDA_VIEW, static_cast<std::int16_t>(rows.viewType)),
                activity.SetString(FID_AGENDA_DESCRIPTION, Describe(texts))}))
        return false;
    if (activity.Insert(true) != 0)
        return false;
    // Taken after Insert, because the links must name the stored activity.
    const LinkInfo chain = activity.GetLinkInfo();
    for (const LinkInfo& hook : hooks)
        if (CreateLink(hook, chain, true) != 0)
            m_failed.push_back(hook.uid);
    // The notice goes out only when the setting is on and a reminder was really made.
    if (GetCalendarInt(kCalReminderForNewEvents) != 0 && CreateDefaultActivityReminder(alerts, activity, false))
        NotifyAlertsChanged();
    // The activity stands: the windows show it even when a link is missing.
    NotifyAgendaChanged(nullptr);
    ReportFailedRows(rows);
    return true;
}

bool ActivityOperations::NewActivityPerRecord(AlertsVol&, AgendaVol& agenda, const RecordRows& rows,
                                              const DroppedRowDescriber& describe, const Date& date,
                                              const Time& time)
{
    m_failed.clear();
    if (rows.uids.empty())
        return false;
    bool bReminderChanged = false;
    bool bSaved = false;
    for (std::int32_t uid : rows.uids) {
        LinkInfo link;
        if (!describe(rows, uid, link)) {
            m_failed.push_back(uid);
            continue;
        }
        // Only a buffer that seeds the dialog; it is not inserted here.
        AgendaRec prefilled(agenda);
        prefilled.Clear();
        if (!SetNewActivityMoment(prefilled, date, time)
            || !Ok({prefilled.SetShort(FID_AGENDA_VIEW, static_cast<std::int16_t>(rows.viewType)),
                    prefilled.SetString(FID_AGENDA_DESCRIPTION, link.description.left(kAgendaDescriptionLength))})) {
            m_failed.push_back(uid);
            continue;
        }
        const ActivityDialogs::Outcome outcome = Seam<ActivityDialogs>::Get().AddLinkedActivity(agenda, prefilled, link);
        // Gathered before the test for a save, so a reminder changed in a dialog that saved
        // nothing else is still announced.
        bReminderChanged = bReminderChanged || outcome.bReminderChanged;
        // Leaving a dialog without saving ends the whole run: the remaining records are not
        // offered, and they do not count as failed.
        if (!outcome.bSaved)
            break;
        bSaved = true;
    }
    // The windows are told once after the loop rather than after each record.
    if (bReminderChanged)
        NotifyAlertsChanged();
    if (bSaved)
        NotifyAgendaChanged(nullptr);
    ReportFailedRows(rows);
    // True says that the drop was dealt with; it is also the answer when the user saved nothing.
    return true;
}

bool ActivityOperations::MoveCalendarItemToDate(Volume& volume, bool bReminder, const Date& date)
{
    if (!bReminder) {
        AgendaRec activity(volume);
        if (activity.Read() != kDbOk)
            return false;
        // An activity keeps its time of day and changes only its date, unlike a reminder row,
        // which loses its time below.
        return MoveActivityToDate(activity, date, activity.GetTime(FID_AGENDA_START_TIME), true);
    }
    auto* alerts = dynamic_cast<AlertsVol*>(&volume);
    if (!alerts)
        return false;
    AlertsRec row(*alerts);
    if (row.Read() != kDbOk)
        return false;
    Time noTime;
    noTime.SetNull();
    if (!Ok({row.SetDate(AlertsVol::kAlertDate, date), row.SetTime(AlertsVol::kAlertTime, noTime)}))
        return false;
    // The row's own lead is kept and its times are worked out again for the new date. This comes
    // before Modify, so that date and times are written together, and before the owner is updated
    // from the row.
    if (!SetReminderTimesInRange(row, row.GetShort(AlertsVol::kLeadUnit), row.GetShort(AlertsVol::kLeadTime), date,
                                 noTime))
        return false;
    if (row.Modify() != kDbOk)
        return false;
    (void)UpdateOwnerOfReminder(row, false, true);   // the owner's failure is shown by the table layer
    NotifyAgendaChanged(nullptr);
    // Every owner's view: the contacts show their call backs and birthdays.
    Seam<ReminderChangeNotice>::Get().RemindersChanged(true);
    return true;
}

bool ActivityOperations::EditSelectedActivityReminders(Volume& agenda, const std::vector<std::int32_t>& uids,
                                                       bool bQuick)
{
    m_failed.clear();
    if (uids.empty())
        return false;
    // May be null: only the quick way below needs the table, so the dialog still works without it.
    AlertsVol* alerts = SharedAlerts();
    bool bChanged = false;
    for (std::int32_t uid : uids) {
        AgendaRec activity(agenda);
        // FindUid also places the table on the row, which the dialog relies on: it is given the
        // table and not the record.
        if (agenda.FindUid(uid) != 0 || activity.Read() != kDbOk) {
            m_failed.push_back(uid);
            continue;
        }
        // The quick way adds a default reminder without asking. An activity that already has a
        // reminder opens the dialog even then, so its settings are not replaced unseen.
        if (!bQuick || activity.GetLong(FID_AGENDA_REMINDER) != 0) {
            const ActivityDialogs::Outcome outcome = Seam<ActivityDialogs>::Get().EditAtReminderPage(agenda);
            // Noted before the test of bOK, so that changes made in a dialog that was then
            // cancelled are still announced.
            bChanged = bChanged || outcome.bSaved || outcome.bReminderChanged;
            if (!outcome.bOK)
                break;
        } else {
            // A failure stops the run, but reminders already made for earlier rows are still
            // announced below.
            if (!alerts || !CreateDefaultActivityReminder(*alerts, activity, false))
                break;
            bChanged = true;
        }
    }
    if (bChanged) {
        NotifyAlertsChanged();
        NotifyAgendaChanged(nullptr);
    }
    return true;
}

bool ActivityOperations::EditActivityAtReminderPage(AgendaRec& activity)
{
    Volume* agenda = activity.GetVolume();
    if (!agenda)
        return false;
    // The record only supplies its table here; the dialog works on the row that table stands on.
    const ActivityDialogs::Outcome outcome = Seam<ActivityDialogs>::Get().EditAtReminderPage(*agenda);
    if (!outcome.bSaved && !outcome.bReminderChanged)
        return false;
    NotifyAlertsChanged();
    NotifyAgendaChanged(nullptr);
    return true;
}

void ActivityOperations::ReportFailedRows(const RecordRows& rows) const
{
    if (m_failed.empty())
        return;
    // With ids 7 and 12 failing out of five rows, the message reads "2 of the 5 records dropped
    // could not be used (record ids 7, 12)." The casts match the sizes to %d, which expects an
    // int.
    QStringList names;
    for (std::int32_t uid : m_failed)
        names << QString::number(uid);
    (void)ErrorBox("%d of the %d records dropped could not be used (record ids %s).",
                   static_cast<int>(m_failed.size()), static_cast<int>(rows.uids.size()),
                   names.join(QStringLiteral(", ")).toUtf8().constData());
}
