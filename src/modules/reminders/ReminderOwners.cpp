#include "modules/reminders/ReminderOwners.h"

#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderTypes.h"

namespace {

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

DbResult UpdateOwnerOfReminder(AlertsRec& row, bool bDeleting, bool /*bMoving*/)
{
    const std::int32_t ownerUid = row.GetOwnerUid();
    if (!bDeleting || ownerUid <= 0)
        return kDbOk;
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
