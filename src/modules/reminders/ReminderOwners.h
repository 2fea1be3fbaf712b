#pragma once
// The records that own reminders (contacts, to-dos, activities) keep fields
// that name their reminder. The tables of those records live above this
// module, so they are reached through this interface, which their module
// registers; the default has no owners and changes nothing.
#include "platform/dbengine/DbTypes.h"
#include "util/Date.h"
#include "util/Seam.h"
#include "util/Time.h"

#include <QString>

#include <cstdint>
#include <optional>

class AlertsRec;

class ReminderOwners {
public:
    virtual ~ReminderOwners() = default;
    // A contact's call back is no longer scheduled (flag 0, date null).
    [[nodiscard]] virtual DbResult ClearContactCallBack(const QString& ownerFile, std::int32_t ownerUid) = 0;
    // A contact's birthday is no longer shown.
    [[nodiscard]] virtual DbResult ClearContactBirthday(const QString& ownerFile, std::int32_t ownerUid) = 0;
    // A to-do's or activity's Reminder field no longer names a reminder.
    [[nodiscard]] virtual DbResult ClearReminderField(std::int16_t ownerType, const QString& ownerFile, std::int32_t ownerUid) = 0;

    // Moving a reminder moves its owner along. An owner module that does not
    // follow its reminders keeps these defaults, which change nothing.
    // The contact's Call Back Date becomes the date.
    [[nodiscard]] virtual DbResult MoveContactCallBack(const QString& /*ownerFile*/, std::int32_t /*ownerUid*/, const Date& /*date*/)
    {
        return kDbOk;
    }
    // The contact's Birthday; none when the contact is not found.
    virtual std::optional<Date> GetContactBirthday(const QString& /*ownerFile*/, std::int32_t /*ownerUid*/)
    {
        return std::nullopt;
    }
    [[nodiscard]] virtual DbResult SetContactBirthday(const QString& /*ownerFile*/, std::int32_t /*ownerUid*/, const Date& /*date*/)
    {
        return kDbOk;
    }
    // A to-do's Due Date, or an activity moved to the date and time.
    [[nodiscard]] virtual DbResult MoveOwnerToDate(std::int16_t /*ownerType*/, const QString& /*ownerFile*/, std::int32_t /*ownerUid*/,
                                     const Date& /*date*/, const Time& /*time*/)
    {
        return kDbOk;
    }
};

template <>
ReminderOwners& Seam<ReminderOwners>::Default();

// The owner bookkeeping of a row being deleted: nothing unless the row has an
// owner (_Object Uid above 0). A contact's call back (type 0) clears the call
// back; a birthday (type 9) clears the birthday, and only for the series'
// first row; a contact's reminder of any other type leaves the contact alone.
// A to-do's or activity's reminder clears its Reminder field.
// Moving (the row already holds its new event) moves a contact's call back to
// its day; a birthday row gives the contact its day and month (the year of
// the birthday kept), is re-timed for the next anniversary (a declined passed
// moment leaves the contact as it was) and the series follows it; a to-do or
// an activity moves to the row's event. Answers the owner's result, 0 when
// nothing was done.
[[nodiscard]] DbResult UpdateOwnerOfReminder(AlertsRec& row, bool bDeleting, bool bMoving);
