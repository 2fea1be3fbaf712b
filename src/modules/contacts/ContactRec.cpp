/*
 * Turns a contact's stored fields into the phones, captions, names and summary the program shows.
 * The phone accessors check their index, map it to a field and read or write the record; labels
 * and dial formats come from the record or from the phone-book defaults, as its Use Custom Labels
 * flag says. User labels are settings and not record fields, so they are static and the same for
 * all contacts. The name texts build on one another, from FormatPersonName up to
 * BuildContactSummary, and take a plain Record; the members of ContactRec pass themselves in.
 */
#include "modules/contacts/ContactRec.h"

#include "browser/links/LinkInfo.h"
#include "db/Volume.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactVol.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <array>
#include <string_view>

namespace {

constexpr unsigned kFile = 62;

// The built-in captions of the user labels, index 0-24.
constexpr std::array<std::string_view, ContactRec::TOTAL_USER_LABELS> GauDefLabels = {
    "UserCheckbox 1", "UserCheckbox 2", "UserCheckbox 3", "UserCheckbox 4", "UserCheckbox 5",
    "UserCheckbox 6", "UserList 1:",    "UserList 2:",    "UserList 3:",    "UserList 4:",
    "UserList 5:",    "UserList 6:",    "UserDate 1:",    "UserDate 2:",    "UserNumeric 1:",
    "UserCurrency 1:", "UserText 1:",   "UserText 2:",    "State:",         "&Zip Code:",
    "Assistant:",     "Pos&ition:",     "Compan&y:",      "Depart&ment:",   "Cate&gory:",
};

constexpr unsigned kWorkId = 5044;
constexpr unsigned kPersonalId = 5045;
constexpr unsigned kAtId = 5046;
constexpr unsigned kNoNameId = 5037;

// A missing resource gives the built-in English text instead of an empty caption.
QString Text(unsigned id, const char* fallback)
{
    return HasResString(id) ? LoadResString(id) : QString::fromUtf8(fallback);
}

void Check(bool bValid, unsigned line, const char* text)
{
    if (!bValid)
        ReportError(MakeErrorCode(kLibModules, kFile, line), "%s", text);
}

// The line is taken inside this helper, so the reported code tells which rule was broken, not
// which accessor was called.
void CheckPhone(int ePhone) { Check(ePhone >= 0 && ePhone < PHONE_SETUP_COUNT, __LINE__, "ePhone < ContactRec::PHONE_SETUP_COUNT"); }
void CheckLabel(int eLabel) { Check(eLabel >= 0 && eLabel < PHONE_LABEL_COUNT, __LINE__, "eLabel < ContactRec::PHONE_LABEL_COUNT"); }

// One flag switches both the four labels and the six dial formats; without it the record's own
// values are kept but not read.
bool UsesCustom(const Record& record) { return record.GetShort(FID_CONTACT_USE_CUSTOM_LABELS) != 0; }

// A built-in caption and its key in [Phone Book] (the caption without '&' and
// ':'), made once: every open of a contact table asks for all of them.
struct DefaultLabel {
    QString caption;
    QString key;
};

const DefaultLabel& DefaultLabelOf(int nIndex)
{
    static const std::array<DefaultLabel, ContactRec::TOTAL_USER_LABELS> labels = [] {
        std::array<DefaultLabel, ContactRec::TOTAL_USER_LABELS> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i].caption = QString::fromUtf8(GauDefLabels[i].data(), static_cast<qsizetype>(GauDefLabels[i].size()));
            // "Compan&y:" gives the key "Company". Changing a built-in caption can therefore
            // change its key, and a label stored under the old key would no longer be found.
            made[i].key = StripCaption(made[i].caption);
        }
        return made;
    }();
    Check(nIndex >= 0 && nIndex < ContactRec::TOTAL_USER_LABELS, __LINE__, "nIndex < DIM(GauDefLabelIds)");
    return labels[static_cast<std::size_t>(nIndex)];
}

QString WorkCaption() { return Text(kWorkId, "Work"); }
QString PersonalCaption() { return Text(kPersonalId, "Personal"); }

}  // namespace

ContactRec::ContactRec(ContactVol& volume) : Record(volume) {}

QString ContactRec::GetDefaultUserLabel(int nIndex) { return DefaultLabelOf(nIndex).caption; }

