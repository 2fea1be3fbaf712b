/*
 * Turns the stored fields of a call into summaries and links, and reads and writes the phone log's
 * INI settings. The record methods work on the record's current field values. The settings are
 * static, need no open table and go to the INI file at each call, so a changed setting is seen by
 * the next getter.
 */
#include "modules/phonelog/PhoneLogRec.h"

#include "browser/links/LinkOps.h"
#include "db/formatters/EnumFldFmtr.h"
#include "modules/contacts/ContactRec.h"
#include "modules/phonelog/PhoneLogTexts.h"
#include "modules/phonelog/PhoneLogVol.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/Profile.h"

#include <array>

namespace {

constexpr unsigned kFile = 390;
// The default captions of the user fields, by string id.
constexpr std::array<unsigned, PhoneLogRec::USER_LABELS_COUNT> GauDefLabelIds = {kUserLabelFirstId,
                                                                                 kUserLabelFirstId + 1};

// Both ends of the range are tested, as n goes on to index GauDefLabelIds.
void CheckUserIndex(int n, unsigned line)
{
    if (n < 0 || n >= PhoneLogRec::USER_LABELS_COUNT)
        ReportError(MakeErrorCode(kLibModules, kFile, line), "%s", "n < PhoneLogRec::USER_LABELS_COUNT");
}

// The key never changes with the caption: the default caption, stripped.
QString UserKey(int n) { return StripUserCaption(PhoneLogRec::GetDefaultUserLabel(n)); }

} // namespace

PhoneLogRec::PhoneLogRec(PhoneLogVol& volume) : Record(volume) {}

QString PhoneLogRec::SectionName() { return PhoneLogText(kPhoneLogTitleId); }

// The type is derived here so that the two fields agree: outcome 5 gives type 0, outcome 1 gives
// type 1. If the outcome cannot be set, the type is left alone and that error is returned.
DbResult PhoneLogRec::SetOutcome(std::int16_t outcome)
{
    DbResult r = SetShort(FID_PHONELOG_OUTCOME, outcome);
    if (r == kDbOk)
        r = SetShort(FID_PHONELOG_TYPE, outcome == kOutcomeIncoming ? kCallIncoming : kCallOutgoing);
    return r;
}

QString PhoneLogRec::GetSummary() const
{
    // The outcome formatter exists only while some PhoneLogVol does; without it the text starts at
    // " - ". A code out of range is shown as the last outcome, so 9 or -1 gives "Incoming".
    const EnumFldFmtr* outcome = PhoneLogVol::OutcomeFormatter();
    const std::int16_t code = GetShort(FID_PHONELOG_OUTCOME);
    QString text = outcome ? outcome->GetChoiceText(code < 0 || code >= OUTCOME_COUNT ? OUTCOME_COUNT - 1 : code)
                           : QString();
    QString description = GetString(FID_PHONELOG_DESCRIPTION);
    // Each control character is replaced one for one, so a line break stored as CR and LF leaves
    // two blanks and the summary stays on one line.
    for (QChar& c : description)
        if (c.unicode() < 32)
            c = u' ';
    return text + QStringLiteral(" - ") + description;
}

LinkInfo PhoneLogRec::GetLinkInfo() const
{
    LinkInfo info;
    info.tableFile = GetVolume() ? GetVolume()->GetName() : QString();
    info.viewType = static_cast<std::int16_t>(PhoneLogVol::kViewType);
    info.uid = GetUid();
    info.description = GetSummary();
    info.date = GetDate(FID_PHONELOG_DATE);
    info.time = GetTime(FID_PHONELOG_TIME);
    return info;
}

QString PhoneLogRec::GetContactFile() const
{
    // An empty field means no linked contact and is kept away from ResolveLinkFile; SetContactFile
    // keeps the same rule when storing.
    const QString stored = GetString(FID_PHONELOG_CONTACT_FILE);
    return stored.isEmpty() ? QString() : ResolveLinkFile(0, stored);
}

DbResult PhoneLogRec::SetContactFile(const QString& path)
{
    return SetString(FID_PHONELOG_CONTACT_FILE, path.isEmpty() ? QString() : StoredLinkFile(path));
}

QString PhoneLogRec::GetContactSummary() const
{
    return FormatNameAtCompany(GetString(FID_PHONELOG_LAST_NAME), GetString(FID_PHONELOG_FIRST_NAME),
                               GetString(FID_PHONELOG_COMPANY));
}

QString PhoneLogRec::GetDefaultUserLabel(int n)
{
    CheckUserIndex(n, __LINE__);
    return PhoneLogText(GauDefLabelIds[static_cast<std::size_t>(n)]);
}

QString PhoneLogRec::GetUserLabel(int n)
{
    CheckUserIndex(n, __LINE__);
    // With the built-in texts, n = 0 reads the key "User 1", whatever caption the user gave, and
    // falls back on "User &1:".
    return GetIniString(SectionName(), UserKey(n), GetDefaultUserLabel(n));
}

bool PhoneLogRec::SetUserLabel(int n, const QString& caption)
{
    CheckUserIndex(n, __LINE__);
    return WriteIniString(SectionName(), UserKey(n), caption);
}

QString PhoneLogRec::GetUserDefault(int n)
{
    CheckUserIndex(n, __LINE__);
    return GetIniString(SectionName(), QStringLiteral("Default ") + UserKey(n));
}

bool PhoneLogRec::SetUserDefault(int n, const QString& value)
{
    CheckUserIndex(n, __LINE__);
    return WriteIniString(SectionName(), QStringLiteral("Default ") + UserKey(n), value);
}

int PhoneLogRec::GetRateMinutes() { return GetIniInt(SectionName(), QStringLiteral("RateMinutes"), 60); }
bool PhoneLogRec::SetRateMinutes(int minutes) { return WriteIniInt(SectionName(), QStringLiteral("RateMinutes"), minutes); }
bool PhoneLogRec::GetExactTime() { return GetIniInt(SectionName(), QStringLiteral("ExactTime"), 1) != 0; }
bool PhoneLogRec::SetExactTime(bool bExact) { return WriteIniInt(SectionName(), QStringLiteral("ExactTime"), bExact ? 1 : 0); }

// Only an empty text gives 100; a text that is not a number gives 0, and "75.50" gives 75.5.
double PhoneLogRec::GetBillingRate()
{
    const QString text = GetIniString(SectionName(), QStringLiteral("BillingRate")).trimmed();
    if (text.isEmpty())
        return 100.0;
    bool ok = false;
    const double rate = text.toDouble(&ok);
    return ok ? rate : 0.0;
}

bool PhoneLogRec::SetBillingRate(double rate)
{
    // Two decimals are kept, so 99.999 is stored as 100.00.
    return WriteIniString(SectionName(), QStringLiteral("BillingRate"), QString::asprintf("%.2f", rate));
}
