/*
 * Gives activities and to-dos their reminder rows and keeps an activity's row in step after a move
 * or a copy. Both kinds of owner are reduced to one small description, so a single routine makes
 * or updates the row for either. The event's date, time and lead pass a range check first, then
 * fill the row's buffer, and only then is the row written. A new row is inserted before its owner
 * is modified and linked, because both steps use the row's uid. The caller's reminders table
 * serves as the cursor: FindUid positions it for the read, change or deletion that follows.
 */
#include "modules/calendar/ActivityReminders.h"

#include "browser/links/LinkInfo.h"
#include "browser/links/LinkOps.h"
#include "db/Volume.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderActionSeal.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/reminders/ReminderSchedule.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/AppIdentity.h"
#include "util/Clock.h"
#include "util/Date.h"
#include "util/MessageBox.h"
#include "util/Time.h"

namespace {

const char* const kOutOfCalendarText =
    "The reminder would be due before the year 1 or after the year 9998.  Choose a shorter lead time.";

// The type indexes the caption table unchecked, so it must be one of the table's reminder types.
// The length is passed along because a string_view need not end in a null character.
QString TypeCaption(int type)
{
    const std::string_view caption = kReminderTypeCaptions[static_cast<std::size_t>(type)];
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

// Whole seconds since midnight, the fraction dropped: 09:30:15.700 is 34215700 ms and gives 34215.
Time PresentTimeOfDay() { return Time(static_cast<std::uint32_t>(ClockTimeOfDay().msecsSinceStartOfDay() / 1000)); }

// The braced list is evaluated in full, left to right, before the call. Every setter in it
// therefore runs even when an earlier one failed; only the verdict is combined here.
bool Ok(std::initializer_list<DbResult> results)
{
    for (const DbResult r : results) {
        if (r != kDbOk)
            return false;
    }
    return true;
}

}  // namespace

// A trial run of the due moment that touches no row, so a refusal leaves the caller's buffer as it
// was.
bool IsReminderMomentInRange(const Date& eventDate, const Time& eventTime, int leadUnit, std::int16_t leadTime)
{
    // Date arithmetic past the calendar's ends clamps to the no-date value, so
    // the moment is judged before anything is stored: the row would otherwise
    // hold a due date that never comes.
    const Time held = eventTime.IsNull() ? Time(0u) : eventTime;
    const ReminderMoment due = ComputeReminderTimes(eventDate, eventTime, leadUnit, leadTime, held);
    // A lead in months clamps silently: the step must keep its direction.
    const bool bWrongWay = (leadTime > 0 && due.notifyDate > eventDate) || (leadTime < 0 && due.notifyDate < eventDate);
    // An event without a date is refused here as well, with the same message. A lead of zero has
    // no direction, so only the date tests apply to it.
    if (eventDate.IsNull() || due.notifyDate.IsNull() || due.notifyDate.GetYear() < 1 || bWrongWay) {
        (void)ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppIdentity::Title(), QString::fromLatin1(kOutOfCalendarText));
        return false;
    }
    return true;
}

bool SetReminderTimesInRange(AlertsRec& row, int leadUnit, std::int16_t leadTime, const Date& eventDate,
                             const Time& eventTime)
{
    if (!IsReminderMomentInRange(eventDate, eventTime, leadUnit, leadTime))
        return false;
    return SetReminderTimes(row, leadUnit, leadTime, eventDate, eventTime);
}

// Fills the buffer only; the caller inserts the row. The uid, file name and type together identify
// the owner, so the owner must have its uid by now.
bool FillOwnedRow(AlertsRec& row, const QString& message, std::int32_t ownerUid, const QString& ownerFile,
                  std::int16_t ownerType)
{
    return Ok({row.SetShort(AlertsVol::kType, kReminderMiscAlert),
               row.SetString(AlertsVol::kTypeName, TypeCaption(kReminderMiscAlert)),
               row.SetString(AlertsVol::kMessage, message), row.SetLong(AlertsVol::kObjectUid, ownerUid),
               row.SetFileName(ownerFile), row.SetShort(AlertsVol::kView, ownerType)});
}

