/*
 * Packs a label and a table file into one column, and matches the rows of the speed-dial table to
 * the phones of a contact. FindSpeedDialEntry is the base of the free functions: it leaves the
 * table on the row it found, and the update and both removals then act on that current row. No
 * other table move may come between the search and its use. SyncSpeedDialEntry sets the flag in
 * the contact's buffer, while RemoveSpeedDialEntry leaves clearing it to the table's DeleteRecord.
 */
#include "modules/phonelog/SpeedDialRec.h"

#include "browser/links/LinkOps.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/phonelog/PhoneLogTexts.h"
#include "util/MessageBox.h"

SpeedDialRec::SpeedDialRec(SpeedDialVol& volume) : Record(volume) {}

QString SpeedDialRec::GetLabel() const
{
    return GetString(FID_SPEEDDIAL_PHONE_LABEL).left(kLabelWidth).trimmed();
}

QString SpeedDialRec::GetContactFile() const
{
    // A value of 15 characters or fewer has nothing behind the label, so mid gives an empty string
    // and the entry counts as having no file.
    const QString stored = GetString(FID_SPEEDDIAL_PHONE_LABEL).mid(kLabelWidth);
    return stored.isEmpty() ? QString() : ResolveLinkFile(0, stored);
}

DbResult SpeedDialRec::SetLabelAndFile(const QString& label, const QString& file)
{
    const QString stored = file.isEmpty() ? QString() : StoredLinkFile(file);
    // Cutting and padding keep the file at position 15, where GetContactFile looks for it: "Home"
    // gets 11 blanks before the file, and a label of 20 characters loses its last 5.
    return SetString(FID_SPEEDDIAL_PHONE_LABEL, label.left(kLabelWidth).leftJustified(kLabelWidth) + stored);
}

// This setter and the next rewrite the whole column, taking the half they do not change from the
// buffer, so they can be called in either order.
DbResult SpeedDialRec::SetLabel(const QString& label) { return SetLabelAndFile(label, GetContactFile()); }

DbResult SpeedDialRec::SetContactFile(const QString& file) { return SetLabelAndFile(GetLabel(), file); }

QString SpeedDialRec::GetName() const
{
    return FormatPersonName(GetString(FID_SPEEDDIAL_LAST_NAME), GetString(FID_SPEEDDIAL_FIRST_NAME));
}

QString SpeedDialRec::GetDisplayName() const
{
    QString name = GetName();
    if (name.isEmpty())
        name = GetString(FID_SPEEDDIAL_COMPANY);
    return name.isEmpty() ? PhoneLogText(kNoNameId) : name;
}

LinkInfo SpeedDialRec::GetContactLink() const
{
    LinkInfo link;
    const QString file = GetContactFile();
    // Without a file there is no table to point to, so the link stays as constructed.
    if (file.isEmpty())
        return link;
    link.tableFile = file;
    link.viewType = 0;
    link.uid = GetLong(FID_SPEEDDIAL_CONTACT_UID);
    QString text;
    const QString last = GetString(FID_SPEEDDIAL_LAST_NAME);
    if (!last.isEmpty())
        text = last + QStringLiteral(", ") + GetString(FID_SPEEDDIAL_FIRST_NAME);
    if (!text.isEmpty())
        text += PhoneLogText(kAtSeparatorId);
    text += GetString(FID_SPEEDDIAL_COMPANY);
    if (text.isEmpty())
        text = PhoneLogText(kNoNameId);
    link.description = text + QStringLiteral(" - ") + GetString(FID_SPEEDDIAL_PHONE);
    return link;
}

// Walks the rows that carry the contact's uid until phone and file match too. A failed key switch,
// seek or read also answers 0. The table is left on the contact uid index, so a caller that needs
// another order must switch back.
int FindSpeedDialEntry(const ContactRec& contact, int phone, SpeedDialVol& table)
{
    const std::int32_t uid = contact.GetUid();
    // The search runs on the index of the contacts' ids.
    if (table.GetFirstKeyField() != FID_SPEEDDIAL_CONTACT_UID
        && table.SwitchToOpenKey(FID_SPEEDDIAL_CONTACT_UID) != kDbOk)
        return 0;
    if (table.SeekLong(FID_SPEEDDIAL_CONTACT_UID, uid, false) != 0)
        return 0;
    const QString contactTable = contact.GetVolume() ? contact.GetVolume()->GetName() : QString();
    SpeedDialRec entry(table);
    for (;;) {
        if (entry.Read() != kDbOk || entry.GetLong(FID_SPEEDDIAL_CONTACT_UID) != uid)
            return 0;
        if (entry.GetShort(FID_SPEEDDIAL_CONTACT_PHONE) == phone) {
            // A uid is unique within one phone-book table only, so the file has to agree as well;
            // a row that names no file matches on uid and phone alone.
            const QString file = entry.GetContactFile();
            if (file.isEmpty() || IsSameTableFile(file, contactTable))
                return 1;
        }
        // Passing true moves on from the current row; a fresh seek would find the same first row
        // again and the loop would not end.
        if (table.SeekLong(FID_SPEEDDIAL_CONTACT_UID, uid, true) != 0)
            return 0;
    }
}

