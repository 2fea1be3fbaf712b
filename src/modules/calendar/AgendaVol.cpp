#include "modules/calendar/AgendaVol.h"

#include "browser/links/LinkOps.h"
#include "db/FieldDesc.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/RecurringFldFmtr.h"
#include "modules/reminders/ReminderFldFmtr.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "platform/dbengine/DbSession.h"

#include <memory>

namespace {

// What every AgendaVol shares, with the count of the live ones.
struct SharedAgendaObjects {
    int users = 0;
    std::unique_ptr<RecurringFldFmtr> recurring;
    std::unique_ptr<ReminderFldFmtr> reminder;
    std::unique_ptr<AlertsVol> alerts;
};

SharedAgendaObjects& Shared()
{
    static SharedAgendaObjects shared;
    return shared;
}

}  // namespace

QString GetAgendaTableName() { return QStringLiteral("AGENDA"); }

AlertsVol* GetAlertsVol()
{
    SharedAgendaObjects& shared = Shared();
    if (!shared.alerts) {
        auto alerts = std::make_unique<AlertsVol>();
        if (!alerts->Open())
            return nullptr;   // the open has told why; the next call tries again
        shared.alerts = std::move(alerts);
    }
    return shared.alerts->IsOpen() ? shared.alerts.get() : nullptr;
}

AgendaVol::AgendaVol() { AcquireFormatters(); }

AgendaVol::AgendaVol(const QString& name)
    : FolderVol(name.isEmpty() ? GetAgendaTableName() : name, FID_AGENDA_UID, FID_AGENDA_NOTES)
{
    AcquireFormatters();
}

AgendaVol::~AgendaVol()
{
    SharedAgendaObjects& shared = Shared();
    if (--shared.users == 0) {
        shared.recurring.reset();
        shared.reminder.reset();
        shared.alerts.reset();
    }
}

void AgendaVol::AcquireFormatters()
{
    SharedAgendaObjects& shared = Shared();
    if (shared.users++ == 0) {
        shared.recurring = std::make_unique<RecurringFldFmtr>();
        shared.reminder = std::make_unique<ReminderFldFmtr>(FID_AGENDA_REMINDER, kReminderBitmapId);
    }
}

int AgendaVol::GetDuplicateFields(std::uint16_t* list, int nMax)
{
    return GetSchemaDuplicateFields(kAgendaSchema, list, nMax < 2 ? nMax : 2);
}

DbResult AgendaVol::DeleteRecord()
{
    AgendaRec activity(*this);
    if (const DbResult r = activity.Read(); r != kDbOk)
        return r;
    // The activity goes first, taking its links: one that cannot go (another
    // user holds it) keeps its reminder row. Then the plain delete of the row:
    // its owner is gone.
    const DbResult r = Volume::DeleteRecord();
    if (r == kDbOk)
        AlertsVol::DeleteRowOfDeletedOwner(activity.GetLong(FID_AGENDA_REMINDER));
    GnLastDbResult = r;
    return r;
}

int AgendaVol::CopyRecord(Record& source)
{
    // The copy is made without the source's reminder and series: were a
    // reminder copy to fail, the copy would otherwise name the source's row
    // (and delete it with itself), and "All Related" of the source's series
    // would take the copy along.
    Record scratch;
    scratch.Assign(source);
    if (scratch.SetLong(FID_AGENDA_REMINDER, 0) != kDbOk || scratch.SetLong(FID_AGENDA_RECURRING_UID, 0) != kDbOk)
        return GnLastDbResult;
    const int copied = FolderVol::CopyRecord(scratch);
    if (copied != 0)
        return copied;
    AgendaRec copy(*this);
    copy.Assign(GetRecord());
    // A copy of a series member is a series of its own.
    if (source.GetLong(FID_AGENDA_RECURRING_UID) != 0) {
        if (copy.SetLong(FID_AGENDA_RECURRING_UID, copy.GetUid()) != kDbOk || copy.Modify() != kDbOk)
            return GnLastDbResult;
    }
    const std::int32_t reminder = source.GetLong(FID_AGENDA_REMINDER);
    if (reminder == 0)
        return 0;
    AlertsVol alerts;
    if (!alerts.Open())
        return GnLastDbResult;
    int result = alerts.FindUid(reminder);
    if (result == 0) {
        AlertsRec row(alerts);
        result = row.Read();
        if (result == kDbOk)
            result = row.SetLong(AlertsVol::kObjectUid, copy.GetUid());
        if (result == kDbOk)
            result = row.SetFileName(GetName());
        if (result == kDbOk)
            result = row.Insert(false);
        if (result == kDbOk) {
            result = copy.SetLong(FID_AGENDA_REMINDER, row.GetUid());
            if (result == kDbOk)
                result = copy.Modify();
            if (result == kDbOk)
                result = CreateLink(copy.GetLinkInfo(), row.GetLinkInfo(), true);
        }
    }
    (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    if (result == 0) {
        NotifyAgendaChanged(nullptr);
        NotifyAlertsChanged();
    }
    return result;
}

void AgendaVol::SetupFields(bool bOpened)
{
    if (bOpened) {
        const SharedAgendaObjects& shared = Shared();
        GetField(FID_AGENDA_RECURRING)->SetFmtr(shared.recurring.get());
        GetField(FID_AGENDA_REMINDER)->SetFmtr(shared.reminder.get());
    }
    FolderVol::SetupFields(bOpened);
}

bool AgendaVol::IsValidTable() { return IsValidSchemaTable(kAgendaSchema); }

bool AgendaVol::IsAgendaTable(Volume& volume)
{
    return volume.NumFields() == AGENDA_FIELD_COUNT
           && volume.GetField(FID_AGENDA_UID)->GetName() == QLatin1String(kAgendaSchemaFields[FID_AGENDA_UID - 1].name);
}

QString AgendaVol::GetDefaultName() { return GetAgendaTableName(); }

bool AgendaVol::Create() { return CreateFromSchema(kAgendaSchema); }

bool AgendaVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kAgendaSchema, bOnlyMissing); }
