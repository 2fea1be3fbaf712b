#pragma once
// The records that own reminders (contacts, to-dos, activities) keep fields
// that name their reminder. The tables of those records live above this
// module, so they are reached through this interface, which their module
// registers; the default has no owners and changes nothing.
#include "platform/dbengine/DbTypes.h"
#include "util/Seam.h"

#include <QString>

#include <cstdint>

class AlertsRec;

class ReminderOwners {
public:
    virtual ~ReminderOwners() = default;
    // A contact's call back is no longer scheduled (flag 0, date null).
    virtual DbResult ClearContactCallBack(const QString& ownerFile, std::int32_t ownerUid) = 0;
    // A contact's birthday is no longer shown.
    virtual DbResult ClearContactBirthday(const QString& ownerFile, std::int32_t ownerUid) = 0;
    // A to-do's or activity's Reminder field no longer names a reminder.
    virtual DbResult ClearReminderField(std::int16_t ownerType, const QString& ownerFile, std::int32_t ownerUid) = 0;
};

template <>
ReminderOwners& Seam<ReminderOwners>::Default();

// The owner bookkeeping of a row being deleted: nothing unless the row has an
// owner (_Object Uid above 0). A contact's call back (type 0) clears the call
// back; a birthday (type 9) clears the birthday, and only for the series'
// first row; a contact's reminder of any other type leaves the contact alone.
// A to-do's or activity's reminder clears its Reminder field. Moving is the
// owner modules' own work. Answers the owner's result, 0 when nothing was done.
DbResult UpdateOwnerOfReminder(AlertsRec& row, bool bDeleting, bool bMoving);