QString ContactRec::GetUserLabel(int nIndex)
{
    const DefaultLabel& label = DefaultLabelOf(nIndex);
    // The built-in caption goes in as the default, so a label that was never set still has a text.
    return GetIniString(PhoneBookSection(), label.key, label.caption);
}

// The list is a snapshot: a label first set after it was taken reads as built-in until the keys
// are fetched again.
QStringList ContactRec::GetHeldLabelKeys()
{
    return Seam<ProfileBackend>::Get().Keys(ProfileFile::Private, PhoneBookSection());
}

QString ContactRec::GetUserLabel(int nIndex, const QStringList& heldKeys)
{
    // Each read of a setting looks at the file anew; most labels are never set.
    const DefaultLabel& label = DefaultLabelOf(nIndex);
    // Case is ignored, so a key held as "company" still counts for "Company".
    return heldKeys.contains(label.key, Qt::CaseInsensitive) ? GetIniString(PhoneBookSection(), label.key, label.caption)
                                                             : label.caption;
}

QString ContactRec::GetUserCaption(int nIndex, const QStringList& heldKeys)
{
    // The key is the built-in caption already stripped, so a label that is not held needs neither
    // a read nor StripCaption.
    const DefaultLabel& label = DefaultLabelOf(nIndex);
    return heldKeys.contains(label.key, Qt::CaseInsensitive)
               ? StripCaption(GetIniString(PhoneBookSection(), label.key, label.caption))
               : label.key;
}

bool ContactRec::SetUserLabel(int nIndex, const QString& text)
{
    // Only the key is stripped; the text is handed on as given, with any '&' and ':'.
    return WriteIniString(PhoneBookSection(), DefaultLabelOf(nIndex).key, text);
}

std::uint16_t ContactRec::GetAddrFieldOffset(int eNum)
{
    Check(eNum >= 0 && eNum < CONTACT_ADDR_COUNT, __LINE__, "eNum < CONTACT_ADDR_COUNT");
    // Added to a work field's id, this gives the same field of the other address: 0 * 8 = 0 for
    // work, 1 * 8 = 8 for personal.
    return static_cast<std::uint16_t>(CONTACT_ADDR_OFFSET * eNum);
}

QString ContactRec::GetPhone(int ePhone, bool bWithExtension) const
{
    CheckPhone(ePhone);
    QString phone = GetString(ContactPhoneField(ePhone));
    // Phones 2 to 5 have no extension, and the index test keeps them from GetAddrFieldOffset,
    // which would report them as out of range. An empty phone stays empty even when an extension
    // is stored.
    if (bWithExtension && ePhone < CONTACT_ADDR_COUNT && !phone.isEmpty()) {
        const QString extension = GetString(FID_CONTACT_WORK_EXTENSION + GetAddrFieldOffset(ePhone));
        if (!extension.isEmpty())
            phone += QStringLiteral(" x") + extension;
    }
    return phone;
}

DbResult ContactRec::SetPhone(int ePhone, const QString& text)
{
    CheckPhone(ePhone);
    return SetString(ContactPhoneField(ePhone), text);
}

QString ContactRec::GetPhoneLabel(int eLabel) const
{
    CheckLabel(eLabel);
    return UsesCustom(*this) ? GetString(ContactPhoneLabelField(eLabel)) : GetDefaultPhoneLabel(eLabel);
}

DbResult ContactRec::SetPhoneLabel(int eLabel, const QString& text)
{
    // Writes the record's own label whether or not the record uses custom labels; GetPhoneLabel
    // goes on giving the default until that flag is set.
    CheckLabel(eLabel);
    return SetString(ContactPhoneLabelField(eLabel), text);
}

int ContactRec::GetPhoneSetup(int ePhone) const
{
    CheckPhone(ePhone);
    return UsesCustom(*this) ? GetShort(ContactPhoneSetupField(ePhone)) : GetDefaultPhoneSetup(ePhone);
}

DbResult ContactRec::SetPhoneSetup(int ePhone, int nFormat)
{
    CheckPhone(ePhone);
    // The field holds 16 bits, so nFormat has to lie between -32768 and 32767.
    return SetShort(ContactPhoneSetupField(ePhone), static_cast<std::int16_t>(nFormat));
}

bool ContactRec::IsSpeedDial(int n) const
{
    CheckPhone(n);
    return GetShort(ContactSpeedDialField(n)) != 0;
}

