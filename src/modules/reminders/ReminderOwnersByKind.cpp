/*
 * Routes each owner call to one of three sides. Contact calls go straight to m_contacts, which the
 * constructor points at the default when given none, so they need no null test. Calls that carry
 * an owner type pick their side through SideOf. The sides are held by reference or pointer and
 * must outlive this object.
 */
#include "modules/reminders/ReminderOwnersByKind.h"

#include "modules/reminders/ReminderTypes.h"

DbResult ReminderOwnersByKind::ClearContactCallBack(const QString& ownerFile, std::int32_t ownerUid)
{
    return m_contacts.ClearContactCallBack(ownerFile, ownerUid);
}

DbResult ReminderOwnersByKind::ClearContactBirthday(const QString& ownerFile, std::int32_t ownerUid)
{
    return m_contacts.ClearContactBirthday(ownerFile, ownerUid);
}

DbResult ReminderOwnersByKind::MoveContactCallBack(const QString& ownerFile, std::int32_t ownerUid, const Date& date)
{
    return m_contacts.MoveContactCallBack(ownerFile, ownerUid, date);
}

std::optional<Date> ReminderOwnersByKind::GetContactBirthday(const QString& ownerFile, std::int32_t ownerUid)
{
    return m_contacts.GetContactBirthday(ownerFile, ownerUid);
}

DbResult ReminderOwnersByKind::SetContactBirthday(const QString& ownerFile, std::int32_t ownerUid, const Date& date)
{
    return m_contacts.SetContactBirthday(ownerFile, ownerUid, date);
}

// Both activity types share one side; callers pass the type on, so that side can still tell them
// apart. A contact type gets nullptr here.
ReminderOwners* ReminderOwnersByKind::SideOf(std::int16_t ownerType) const
{
    switch (ownerType) {
    case kOwnerTodo:
        return m_todos;
    case kOwnerActivity:
    case kOwnerActivityAlso:
        return m_activities;
    default:
        return nullptr;
    }
}

DbResult ReminderOwnersByKind::ClearReminderField(std::int16_t ownerType, const QString& ownerFile,
                                                  std::int32_t ownerUid)
{
    ReminderOwners* side = SideOf(ownerType);
    // Without a side the answer is kDbOk, so the caller goes on as after a success.
    return side ? side->ClearReminderField(ownerType, ownerFile, ownerUid) : kDbOk;
}

DbResult ReminderOwnersByKind::MoveOwnerToDate(std::int16_t ownerType, const QString& ownerFile,
                                               std::int32_t ownerUid, const Date& date, const Time& time)
{
    ReminderOwners* side = SideOf(ownerType);
    return side ? side->MoveOwnerToDate(ownerType, ownerFile, ownerUid, date, time) : kDbOk;
}
