/*
 * Defines the layout of the reminders table and the operations that need more than the generic
 * Volume gives. One constant schema drives creation, indexing, the validity check and the
 * duplicate field list, so these cannot drift apart. The constructor settles the path before any
 * Open. Deletion has two routes: DeleteRecord also updates the row's owner, while
 * DeleteRowOfDeletedOwner goes straight to the base class.
 */
#include "modules/reminders/AlertsVol.h"

#include "db/FieldDesc.h"
#include "db/formatters/BoolFldFmtr.h"
#include "db/formatters/EnumFldFmtr.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/ReminderOwners.h"
#include "modules/reminders/ReminderTypes.h"
#include "platform/dbengine/DbSession.h"
#include "util/Directories.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

constexpr std::uint16_t kRecurringNoTextId = 4944;   // "No", then 4945 "Yes"

// The position is the field number: the Field enum counts from 1, so the fourth entry, _Uid, is
// kUid = 4. A field inserted or moved here needs the same change in the enum.
constexpr SchemaField kFields[] = {
    {"Notify Date", "D"},   {"Notify Time", "T"},    {"Message", "A250"},       {"_Uid", "I"},
    {"Alert Date", "D"},    {"Alert Time", "T"},     {"Type", "S"},             {"Type Name", "A25"},
    {"Sound Name", "A128"}, {"Show Popup", "L"},     {"Recurring", "S"},        {"_Day Of Week", "S"},
    {"_Lead Time", "S"},    {"_Lead Unit", "S"},     {"_Action", "S"},          {"_Action Info", "A128"},
    {"_View", "S"},         {"_Recurring Uid", "A15"}, {"_Object Uid", "I"},    {"_File Name", "A128"},
    {"_User Name", "A35"},
};
constexpr std::uint16_t kKeyFields[] = {AlertsVol::kNotifyDate, AlertsVol::kNotifyTime, AlertsVol::kMessage,
                                        AlertsVol::kUid};
constexpr std::uint16_t kDuplicateFields[] = {AlertsVol::kAlertDate, AlertsVol::kAlertTime, AlertsVol::kObjectUid};

constexpr TableSchema kSchema{kFields, kKeyFields, AlertsVol::kUid, kDuplicateFields, AlertsVol::kUid, "Reminder"};

QString PrivatePath(const QString& name)
{
    const QString bare = name.isEmpty() ? GetAlertsTableName() : name;
    // ALERTS equals its own file name and goes to the Private directory; old/ALERTS does not and
    // is returned as given.
    if (QFileInfo(bare).fileName() != bare)
        return bare;   // a path keeps its directory
    return QDir(GetPrivateDir()).filePath(bare);
}

}  // namespace

QString GetAlertsTableName() { return QStringLiteral("ALERTS"); }

AlertsVol::AlertsVol(const QString& name)
{
    SetName(PrivatePath(name), kUid, 0);
}

int AlertsVol::GetDuplicateFields(std::uint16_t* list, int nMax)
{
    // The 3 is the length of kDuplicateFields and has to follow it.
    return GetSchemaDuplicateFields(kSchema, list, nMax < 3 ? nMax : 3);
}

DbResult AlertsVol::DeleteRecord()
{
    // Read while the row still exists, since the owner update after the deletion works from this
    // copy.
    AlertsRec row(*this);
    if (const DbResult r = row.Read(); r != kDbOk)
        return r;
    // The row goes first: one that cannot go (another user holds it) leaves
    // its owner naming it. The bookkeeping never fails the deletion: a
    // missing owner is skipped.
    const DbResult r = Volume::DeleteRecord();
    if (r == kDbOk)
        (void)UpdateOwnerOfReminder(row, true, false);
    GnLastDbResult = r;
    return r;
}

void AlertsVol::DeleteRowOfDeletedOwner(std::int32_t uid)
{
    if (uid <= 0)
        return;
    AlertsVol alerts;
    if (!alerts.Open())
        return;
    // The qualified call bypasses the override above, which would go on to update the owner.
    if (alerts.FindUid(uid) == 0)
        (void)alerts.Volume::DeleteRecord();
    (void)alerts.Close();
}

QString AlertsVol::GetDefaultName() { return GetAlertsTableName(); }

bool AlertsVol::Open(std::uint16_t uKey)
{
    // Files that exist keep their modes; only those made now take the mask.
    struct OwnerOnlyMask {
        // Under mask 077 a file asked for as 0666 is made 0600. The mask belongs to the whole
        // process, so the destructor restores the old one however Open ends.
        mode_t saved = ::umask(077);
        ~OwnerOnlyMask() { ::umask(saved); }
    } mask;
    return Volume::Open(uKey);
}

void AlertsVol::SetupFields(bool bOpened)
{
    if (!bOpened)
        return;
    // Shared by every ALERTS table: the formatters hold nothing of a table.
    static const EnumFldFmtr type(static_cast<std::uint16_t>(kReminderTypeCaptionBase),
                                  static_cast<std::uint16_t>(kReminderTypeCaptions.size()), 15, true);
    static const BoolFldFmtr recurring(kRecurringNoTextId, 2, 3);
    GetField(kType)->SetFmtr(&type);
    GetField(kRecurring)->SetFmtr(&recurring);
}

bool AlertsVol::Create() { return CreateFromSchema(kSchema); }

bool AlertsVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kSchema, bOnlyMissing); }

bool AlertsVol::IsValidTable() { return IsValidSchemaTable(kSchema); }

std::uint16_t AlertsVol::UseTypeDateIndex()
{
    const std::uint16_t previous = GetFirstKeyField();
    constexpr std::uint16_t kTypeDate[] = {kType, kAlertDate};
    std::uint16_t id = FindIndex(kTypeDate, 2);
    // AddIndex answers a result code, not an id, so the new index is looked up again. If it cannot
    // be added, id stays 0 and the current order is kept.
    if (id == 0 && AddIndex(kTypeDate, 2, kIndexSecondary) == kDbOk)
        id = FindIndex(kTypeDate, 2);
    if (id != 0)
        (void)SwitchToIndex(id);   // a failure is reported inside; the order stays
    return previous;
}