// Needs a row that is already inserted, since its link descriptor has to name a stored record.
// CreateLink answers 0 for success.
bool LinkActivityReminder(AgendaRec& activity, AlertsRec& row)
{
    return CreateLink(activity.GetLinkInfo(), row.GetLinkInfo(), true) == 0;
}

namespace {

// What tells one owner kind from the other: its fields, its owner type and its link.
struct OwnerOfReminder {
    // A reference, not a copy: the uid of a new row is written through it into the caller's own
    // record, which must outlive this struct.
    Record& record;
    std::uint16_t reminderField;
    std::uint16_t descriptionField;
    std::int16_t ownerType;
    LinkInfo link;
};

// Updates the row the owner names, or makes one and ties it to the owner. The reminders table must
// be open already.
bool SetOwnedReminder(AlertsVol& alerts, OwnerOfReminder& owner, const Date& date, const Time& time,
                      std::int16_t leadTime, std::int16_t leadUnit, bool bShowPopup, const QString& sound, bool bNotify,
                      std::int16_t action, const QString& actionInfo)
{
    if (!alerts.IsOpen())
        return false;
    Record& rec = owner.record;
    AlertsRec row(alerts);
    const std::int32_t uid = rec.GetLong(owner.reminderField);
    // All three must hold for an update. An owner whose Reminder names a row that can't be found
    // or read is treated like one without a reminder and gets a new row.
    const bool bUpdate = uid != 0 && alerts.FindUid(uid) == 0 && row.Read() == kDbOk;
    // A failed read must not leave old values in the buffer that a new row would then carry.
    if (!bUpdate)
        row.Clear();
    // Comes before any write, so a refused moment leaves both the stored row and the owner
    // unchanged.
    if (!SetReminderTimesInRange(row, leadUnit, leadTime, date, time))
        return false;
    const QString message = rec.GetString(owner.descriptionField);
    // The message follows the owner's text, also when the row existed.
    if (!Ok({row.SetShort(AlertsVol::kShowPopup, bShowPopup ? 1 : 0), row.SetString(AlertsVol::kSoundName, sound),
             row.SetShort(AlertsVol::kAction, action), row.SetString(AlertsVol::kActionInfo, actionInfo),
             row.SetString(AlertsVol::kMessage, message)}))
        return false;
    // A program is started only from a row this installation's dialogs sealed.
    if (action != 0 && !ReminderActionSeal::Seal(row))
        return false;
    if (bUpdate) {
        if (row.Modify() != kDbOk)
            return false;
    } else {
        const QString file = rec.GetVolume() ? rec.GetVolume()->GetName() : QString();
        if (!FillOwnedRow(row, message, rec.GetUid(), file, owner.ownerType) || row.Insert(false) != 0)
            return false;
        // The row's uid exists only after the insert, so the owner is written second. An updated
        // row skips this and the link, as its owner holds that uid already.
        if (rec.SetLong(owner.reminderField, row.GetUid()) != kDbOk || rec.Modify() != kDbOk)
            return false;
        if (CreateLink(owner.link, row.GetLinkInfo(), true) != 0)
            return false;
    }
    if (bNotify)
        NotifyAlertsChanged();
    return true;
}

}  // namespace

bool SetActivityReminder(AlertsVol& alerts, AgendaRec& activity, std::int16_t leadTime, std::int16_t leadUnit,
                         bool bShowPopup, const QString& sound, bool bNotify, const Time& defaultTime,
                         std::int16_t action, const QString& actionInfo)
{
    OwnerOfReminder owner{activity, FID_AGENDA_REMINDER, FID_AGENDA_DESCRIPTION, kOwnerActivity, activity.GetLinkInfo()};
    // The activity's own start time wins: one at 14:00 is reminded relative to 14:00 whatever the
    // default, one without a time relative to defaultTime.
    const Time start = activity.GetTime(FID_AGENDA_START_TIME);
    return SetOwnedReminder(alerts, owner, activity.GetDate(FID_AGENDA_START_DATE), start.IsNull() ? defaultTime : start,
                            leadTime, leadUnit, bShowPopup, sound, bNotify, action, actionInfo);
}

