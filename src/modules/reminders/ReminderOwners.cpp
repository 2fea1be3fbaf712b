/*
 * Carries a reminder row's deletion or move over to the record that owns it. UpdateOwnerOfReminder
 * takes the owner's uid, file and type from the row's buffer, so the row must still be loaded when
 * it is called. A deletion goes to the Clear calls of the registered ReminderOwners, a move to
 * MoveOwnerOfReminder. The birthday move also rewrites the row and its series before it touches
 * the contact.
 */
#include "modules/reminders/ReminderOwners.h"

#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/BirthdayDates.h"
#include "modules/reminders/BirthdaySeries.h"
#include "modules/reminders/ReminderSchedule.h"
#include "modules/reminders/ReminderTypes.h"
#include "platform/dbengine/DbSession.h"

namespace {

// The move calls keep the base defaults: GetContactBirthday finds none, so a moved birthday row is
// left before it is re-timed.
class NoReminderOwners final : public ReminderOwners {
public:
    DbResult ClearContactCallBack(const QString&, std::int32_t) override { return kDbOk; }
    DbResult ClearContactBirthday(const QString&, std::int32_t) override { return kDbOk; }
    DbResult ClearReminderField(std::int16_t, const QString&, std::int32_t) override { return kDbOk; }
};

}  // namespace

template <>
ReminderOwners& Seam<ReminderOwners>::Default()
{
    static NoReminderOwners owners;
    return owners;
}

namespace {

DbResult MoveOwnerOfReminder(AlertsRec& row)
{
    const std::int32_t ownerUid = row.GetOwnerUid();
    const QString file = row.GetString(AlertsVol::kFileName);
    const std::int16_t owner = row.GetOwnerType();
    const std::int16_t type = row.GetType();
    // Taken before SetReminderTimes re-times the row, so it keeps the day the user's move gave.
    const Date alertDate = row.GetDate(AlertsVol::kAlertDate);
    ReminderOwners& owners = Seam<ReminderOwners>::Get();
    switch (owner) {
    case kOwnerContact: {
        if (IsContactCallBack(type, owner, ownerUid))
            return owners.MoveContactCallBack(file, ownerUid, alertDate);
        if (!IsContactBirthday(type, owner, ownerUid))
            return kDbOk;
        const std::optional<Date> previous = owners.GetContactBirthday(file, ownerUid);
        if (!previous)
            return kDbOk;
        // Day and month come from the row, the year from the contact: born 12 May 1980 and moved
        // to 14 May 2025 gives 14 May 1980.
        Date birthday = alertDate;
        birthday.SetYear(previous->GetYear());
        Time noTime;
        noTime.SetNull();
        if (!SetReminderTimes(row, row.GetShort(AlertsVol::kLeadUnit), row.GetShort(AlertsVol::kLeadTime),
                              NextAnniversaryDate(birthday), noTime))
            return kDbOk;
        // A failure that left no error code still answers kDbErrIo, never success.
        if (!UpdateBirthdaySeries(row))
            return GnLastDbResult != kDbOk ? GnLastDbResult : kDbErrIo;
        // Written last, so a failed series update leaves the contact's birthday unchanged.
        return owners.SetContactBirthday(file, ownerUid, birthday);
    }
    case kOwnerTodo:
    case kOwnerActivity:
    case kOwnerActivityAlso:
        return owners.MoveOwnerToDate(owner, file, ownerUid, alertDate, row.GetTime(AlertsVol::kAlertTime));
    default:
        return kDbOk;
    }
}

}  // namespace

DbResult UpdateOwnerOfReminder(AlertsRec& row, bool bDeleting, bool bMoving)
{
    const std::int32_t ownerUid = row.GetOwnerUid();
    if (ownerUid <= 0)
        return kDbOk;
    // Deleting wins when both flags are set.
    if (!bDeleting)
        return bMoving ? MoveOwnerOfReminder(row) : kDbOk;
    const QString file = row.GetString(AlertsVol::kFileName);
    const std::int16_t owner = row.GetOwnerType();
    const std::int16_t type = row.GetType();
    ReminderOwners& owners = Seam<ReminderOwners>::Get();
    switch (owner) {
    case kOwnerContact:
        if (IsContactCallBack(type, owner, ownerUid))
            return owners.ClearContactCallBack(file, ownerUid);
        // Every row of a birthday series is a birthday; only its first one
        // stands for the contact's birthday.
        if (IsContactBirthday(type, owner, ownerUid) && row.GetRecurringUid() == row.GetUid())
            return owners.ClearContactBirthday(file, ownerUid);
        return kDbOk;
    case kOwnerTodo:
    case kOwnerActivity:
    case kOwnerActivityAlso:
        return owners.ClearReminderField(owner, file, ownerUid);
    default:
        return kDbOk;
    }
}
