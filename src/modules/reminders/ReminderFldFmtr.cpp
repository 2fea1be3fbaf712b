/*
 * Turns a reminder uid into a Yes or No text and a matching bitmap. Both go through IsSet, so they
 * always agree: uid 17 gives Yes, 0 or a negative value No.
 */
#include "modules/reminders/ReminderFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 71, 0);

QString Text(unsigned id, const char* fallback)
{
    // The built-in English word stands in when the resource has no such string.
    return HasResString(id) ? LoadResString(id) : QString::fromUtf8(fallback);
}

}  // namespace

void ReminderFldFmtr::CheckField(std::uint16_t uField) const
{
    // The low part of kSite is left at 0 to take the line number.
    if (uField != m_uField)
        ReportError(kSite | __LINE__, "uField == uFid");
}

bool ReminderFldFmtr::IsSet(Record& record, std::uint16_t uField) const
{
    CheckField(uField);
    return record.GetLong(uField) > 0;
}

QString ReminderFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    return IsSet(record, uField) ? Text(kYesTextId, "Yes") : Text(kNoTextId, "No");
}

std::uint16_t ReminderFldFmtr::GetKind() const { return kFieldLong; }

unsigned ReminderFldFmtr::GetBitmapId(Record& record, std::uint16_t uField) const
{
    return IsSet(record, uField) ? m_bitmapId : kBlankBitmapId;
}