bool SetTodoReminder(AlertsVol& alerts, Record& todo, const LinkInfo& todoLink, std::int16_t leadTime,
                     std::int16_t leadUnit, bool bShowPopup, const QString& sound, bool bNotify, const Date& defaultDate,
                     const Time& time, std::int16_t action, const QString& actionInfo)
{
    OwnerOfReminder owner{todo, kTodoReminderField, kTodoDescriptionField, kOwnerTodo, todoLink};
    // A blank field is turned into the null date explicitly, so that blank and null both fall back
    // to defaultDate below.
    const Date due = todo.IsBlank(kTodoDueDateField) ? Date(Date::kNullDayNumber) : todo.GetDate(kTodoDueDateField);
    return SetOwnedReminder(alerts, owner, due.IsNull() ? defaultDate : due, time, leadTime, leadUnit, bShowPopup,
                            sound, bNotify, action, actionInfo);
}

bool CreateDefaultActivityReminder(AlertsVol& alerts, AgendaRec& activity, bool bNotify)
{
    // The action 0 also means that the row is not sealed.
    return SetActivityReminder(alerts, activity, static_cast<std::int16_t>(GetDefaultLeadTime()),
                               static_cast<std::int16_t>(GetDefaultLeadUnit()), GetShowPopup(), GetDefaultSound(),
                               bNotify, PresentTimeOfDay(), 0, QString());
}

bool AddDefaultActivityReminder(AgendaRec& activity, bool bNotify)
{
    // Opened for this one call; the caller's activity is still modified through its own table.
    AlertsVol alerts;
    if (!alerts.Open())
        return false;
    const bool bDone = CreateDefaultActivityReminder(alerts, activity, bNotify);
    (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    return bDone;
}

bool RetimeActivityReminder(AlertsVol& alerts, AgendaRec& activity, bool bNotify, bool bAsNewRow)
{
    const std::int32_t uid = activity.GetLong(FID_AGENDA_REMINDER);
    // FindUid also positions the table on the row, which the read below and a later Modify depend
    // on.
    if (uid == 0 || !alerts.IsOpen() || alerts.FindUid(uid) != 0)
        return false;
    AlertsRec row(alerts);
    if (row.Read() != kDbOk)
        return false;
    // The lead comes from the stored row, so the distance to the event survives the move: with a
    // lead of two days, an activity moved from the 10th to the 15th has its reminder go from the
    // 8th to the 13th.
    const bool bAccepted = SetReminderTimesInRange(row, row.GetShort(AlertsVol::kLeadUnit),
                                                   row.GetShort(AlertsVol::kLeadTime),
                                                   activity.GetDate(FID_AGENDA_START_DATE),
                                                   activity.GetTime(FID_AGENDA_START_TIME));
    if (bAccepted) {
        if (bAsNewRow) {
            // The buffer still holds the source's row, so the insert duplicates its settings under
            // the new owner. The source's stored row is not modified.
            const QString file = activity.GetVolume() ? activity.GetVolume()->GetName() : QString();
            if (row.SetLong(AlertsVol::kObjectUid, activity.GetUid()) != kDbOk || row.SetFileName(file) != kDbOk
                || row.Insert(false) != 0)
                return false;
            // Until this write the copy may still carry the source's reminder uid; from here on it
            // names its own row.
            if (activity.SetLong(FID_AGENDA_REMINDER, row.GetUid()) != kDbOk || activity.Modify() != kDbOk)
                return false;
            if (!LinkActivityReminder(activity, row))
                return false;
        } else if (row.Modify() != kDbOk) {
            return false;
        }
    } else {
        // Declined: the activity (the copy) goes without a reminder; a moved
        // activity's own row goes with it, a copy leaves the source's alone.
        if (activity.SetLong(FID_AGENDA_REMINDER, 0) != kDbOk || activity.Modify() != kDbOk)
            return false;
        // The activity has let go of the uid by now, so it can't be left naming a deleted row. The
        // row is looked up again to put the table on it, and the qualified call runs Volume's own
        // deletion, not an override.
        if (!bAsNewRow && alerts.FindUid(uid) == 0)
            (void)alerts.Volume::DeleteRecord();
    }
    // Reached after a declined moment too, since the row may just have been deleted.
    if (bNotify)
        NotifyAlertsChanged();
    return bAccepted;
}
