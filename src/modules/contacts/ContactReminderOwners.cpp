#include "modules/contacts/ContactReminderOwners.h"

#include "browser/links/LinkOps.h"
#include "modules/contacts/ContactCopyReminders.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactReminderNotice.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"

#include <functional>

namespace {

// Runs the change on the contact and writes it back; a contact or table that
// is not there is passed over (the bookkeeping never fails a deletion). The
// row's file name came from the table (or an import): it is looked up as a
// link's table file is, and only a table inside the data or private
// directory is ever opened.
DbResult ChangeContact(const QString& file, std::int32_t uid, const std::function<DbResult(ContactRec&)>& change)
{
    if (file.isEmpty() || uid <= 0)
        return kDbOk;
    const QString path = ResolveLinkFile(ContactVol::kViewType, file);
    if (path.isEmpty() || !IsAllowedLinkPath(path))
        return kDbOk;
    ContactVol contacts(path);
    if (!contacts.TableExists() || !contacts.Open())
        return kDbOk;
    ContactRec contact(contacts);
    DbResult r = kDbOk;
    if (contacts.FindUid(uid) == 0 && contact.Read() == kDbOk) {
        r = change(contact);
        if (r == kDbOk)
            r = contact.Modify();
    }
    (void)contacts.Close();   // a short-lived cursor; a failure is reported inside
    return r;
}

}   // namespace

DbResult ContactReminderOwners::ClearContactCallBack(const QString& ownerFile, std::int32_t ownerUid)
{
    return ChangeContact(ownerFile, ownerUid, [](ContactRec& c) {
        const DbResult r = c.SetLong(FID_CONTACT_CALL_BACK_SCHEDULED, 0);
        return r != kDbOk ? r : c.SetBlank(FID_CONTACT_CALL_BACK_DATE);
    });
}

DbResult ContactReminderOwners::ClearContactBirthday(const QString& ownerFile, std::int32_t ownerUid)
{
    return ChangeContact(ownerFile, ownerUid, [](ContactRec& c) { return c.SetLong(FID_CONTACT_DISPLAY_BIRTHDAY, 0); });
}

DbResult ContactReminderOwners::MoveContactCallBack(const QString& ownerFile, std::int32_t ownerUid, const Date& date)
{
    return ChangeContact(ownerFile, ownerUid, [&](ContactRec& c) { return c.SetDate(FID_CONTACT_CALL_BACK_DATE, date); });
}

std::optional<Date> ContactReminderOwners::GetContactBirthday(const QString& ownerFile, std::int32_t ownerUid)
{
    std::optional<Date> birthday;
    (void)ChangeContact(ownerFile, ownerUid, [&](ContactRec& c) {
        birthday = c.GetDate(FID_CONTACT_BIRTHDAY);
        return kDbOk;   // rewritten unchanged
    });
    return birthday;
}

DbResult ContactReminderOwners::SetContactBirthday(const QString& ownerFile, std::int32_t ownerUid, const Date& date)
{
    return ChangeContact(ownerFile, ownerUid, [&](ContactRec& c) { return c.SetDate(FID_CONTACT_BIRTHDAY, date); });
}

ContactRemindersScope::ContactRemindersScope()
    : m_ownersScope(m_owners), m_copiesScope(m_copies), m_noticeScope(m_notice)
{
}

ContactRemindersScope::~ContactRemindersScope() = default;