DbResult ContactRec::SetSpeedDial(int n, bool bFlag)
{
    CheckPhone(n);
    return SetShort(ContactSpeedDialField(n), bFlag ? 1 : 0);
}

bool ContactRec::UsesCustomLabels() const { return UsesCustom(*this); }

QString ContactRec::GetPhoneCaption(int n) const
{
    CheckPhone(n);
    if (n < CONTACT_ADDR_COUNT)
        return GetAddressCaption(n);
    // Labels are counted from the third phone: phone 2 has label 0, phone 5 has label 3.
    return StripCaption(GetPhoneLabel(n - CONTACT_ADDR_COUNT));
}

QString ContactRec::GetAddressCaption(int n) const
{
    Check(n >= 0 && n < CONTACT_ADDR_COUNT, __LINE__, "eNum < CONTACT_ADDR_COUNT");
    if (n == 0)
        return WorkCaption();
    // Trimmed first, so a type made only of spaces counts as blank.
    const QString type = GetString(FID_CONTACT_ADDRESS_TYPE).trimmed();
    return type.isEmpty() ? PersonalCaption() : type;
}

QString ContactRec::GetName() const { return BuildContactName(*this); }
QString ContactRec::GetFullName() const { return BuildContactFullName(*this); }
QString ContactRec::GetNameAtCompany() const { return BuildContactNameAtCompany(*this); }
QString ContactRec::GetSummary() const { return BuildContactSummary(*this); }
LinkInfo ContactRec::GetLinkInfo() const { return BuildContactLinkInfo(*this); }

QString FormatPersonName(const QString& last, const QString& first)
{
    // These two returns keep a comma or space from standing beside an empty part. With both parts
    // empty the result is empty, which the callers take as having no name.
    if (last.isEmpty())
        return first;
    if (first.isEmpty())
        return last;
    return GetUseCommaFormat() ? last + QStringLiteral(", ") + first : first + QLatin1Char(' ') + last;
}

QString FormatNameAtCompany(const QString& last, const QString& first, const QString& company)
{
    const QString name = FormatPersonName(last, first);
    if (name.isEmpty())
        return company.isEmpty() ? Text(kNoNameId, "<No Name>") : company;
    if (company.isEmpty())
        return name;
    return name + Text(kAtId, " @ ") + company;
}

QString BuildContactName(const Record& record)
{
    return FormatPersonName(record.GetString(FID_CONTACT_LAST_NAME), record.GetString(FID_CONTACT_FIRST_NAME));
}

QString BuildContactFullName(const Record& record)
{
    const QString name = BuildContactName(record);
    // A title is put only before an existing name; a contact with nothing but a title gives an
    // empty text.
    if (name.isEmpty() || !GetIncludeTitle())
        return name;
    const QString title = record.GetString(FID_CONTACT_TITLE);
    return title.isEmpty() ? name : title + QLatin1Char(' ') + name;
}

QString BuildContactNameAtCompany(const Record& record)
{
    return FormatNameAtCompany(record.GetString(FID_CONTACT_LAST_NAME), record.GetString(FID_CONTACT_FIRST_NAME),
                               record.GetString(FID_CONTACT_COMPANY));
}

QString BuildContactSummary(const Record& record)
{
    QString summary = BuildContactNameAtCompany(record);
    const QString phone = record.GetString(FID_CONTACT_WORK_PHONE);
    // Without a work phone the extension is left out too. With everything set the text reads like
    // "First Last @ Company - 555-0100 x12".
    if (summary.isEmpty() || phone.isEmpty())
        return summary;
    summary += QStringLiteral(" - ") + phone;
    const QString extension = record.GetString(FID_CONTACT_WORK_EXTENSION);
    if (!extension.isEmpty())
        summary += QStringLiteral(" x") + extension;
    return summary;
}

LinkInfo BuildContactLinkInfo(const Record& record)
{
    LinkInfo info;
    // A record without a volume is allowed; tableFile then keeps its initial value.
    if (const Volume* volume = record.GetVolume())
        info.tableFile = volume->GetName();
    info.viewType = static_cast<std::int16_t>(ContactVol::kViewType);
    info.uid = record.GetUid();
    // The description is the summary as it reads now; a later change to the contact does not alter
    // this LinkInfo.
    info.description = BuildContactSummary(record);
    return info;
}
