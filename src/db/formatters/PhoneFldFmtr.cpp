/*
 * Reports an error for either text call. GetTextBuf does not go through GetText here, so a derived
 * formatter has to override both.
 */
#include "db/formatters/PhoneFldFmtr.h"

#include "db/FieldKind.h"
#include "util/ErrorReport.h"

namespace {
constexpr ErrorCode kSite = MakeErrorCode(kLibDb, 21, 0);
}

QString PhoneFldFmtr::GetTextBuf(Record&, std::uint16_t, int) const
{
    ReportError(kSite | __LINE__, "Assertion failure.");
}

QString PhoneFldFmtr::GetText(Record&, std::uint16_t) const
{
    ReportError(kSite | __LINE__, "Assertion failure.");
}

std::uint16_t PhoneFldFmtr::GetKind() const { return kFieldString; }
