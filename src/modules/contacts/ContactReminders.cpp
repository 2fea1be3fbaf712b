/*
 * Brings a contact's call back and birthday reminders in line with the choices handed in. The
 * contact keeps the uid of its call back row and of its birthday series in one field each, 0
 * meaning none, and the row keeps the contact's uid and table name. The two Save functions compare
 * the choice with that uid and then create, move or delete; creating is done by the Schedule
 * functions, which need an open AlertsVol. A row is inserted first, since only then can its uid be
 * noted in the contact and the two be linked.
 */
#include "modules/contacts/ContactReminders.h"

#include "browser/links/LinkOps.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/BirthdayDates.h"
#include "modules/reminders/BirthdaySeries.h"
#include "modules/reminders/ReminderRows.h"
#include "modules/reminders/ReminderSchedule.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/MessageBox.h"
#include "util/ResString.h"
#include "util/Time.h"

namespace {

constexpr unsigned kIdsCall = 5121;
constexpr unsigned kIdsBirthdayFor = 5122;
constexpr unsigned kIdsCallBackTaken = 5126;
constexpr unsigned kIdsBirthdayTaken = 5128;

constexpr std::int16_t kEveryYear = 6;
// Two values in one 16-bit field: 31 in the high byte and 1 in the low one, 31 * 256 + 1 = 7937.
constexpr std::int16_t kTenYearsFromSunday = 31 << 8 | 1;

Time NoTime()
{
    Time t;
    t.SetNull();
    return t;
}

QString TypeCaption(int type)
{
    // The type is used directly as an index, so it has to be one the caption table covers.
    const std::string_view caption = kReminderTypeCaptions[static_cast<std::size_t>(type)];
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

// A new row of the contact's, on the day, without a time; the rest blank.
bool FillContactRow(AlertsRec& row, const ContactRec& contact, unsigned messageId, std::int16_t type, const Date& date)
{
    row.Clear();
    const DbResult results[] = {
        row.SetString(AlertsVol::kMessage, LoadResString(messageId) + contact.GetSummary()),
        row.SetDate(AlertsVol::kNotifyDate, date),
        row.SetTime(AlertsVol::kNotifyTime, NoTime()),
        row.SetDate(AlertsVol::kAlertDate, date),
        row.SetTime(AlertsVol::kAlertTime, NoTime()),
        row.SetShort(AlertsVol::kType, type),
        row.SetString(AlertsVol::kTypeName, TypeCaption(type)),
        row.SetLong(AlertsVol::kObjectUid, contact.GetUid()),
        row.SetShort(AlertsVol::kView, kOwnerContact),
        row.SetFileName(contact.GetVolume() ? contact.GetVolume()->GetName() : QString()),
    };
    // The setters have all run by now, in the order written; one failure among them refuses the
    // row before it is inserted.
    for (const DbResult r : results) {
        if (r != kDbOk)
            return false;
    }
    return true;
}

// Stores the uid into the contact's field and links contact and row.
bool NoteAndLink(ContactRec& contact, std::uint16_t field, AlertsRec& row)
{
    if (contact.SetLong(field, row.GetUid()) != kDbOk || contact.Modify() != kDbOk)
        return false;
    // The contact is already written at this point, so false from here does not mean that nothing
    // was stored.
    return CreateLink(contact.GetLinkInfo(), row.GetLinkInfo(), true) == 0;
}

// The row of the uid read into a buffer of the table; false when it is gone.
bool FindRow(AlertsVol& alerts, AlertsRec& row, std::int32_t uid)
{
    // Uid 0 means no reminder and is turned away before the search; Read then fills the buffer
    // from the row found.
    return uid != 0 && alerts.FindUid(uid) == 0 && row.Read() == kDbOk;
}

}   // namespace

bool ScheduleCallBack(ContactRec& contact, AlertsVol& alerts)
{
    if (!alerts.IsOpen())
        return false;
    AlertsRec row(alerts);
    if (!FillContactRow(row, contact, kIdsCall, kReminderPhoneCall, contact.GetDate(FID_CONTACT_CALL_BACK_DATE)))
        return false;
    if (row.Insert(false) != 0)
        return false;
    return NoteAndLink(contact, FID_CONTACT_CALL_BACK_SCHEDULED, row);
}

bool ScheduleBirthdays(ContactRec& contact, AlertsVol& alerts)
{
    if (!alerts.IsOpen())
        return false;
    AlertsRec row(alerts);
    // The first row falls on the next anniversary, not on the date of birth.
    const Date first = NextAnniversaryDate(contact.GetDate(FID_CONTACT_BIRTHDAY));
    if (!FillContactRow(row, contact, kIdsBirthdayFor, kReminderBirthday, first) || row.Insert(false) != 0)
        return false;
    const std::int32_t uid = row.GetUid();
    // The first row carries its own uid as the uid of the series. That uid is known only after the
    // insert, so the row is read again and then modified.
    if (!FindRow(alerts, row, uid) || row.SetShort(AlertsVol::kRecurring, kEveryYear) != kDbOk
        || row.SetShort(AlertsVol::kDayOfWeek, kTenYearsFromSunday) != kDbOk || row.SetRecurringUid(uid) != kDbOk
        || row.Modify() != kDbOk)
        return false;
    if (!NoteAndLink(contact, FID_CONTACT_DISPLAY_BIRTHDAY, row))
        return false;
    const LinkInfo hook = contact.GetLinkInfo();
    return GenerateRecurringReminders(row, &hook);
}

bool SaveContactCallBack(ContactRec& contact, const CallBackChoice& choice, bool& bChanged)
{
    // A choice that is not enabled leaves the reminder as it is and counts as success.
    if (!choice.bEnabled)
        return true;
    const std::int32_t scheduled = contact.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED);
    if (!choice.bChecked && scheduled == 0)
        return true;
    // Checked with the date it was loaded with: nothing to move, and the table is not opened.
    if (choice.bChecked && scheduled != 0 && choice.date == choice.loadedDate)
        return true;
    AlertsVol alerts;
    if (!alerts.Open())
        return false;
    bool bDone = true;
    AlertsRec row(alerts);
    if (choice.bChecked && scheduled == 0) {
        bDone = ScheduleCallBack(contact, alerts);
        bChanged = bChanged || bDone;
    } else if (choice.bChecked) {
        // A row that is gone brings a warning but no failure: bDone stays true and bChanged is
        // left alone. A row that is found gets its own lead unit and lead time back, so only the
        // date moves.
        if (!FindRow(alerts, row, scheduled)) {
            (void)WarningBox(kIdsCallBackTaken);
        } else if (!SetReminderTimes(row, row.GetShort(AlertsVol::kLeadUnit), row.GetShort(AlertsVol::kLeadTime),
                                     choice.date, NoTime())
                   || row.Modify() != kDbOk) {
            bDone = false;
        } else {
            bChanged = true;
        }
    } else {
        // A row that is gone already is passed over; the contact forgets it all the same.
        if (FindRow(alerts, row, scheduled))
            (void)alerts.Volume::DeleteRecord();
        bDone = contact.SetLong(FID_CONTACT_CALL_BACK_SCHEDULED, 0) == kDbOk && contact.Modify() == kDbOk;
        // Set even when the contact could not be written, since the row may have been deleted by
        // then.
        bChanged = true;
    }
    (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    return bDone;
}

bool SaveContactBirthday(ContactRec& contact, const BirthdayChoice& choice, bool& bChanged)
{
    if (!choice.bEnabled)
        return true;
    const std::int32_t series = contact.GetLong(FID_CONTACT_DISPLAY_BIRTHDAY);
    if (!choice.bChecked && series == 0)
        return true;
    if (choice.bChecked && series != 0 && choice.birthday == choice.loadedBirthday)
        return true;
    // Handled before the table is opened, as the deletion needs only the uid of the series.
    if (!choice.bChecked) {
        // The series goes by its uid, also when its first row was deleted.
        (void)DeleteRecurringReminders(series, false);
        bChanged = true;
        return contact.SetLong(FID_CONTACT_DISPLAY_BIRTHDAY, 0) == kDbOk && contact.Modify() == kDbOk;
    }
    AlertsVol alerts;
    if (!alerts.Open())
        return false;
    bool bDone = true;
    AlertsRec row(alerts);
    // The box is checked from here on: 0 asks for a new series, another uid for moving the
    // existing one to a changed birthday.
    if (series == 0) {
        bDone = ScheduleBirthdays(contact, alerts);
        bChanged = bChanged || bDone;
    } else if (!FindRow(alerts, row, series)) {
        (void)WarningBox(kIdsBirthdayTaken);
    } else if (!SetReminderTimes(row, row.GetShort(AlertsVol::kLeadUnit), row.GetShort(AlertsVol::kLeadTime),
                                 NextAnniversaryDate(choice.birthday), NoTime())) {
        bDone = false;
    } else {
        // Set before the update, so one that fails partway still counts as a change. Unlike the
        // call back, the row is not written here but handed over with its new date in the buffer.
        bChanged = true;
        bDone = UpdateBirthdaySeries(row);
    }
    (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    return bDone;
}