int SyncSpeedDialEntry(SpeedDialVol& table, ContactRec& contact, int phone, int& out)
{
    // The two results are separate: an insert gives return 1 and out 1, an update return 0 and out
    // 1, a failure return 0 and out 0.
    out = 1;
    const QString number = contact.GetPhone(phone, true).trimmed();
    if (number.isEmpty()) {
        WarningBox(kBlankSpeedDialId);
        out = 0;
        return 0;
    }
    SpeedDialRec entry(table);
    // An update takes both the contact's flag and a matching row. A flag whose row is gone leads
    // to an insert.
    const bool bExisting = contact.IsSpeedDial(phone) && FindSpeedDialEntry(contact, phone, table) == 1;
    if (bExisting) {
        if (entry.Read() != kDbOk) {
            out = 0;
            return 0;
        }
    } else {
        entry.Clear();
    }
    const QString caption = contact.GetPhoneCaption(phone);
    const std::pair<std::uint16_t, QString> texts[] = {
        {FID_SPEEDDIAL_LAST_NAME, contact.GetString(FID_CONTACT_LAST_NAME)},
        {FID_SPEEDDIAL_FIRST_NAME, contact.GetString(FID_CONTACT_FIRST_NAME)},
        {FID_SPEEDDIAL_TITLE, contact.GetString(FID_CONTACT_TITLE)},
        {FID_SPEEDDIAL_COMPANY, contact.GetString(FID_CONTACT_COMPANY)},
        {FID_SPEEDDIAL_PHONE, number},
    };
    for (const auto& [field, text] : texts)
        if (entry.SetString(field, text) != kDbOk) {
            out = 0;
            return 0;
        }
    if (entry.SetShort(FID_SPEEDDIAL_PHONE_SETUP, static_cast<std::int16_t>(contact.GetPhoneSetup(phone))) != kDbOk
        || entry.SetLabel(caption) != kDbOk) {
        out = 0;
        return 0;
    }
    // The uid, phone index and file are not set again on an update, since the row was found by
    // them.
    if (bExisting) {
        if (entry.Modify() != kDbOk)
            out = 0;
        return 0;
    }
    const QString file = contact.GetVolume() ? contact.GetVolume()->GetName() : QString();
    if (entry.SetLong(FID_SPEEDDIAL_CONTACT_UID, contact.GetUid()) != kDbOk
        || entry.SetShort(FID_SPEEDDIAL_CONTACT_PHONE, static_cast<std::int16_t>(phone)) != kDbOk
        || entry.SetContactFile(file) != kDbOk || entry.Insert(false) != 0) {
        out = 0;
        return 0;
    }
    (void)contact.SetSpeedDial(phone, true);
    return 1;
}

void RemoveSpeedDialEntry(SpeedDialVol& table, ContactRec& contact, int phone)
{
    // The virtual DeleteRecord also clears the flag in the stored contact row; the buffer of the
    // contact passed in is not changed.
    if (FindSpeedDialEntry(contact, phone, table) == 1)
        (void)table.DeleteRecord();
}

void RemoveContactSpeedDialEntries(SpeedDialVol& table, const ContactRec& contact)
{
    // The inner loop repeats because a phone may have more than one row. The qualified call
    // bypasses SpeedDialVol::DeleteRecord, which would open and modify the contact for each row.
    // The break matters: a row that cannot be deleted would be found again forever.
    for (int phone = 0; phone < ContactRec::PHONE_SETUP_COUNT; ++phone)
        while (FindSpeedDialEntry(contact, phone, table) == 1)
            if (table.Volume::DeleteRecord() != kDbOk)
                break;
}
