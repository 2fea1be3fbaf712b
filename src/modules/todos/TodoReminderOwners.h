#pragma once
// The to-dos' side of the reminders' owner bookkeeping: a deleted reminder
// row clears its to-do's Reminder field, a moved one gives the to-do the
// row's day as its Due Date. Each call opens the to-do's table for that one
// change; a to-do or table that is not there is passed over.
#include "modules/reminders/ReminderOwners.h"

class TodoReminderOwners final : public ReminderOwners {
public:
    DbResult ClearContactCallBack(const QString&, std::int32_t) override { return kDbOk; }
    DbResult ClearContactBirthday(const QString&, std::int32_t) override { return kDbOk; }
    DbResult ClearReminderField(std::int16_t ownerType, const QString& ownerFile, std::int32_t ownerUid) override;
    DbResult MoveOwnerToDate(std::int16_t ownerType, const QString& ownerFile, std::int32_t ownerUid, const Date& date,
                             const Time& time) override;
};
