#pragma once
// The contacts' side of the reminders' owner bookkeeping: a deleted call back
// or birthday series clears the contact's fields, a moved one moves them. Each
// call opens the contact's table for that one change.
#include "modules/reminders/ReminderOwners.h"

class ContactReminderOwners final : public ReminderOwners {
public:
    DbResult ClearContactCallBack(const QString& ownerFile, std::int32_t ownerUid) override;
    DbResult ClearContactBirthday(const QString& ownerFile, std::int32_t ownerUid) override;
    // To-dos and activities are not contacts: left to their modules.
    DbResult ClearReminderField(std::int16_t, const QString&, std::int32_t) override { return kDbOk; }
    DbResult MoveContactCallBack(const QString& ownerFile, std::int32_t ownerUid, const Date& date) override;
    std::optional<Date> GetContactBirthday(const QString& ownerFile, std::int32_t ownerUid) override;
    DbResult SetContactBirthday(const QString& ownerFile, std::int32_t ownerUid, const Date& date) override;
};

#include "modules/contacts/ContactCopyReminders.h"
#include "modules/contacts/ContactReminderNotice.h"

// Registers, while it lives, the contacts' side of the reminders'
// bookkeeping, the copies' own reminders and the views' change notice (the
// program's composition holds one); its end takes the three seams back.
class ContactRemindersScope {
public:
    ContactRemindersScope();
    ~ContactRemindersScope();
    // The contacts' side, for the program's bookkeeping of every owner.
    ReminderOwners& Owners() { return m_owners; }
    ContactRemindersScope(const ContactRemindersScope&) = delete;
    ContactRemindersScope& operator=(const ContactRemindersScope&) = delete;

private:
    ContactReminderOwners m_owners;
    ContactCopyReminders m_copies;
    ContactReminderNotice m_notice;
    SeamScope<ReminderOwners> m_ownersScope;
    SeamScope<ContactReminderHook> m_copiesScope;
    SeamScope<ReminderChangeNotice> m_noticeScope;
};
