#include "modules/contacts/ContactVol.h"

#include "db/FieldDesc.h"
#include "modules/contacts/ContactDialHook.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactReminderHook.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/PhoneLabelFldFmtr.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderFldFmtr.h"
#include "platform/dbengine/DbSession.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

#include <memory>
#include <optional>

namespace {

constexpr unsigned kFile = 64;
constexpr std::uint16_t kBirthdayBitmap = 4850;
constexpr std::uint16_t kPhoneCallBitmap = 4841;

// The formatters every ContactVol shares, with the count of the live ones.
struct SharedContactFormatters {
    int users = 0;
    std::unique_ptr<PhoneLabelFldFmtr> phoneLabels;
    std::unique_ptr<ReminderFldFmtr> birthdays;
    std::unique_ptr<ReminderFldFmtr> callBack;
};

SharedContactFormatters& Shared()
{
    static SharedContactFormatters shared;
    return shared;
}

QString Text(unsigned id, const char* fallback)
{
    return HasResString(id) ? LoadResString(id) : QString::fromUtf8(fallback);
}

// The birthday rows of a series share its _Recurring Uid; found through the
// index on that field, deleted one after another (the plain delete moves on).
void DeleteBirthdaySeries(AlertsVol& alerts, std::int32_t seriesUid)
{
    const QString key = QString::number(seriesUid);
    if (alerts.SeekString(AlertsVol::kRecurringUid, key) != 0)
        return;
    Record& row = alerts.GetRecord();
    while (row.Read() == kDbOk && row.GetString(AlertsVol::kRecurringUid) == key) {
        if (alerts.Volume::DeleteRecord() != kDbOk)
            return;
    }
}

}  // namespace

QString GetContactTableName() { return QStringLiteral("CONTACT"); }

ContactVol::ContactVol() { AcquireFormatters(); }

ContactVol::ContactVol(const QString& name)
    : FolderVol(name.isEmpty() ? GetContactTableName() : name, FID_CONTACT_UID, FID_CONTACT_NOTES)
{
    AcquireFormatters();
}

ContactVol::~ContactVol()
{
    SharedContactFormatters& shared = Shared();
    if (--shared.users == 0) {
        shared.phoneLabels.reset();
        shared.birthdays.reset();
        shared.callBack.reset();
    }
}

void ContactVol::AcquireFormatters()
{
    SharedContactFormatters& shared = Shared();
    if (shared.users++ == 0) {
        shared.phoneLabels = std::make_unique<PhoneLabelFldFmtr>();
        shared.birthdays = std::make_unique<ReminderFldFmtr>(FID_CONTACT_DISPLAY_BIRTHDAY, kBirthdayBitmap);
        shared.callBack = std::make_unique<ReminderFldFmtr>(FID_CONTACT_CALL_BACK_SCHEDULED, kPhoneCallBitmap);
    }
}

int ContactVol::GetDuplicateFields(std::uint16_t* list, int nMax)
{
    return GetSchemaDuplicateFields(kContactSchema, list, nMax < 2 ? nMax : 2);
}

DbResult ContactVol::DeleteRecord()
{
    ContactRec contact(*this);
    if (const DbResult r = contact.Read(); r != kDbOk)
        return r;
    const std::int32_t birthdays = contact.GetLong(FID_CONTACT_DISPLAY_BIRTHDAY);
    const std::int32_t callBack = contact.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED);
    if (birthdays != 0 || callBack != 0) {
        // Reminders that cannot be found, or a table that does not open,
        // never keep the contact.
        AlertsVol alerts;
        if (alerts.Open(AlertsVol::kRecurringUid)) {
            if (birthdays != 0)
                DeleteBirthdaySeries(alerts, birthdays);
            if (callBack != 0 && alerts.FindUid(callBack) == 0)
                (void)alerts.Volume::DeleteRecord();
            (void)alerts.Close();
        }
    }
    // The Volume delete takes the links with the record.
    const DbResult deleted = Volume::DeleteRecord();
    // Its speed-dial entries would name a contact that no longer exists.
    if (deleted == kDbOk)
        Seam<ContactDialHook>::Get().ContactDeleted(contact);
    return deleted;
}

int ContactVol::CopyRecord(Record& source)
{
    // The copy is made from a scratch buffer without the reminder ids, so the
    // stored copy never names the source's reminders: deleting it would
    // otherwise delete them, and a failed schedule would leave them shared.
    Record scratch;
    scratch.Assign(source);
    if (scratch.SetLong(FID_CONTACT_DISPLAY_BIRTHDAY, 0) != kDbOk
        || scratch.SetLong(FID_CONTACT_CALL_BACK_SCHEDULED, 0) != kDbOk)
        return GnLastDbResult;
    const int copied = FolderVol::CopyRecord(scratch);
    if (copied != 0)
        return copied;
    const bool bCallBack = source.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED) != 0;
    const bool bBirthdays = source.GetLong(FID_CONTACT_DISPLAY_BIRTHDAY) != 0;
    if (!bCallBack && !bBirthdays)
        return 0;
    ContactRec copy(*this);
    copy.Assign(GetRecord());
    return Seam<ContactReminderHook>::Get().ScheduleForCopy(copy, bCallBack, bBirthdays);
}

