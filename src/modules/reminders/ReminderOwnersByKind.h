#pragma once
// The owner bookkeeping of the whole program: the contacts' calls go to the
// contacts' side, a Reminder field of a to-do or an activity to the side of
// its owner type. Each side is the module's own ReminderOwners, which answers
// only for its records; the composition registers one of these over them.
#include "modules/reminders/ReminderOwners.h"

class ReminderOwnersByKind final : public ReminderOwners {
public:
    // A side that is none changes nothing.
    ReminderOwnersByKind(ReminderOwners* contacts, ReminderOwners* todos, ReminderOwners* activities)
        : m_contacts(contacts ? *contacts : Seam<ReminderOwners>::Default()),
          m_todos(todos),
          m_activities(activities)
    {
    }

    DbResult ClearContactCallBack(const QString& ownerFile, std::int32_t ownerUid) override;
    DbResult ClearContactBirthday(const QString& ownerFile, std::int32_t ownerUid) override;
    DbResult ClearReminderField(std::int16_t ownerType, const QString& ownerFile, std::int32_t ownerUid) override;
    DbResult MoveContactCallBack(const QString& ownerFile, std::int32_t ownerUid, const Date& date) override;
    std::optional<Date> GetContactBirthday(const QString& ownerFile, std::int32_t ownerUid) override;
    DbResult SetContactBirthday(const QString& ownerFile, std::int32_t ownerUid, const Date& date) override;
    DbResult MoveOwnerToDate(std::int16_t ownerType, const QString& ownerFile, std::int32_t ownerUid, const Date& date,
                             const Time& time) override;

private:
    // The side of a to-do or activity owner type; none for another type.
    ReminderOwners* SideOf(std::int16_t ownerType) const;

    ReminderOwners& m_contacts;
    ReminderOwners* m_todos;
    ReminderOwners* m_activities;
};
