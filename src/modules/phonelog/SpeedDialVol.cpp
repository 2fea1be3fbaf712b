/*
 * Defines the layout of the speed-dial table and deletes its rows together with the mark they left
 * on a contact. One schema serves creation, index building and the validity check, so a change to
 * it reaches all three. DeleteRecord works on the current row: it follows the row to the contact's
 * own table, clears the flag there, and then lets the base class delete.
 */
#include "modules/phonelog/SpeedDialVol.h"

#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/phonelog/SpeedDialRec.h"

namespace {

// The position in this array is the field number, counted from 1, and must agree with
// SpeedDialField: "_Contact Uid" stands ninth and is field 9. The 145 characters of "_Phone Label"
// are 15 for the label and 130 for the stored file.
constexpr SchemaField kFields[SPEEDDIAL_FIELD_COUNT] = {
    {"Last Name", "A35"}, {"First Name", "A35"},     {"_Uid", "I"},         {"Company", "A45"},
    {"Title", "A25"},     {"Phone", "A25"},          {"_Phone Setup", "S"}, {"_Phone Label", "A145"},
    {"_Contact Uid", "I"}, {"_Contact Phone", "S"},
};
constexpr std::uint16_t kKeyFields[] = {FID_SPEEDDIAL_LAST_NAME, FID_SPEEDDIAL_FIRST_NAME, FID_SPEEDDIAL_UID};
constexpr TableSchema kSchema{kFields, kKeyFields, FID_SPEEDDIAL_UID, {}, FID_SPEEDDIAL_UID, "Speed Dial"};

} // namespace

QString GetSpeedDialTableName() { return QStringLiteral("SPEEDIAL"); }

SpeedDialVol::SpeedDialVol(const QString& name)
    : Volume(name.isEmpty() ? GetSpeedDialTableName() : name, FID_SPEEDDIAL_UID, 0)
{
}

DbResult SpeedDialVol::DeleteRecord()
{
    SpeedDialRec entry(*this);
    if (const DbResult r = entry.Read(); r != kDbOk)
        return r;
    const std::int32_t contactUid = entry.GetLong(FID_SPEEDDIAL_CONTACT_UID);
    const QString file = entry.GetContactFile();
    // An entry typed by hand names no contact and goes straight to the deletion.
    if (contactUid > 0 && !file.isEmpty()) {
        ContactVol contacts(file);
        if (contacts.Open()) {
            if (contacts.FindUid(contactUid) == 0) {
                ContactRec contact(contacts);
                if (contact.Read() == kDbOk
                    && contact.SetSpeedDial(entry.GetShort(FID_SPEEDDIAL_CONTACT_PHONE), false) == kDbOk)
                    (void)contact.Modify();
            }
            (void)contacts.Close();
        }
        // The entry is current again: the contact's table had a cursor of its own.
        (void)entry.Read();
    }
    // Failures while clearing the flag do not stop the deletion; the caller learns the result of
    // this call alone.
    return Volume::DeleteRecord();
}

bool SpeedDialVol::IsValidTable() { return IsValidSchemaTable(kSchema); }

QString SpeedDialVol::GetDefaultName() { return GetSpeedDialTableName(); }

bool SpeedDialVol::Create() { return CreateFromSchema(kSchema); }

bool SpeedDialVol::CreateIndexes(bool bOnlyMissing)
{
    if (!CreateSchemaIndexes(kSchema, bOnlyMissing))
        return false;
    // FindSpeedDialEntry searches on this index and finds nothing without it. The check holds for
    // either value of bOnlyMissing, so an existing index is not added twice.
    if (HasIndexFor(FID_SPEEDDIAL_CONTACT_UID))
        return true;
    return AddFieldIndex(FID_SPEEDDIAL_CONTACT_UID, kIndexSecondary) == kDbOk;
}
