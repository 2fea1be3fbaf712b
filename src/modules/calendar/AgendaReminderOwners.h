#pragma once
// The activities' side of the reminders' owner bookkeeping: a deleted
// reminder row clears its activity's Reminder field, a moved one moves the
// activity to the row's event (its length kept, no question asked). Each call
// opens the activity's table for that one change; an activity or table that
// is not there is passed over. Contacts are not activities: those calls
// change nothing here.
#include "modules/reminders/ReminderOwners.h"

class AgendaReminderOwners final : public ReminderOwners {
public:
    DbResult ClearContactCallBack(const QString&, std::int32_t) override { return kDbOk; }
    DbResult ClearContactBirthday(const QString&, std::int32_t) override { return kDbOk; }
    DbResult ClearReminderField(std::int16_t ownerType, const QString& ownerFile, std::int32_t ownerUid) override;
    DbResult MoveOwnerToDate(std::int16_t ownerType, const QString& ownerFile, std::int32_t ownerUid, const Date& date,
                             const Time& time) override;
};

// The calendar's Reminder dialog for the modules below it (the contact
// dialog's Reminder... buttons), on the program's reminders table.
#include "modules/reminders/ReminderDialogRunner.h"

class CalendarReminderDialog final : public ReminderDialogRunner {
public:
    bool Run(QWidget* parent, std::int32_t uid) override;
};
