/*
 * Gives the pool's records access by label number to the user labels, which lie in consecutive
 * fields, and to the last key.
 */
#include "folders/FolderPoolRec.h"

#include "folders/FolderPoolVol.h"
#include "util/ErrorReport.h"

namespace {
constexpr ErrorCode kSite = MakeErrorCode(kLibFolders, 2, 0);
}

FolderPoolRec::FolderPoolRec(FolderPoolVol& volume) : Record(volume) {}

DbResult FolderPoolRec::SetUserLabel(int nLabel, const QString& text)
{
    if (nLabel < 0 || nLabel >= USER_LABELS_COUNT)
        ReportError(kSite | __LINE__, "nLabel < USER_LABELS_COUNT");
    // Label 0 is the field kFirstUserLabel and label 28 the last of the 29. The text is cut to 25
    // characters, the width of these fields in the schema.
    return SetString(static_cast<std::uint16_t>(FolderPoolVol::kFirstUserLabel + nLabel), text.left(kLabelLength));
}

QString FolderPoolRec::GetUserLabel(int nLabel) const
{
    if (nLabel < 0 || nLabel >= USER_LABELS_COUNT)
        ReportError(kSite | __LINE__, "nLabel < USER_LABELS_COUNT");
    return GetString(static_cast<std::uint16_t>(FolderPoolVol::kFirstUserLabel + nLabel));
}

DbResult FolderPoolRec::SetLastKey(std::int16_t key) { return SetShort(FolderPoolVol::kLastKey, key); }

std::int16_t FolderPoolRec::GetLastKey() const { return GetShort(FolderPoolVol::kLastKey); }
