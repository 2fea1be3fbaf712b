/*
 * Reads and writes the phone book's options through the ini functions and keeps no values of its
 * own. Most named getters and setters go through four generic functions, which use the enum value
 * as an index into the header's key tables. Dial formats and phone labels build their key from a
 * number instead. The section name, the key patterns and some defaults come from string resources,
 * with a literal in the code for when the resource is missing.
 */
#include "modules/contacts/ContactSettings.h"

#include "modules/contacts/ContactFields.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/Profile.h"
#include "util/ResString.h"

namespace {

constexpr unsigned kFile = 61;

QString KeyName(std::string_view key) { return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())); }

// Id 0 stands for "no resource" and goes straight to the literal. So SalutationText asks for
// resource 4963 and falls back to "Dear", while SalutationEnd, with id 0, gets ":" at once.
QString TextOr(unsigned id, std::string_view fallback)
{
    return id != 0 && HasResString(id) ? LoadResString(id) : QString::fromUtf8(fallback.data(), static_cast<qsizetype>(fallback.size()));
}

// Must keep the order of GauDefPhoneLabels: GetDefaultPhoneLabel takes both entries by the same
// index.
constexpr std::array<std::string_view, 4> kPhoneLabelFallbacks = {"Fa&x:", "Pa&ger:", "Car:", "Other:"};

// The index goes into the key unchanged: with the literal pattern, phone 3 is kept under
// "DialFormat3". The %d is replaced as plain text, so a resource pattern needs it to give each
// phone its own key.
QString DialFormatKey(int ePhone)
{
    const QString format = HasResString(5145) ? LoadResString(5145) : QStringLiteral("DialFormat%d");
    return QString(format).replace(QStringLiteral("%d"), QString::number(ePhone));
}

// Unlike the dial formats, labels count from 1 in the key: label 0 becomes "PhoneLabel &1:" with
// the literal pattern. The '&' and ':' belong to the key, so changing them would lose touch with
// stored captions.
QString PhoneLabelKey(int eLabel)
{
    const QString format = HasResString(5144) ? LoadResString(5144) : QStringLiteral("PhoneLabel &%d:");
    return QString(format).replace(QStringLiteral("%d"), QString::number(eLabel + 1));
}

void CheckPhone(int ePhone)
{
    if (ePhone < 0 || ePhone >= PHONE_SETUP_COUNT)
        ReportError(MakeErrorCode(kLibModules, kFile, __LINE__), "ePhone < ContactRec::PHONE_SETUP_COUNT");
}

void CheckLabel(int eLabel)
{
    if (eLabel < 0 || eLabel >= PHONE_LABEL_COUNT)
        ReportError(MakeErrorCode(kLibModules, kFile, __LINE__), "eLabel < ContactRec::PHONE_LABEL_COUNT");
}

}  // namespace

QString PhoneBookSection() { return TextOr(kPhoneBookSectionId, "Phone Book"); }

// The setting is the array index, so ContactIntSetting and kContactIntKeys must stay in the same
// order: kSetIncludeSalutation is 5 and picks the sixth row, with default 1.
int GetContactInt(ContactIntSetting setting)
{
    const ContactIntKey& k = kContactIntKeys[static_cast<std::size_t>(setting)];
    return GetIniInt(PhoneBookSection(), KeyName(k.key), k.defaultValue);
}

bool SetContactInt(ContactIntSetting setting, int value)
{
    const ContactIntKey& k = kContactIntKeys[static_cast<std::size_t>(setting)];
    return WriteIniInt(PhoneBookSection(), KeyName(k.key), value);
}

// ContactStringSetting and kContactStringKeys must match in order too. The default is worked out
// on each call, before the file is read.
QString GetContactString(ContactStringSetting setting)
{
    const ContactStringKey& k = kContactStringKeys[static_cast<std::size_t>(setting)];
    return GetIniString(PhoneBookSection(), KeyName(k.key), TextOr(k.defaultId, k.defaultValue));
}

