/*
 * Shows whether a BLOB field holds data, not the data itself. GetBitmapId makes the choice and
 * GetText loads the string of the id it returns, so text and bitmap agree.
 */
#include "db/formatters/BlobFldFmtr.h"

#include "db/Blob.h"
#include "db/FieldKind.h"
#include "db/Record.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

namespace {
constexpr ErrorCode kSite = MakeErrorCode(kLibDb, 20, 0);
constexpr unsigned kNoTextId = 16905;    // "No"
constexpr unsigned kYesTextId = 16906;   // "Yes"
}  // namespace

QString BlobFldFmtr::GetTextBuf(Record& record, std::uint16_t uField, int size) const
{
    // Stricter than the base class, which answers a size of 0 with an empty text.
    TS_ASSERT(kSite | __LINE__, size > 1);
    return FieldFmtr::GetTextBuf(record, uField, size);
}

QString BlobFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    return LoadResString(GetBitmapId(record, uField));
}

std::uint16_t BlobFldFmtr::GetKind() const { return kFieldMemo; }

unsigned BlobFldFmtr::GetBitmapId(Record& record, std::uint16_t uField) const
{
    return Blob(record, uField).HasData() ? kYesTextId : kNoTextId;
}