void ContactVol::SetupFields(bool bOpened)
{
    if (bOpened) {
        const PhoneLabelFldFmtr* labels = Shared().phoneLabels.get();
        for (std::uint16_t f = FID_CONTACT_LABEL1; f <= FID_CONTACT_LABEL4; ++f)
            GetField(f)->SetFmtr(labels);
        // The reminder ids are the program's own: shown as set or not, never offered for editing.
        GetField(FID_CONTACT_DISPLAY_BIRTHDAY)->SetFmtr(Shared().birthdays.get());
        GetField(FID_CONTACT_CALL_BACK_SCHEDULED)->SetFmtr(Shared().callBack.get());
    }
    FolderVol::SetupFields(bOpened);
    // A table opened without its folder still shows the phone-book captions.
    if (bOpened && !bOpeningFolder) {
        SetFieldCaptions();
        bOpenedWithDefaultCaptions = bUseDefaultLabels;
    }
}

QString ContactVol::GetImportText(Record& source, std::uint16_t uField)
{
    if (uField == FID_CONTACT_SPOUSE)
        return QString();
    return FolderVol::GetImportText(source, uField);
}

bool ContactVol::ImportsFieldAsText(std::uint16_t uField)
{
    return uField == FID_CONTACT_SPOUSE || FolderVol::ImportsFieldAsText(uField);
}

bool ContactVol::IsValidTable() { return IsValidSchemaTable(kContactSchema); }

bool ContactVol::IsContactTable(Volume& volume)
{
    return volume.NumFields() == CONTACT_FIELD_COUNT
           && volume.GetField(FID_CONTACT_UID)->GetName() == QLatin1String(kContactSchemaFields[FID_CONTACT_UID - 1].name);
}

bool ContactVol::IsContactTable(const std::vector<DbFieldDesc>& fields)
{
    return fields.size() == CONTACT_FIELD_COUNT
           && fields[FID_CONTACT_UID - 1].name == QLatin1String(kContactSchemaFields[FID_CONTACT_UID - 1].name);
}

QString ContactVol::GetDefaultName() { return GetContactTableName(); }

bool ContactVol::Create() { return CreateFromSchema(kContactSchema); }

bool ContactVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kContactSchema, bOnlyMissing); }

void ContactVol::SetFieldCaptions()
{
    if (!IsOpen())
        return;
    const auto caption = [this](std::uint16_t field, const QString& text) { GetField(field)->SetLabel(text); };
    // The folder's own label, else the phone book's; which of those the
    // settings hold is looked at once, at the first one needed.
    std::optional<QStringList> held;
    const auto label = [this, &held](int n) {
        const QString own = bUseDefaultLabels ? QString() : GetCustomLabel(n);
        if (!own.isEmpty())
            return StripCaption(own);
        if (!held)
            held = ContactRec::GetHeldLabelKeys();
        return ContactRec::GetUserCaption(n, *held);
    };
    for (int n = 0; n < 18; ++n)
        caption(static_cast<std::uint16_t>(FID_CONTACT_USER_CHECKBOX1 + n), label(n));
    const QString work = Text(5044, "Work") + QLatin1Char(' ');
    const QString personal = Text(5045, "Personal") + QLatin1Char(' ');
    // Each label is read from the settings once, also where two fields show it.
    const QString state = label(18);
    const QString zip = label(19);
    caption(FID_CONTACT_WORK_STATE, work + state);
    caption(FID_CONTACT_PERSONAL_STATE, personal + state);
    caption(FID_CONTACT_WORK_ZIP, work + zip);
    caption(FID_CONTACT_PERSONAL_ZIP, personal + zip);
    constexpr std::uint16_t kWorkLabels[] = {FID_CONTACT_ASSISTANT, FID_CONTACT_POSITION, FID_CONTACT_COMPANY,
                                             FID_CONTACT_DEPARTMENT, FID_CONTACT_CATEGORY};
    for (int n = 0; n < 5; ++n)
        caption(kWorkLabels[n], label(20 + n));
}

QString ContactVol::GetDefaultUserLabel(int nLabel)
{
    if (nLabel < 0 || nLabel >= ContactRec::TOTAL_USER_LABELS)
        ReportError(MakeErrorCode(kLibModules, kFile, __LINE__), "nLabel < ContactRec::TOTAL_USER_LABELS");
    return ContactRec::GetUserLabel(nLabel);
}