bool SetContactString(ContactStringSetting setting, const QString& value)
{
    const ContactStringKey& k = kContactStringKeys[static_cast<std::size_t>(setting)];
    return WriteIniString(PhoneBookSection(), KeyName(k.key), value);
}

QString GetDefaultCity() { return GetContactString(kSetDefaultCity); }
QString GetDefaultState() { return GetContactString(kSetDefaultState); }
QString GetDefaultZipCode() { return GetContactString(kSetDefaultZipCode); }
QString GetDefaultTitle() { return GetContactString(kSetDefaultTitle); }
QString GetDefaultCategory() { return GetContactString(kSetDefaultCateg); }

int GetDefaultPhoneSetup(int ePhone)
{
    CheckPhone(ePhone);
    const int value = GetIniInt(PhoneBookSection(), DialFormatKey(ePhone), 0);
    return value < 0 || value > kMaxDialFormat ? 0 : value;
}

// The format is written as given; the range is applied on reading, so a 9 passed here comes back
// as 0.
bool SetDefaultPhoneSetup(int ePhone, int nFormat)
{
    CheckPhone(ePhone);
    return WriteIniInt(PhoneBookSection(), DialFormatKey(ePhone), nFormat);
}

QString GetDefaultPhoneLabel(int eLabel)
{
    CheckLabel(eLabel);
    const auto i = static_cast<std::size_t>(eLabel);
    return GetIniString(PhoneBookSection(), PhoneLabelKey(eLabel), TextOr(GauDefPhoneLabels[i], kPhoneLabelFallbacks[i]));
}

bool SetDefaultPhoneLabel(int eLabel, const QString& text)
{
    CheckLabel(eLabel);
    return WriteIniString(PhoneBookSection(), PhoneLabelKey(eLabel), text);
}

int GetOutputToFax() { return GetContactInt(kSetOutputToFax); }
int GetLastMailMergeWP() { return GetContactInt(kSetLastMailMergeWP); }
// Flags are kept as integers: a getter takes every nonzero value as true, and the setters write 1
// or 0.
bool GetAskForFax() { return GetContactInt(kSetAskForFax) != 0; }
QString GetPagerMsg() { return GetContactString(kSetPagerMsg); }
bool GetIncludeTitle() { return GetContactInt(kSetIncludeTitle) != 0; }
bool GetIncludePosition() { return GetContactInt(kSetIncludePosition) != 0; }
bool GetIncludeSalutation() { return GetContactInt(kSetIncludeSalutation) != 0; }
QString GetSalutationText() { return GetContactString(kSetSalutationText); }
QString GetSalutationEnd() { return GetContactString(kSetSalutationEnd); }
bool GetUseCommaFormat() { return GetContactInt(kSetUseCommaFormat) != 0; }

bool SetOutputToFax(int value) { return SetContactInt(kSetOutputToFax, value); }
bool SetLastMailMergeWP(int value) { return SetContactInt(kSetLastMailMergeWP, value); }
bool SetAskForFax(bool bAsk) { return SetContactInt(kSetAskForFax, bAsk ? 1 : 0); }
bool SetPagerMsg(const QString& text) { return SetContactString(kSetPagerMsg, text); }
bool SetIncludeTitle(bool bInclude) { return SetContactInt(kSetIncludeTitle, bInclude ? 1 : 0); }
bool SetIncludePosition(bool bInclude) { return SetContactInt(kSetIncludePosition, bInclude ? 1 : 0); }
bool SetIncludeSalutation(bool bInclude) { return SetContactInt(kSetIncludeSalutation, bInclude ? 1 : 0); }
bool SetSalutationText(const QString& text) { return SetContactString(kSetSalutationText, text); }
bool SetSalutationEnd(const QString& text) { return SetContactString(kSetSalutationEnd, text); }
bool SetUseCommaFormat(bool bUse) { return SetContactInt(kSetUseCommaFormat, bUse ? 1 : 0); }

// Removes these characters wherever they stand, not just at the end: "Pa&ger:" becomes "Pager".
QString StripCaption(const QString& caption)
{
    QString text = caption;
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char(':'));
    return text;
}
