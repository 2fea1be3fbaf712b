/*
 * Opens the Document Manager's table on the sort saved in the profile and supplies the nouns and
 * the summary shown for its records. The constructor passes a volume from CreateVolume and the
 * checked sort to AttachVolume.
 */
#include "modules/documents/FileMgtDoc.h"

#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtStrings.h"
#include "modules/documents/FileMgtVol.h"
#include "util/Profile.h"
#include "util/ResString.h"

namespace {

// The fallback serves when the resources have no string for the id.
QString Text(unsigned id, const char* fallback)
{
    return HasResString(id) ? LoadResString(id) : QString::fromUtf8(fallback);
}

}  // namespace

FileMgtDoc::FileMgtDoc()
{
    // A table that does not open has been reported; the view then refuses to be made.
    (void)AttachVolume(CreateVolume(), GetSavedSort());
}

// This leaves 0, 1, 3 to 7 and everything from 256 up.
bool FileMgtDoc::IsSortAllowed(std::uint16_t n) { return n != 2 && !(n >= 8 && n <= 255); }

std::uint16_t FileMgtDoc::GetSavedSort()
{
    const int saved = GetIniInt(DocumentManagerSection(), QStringLiteral("LastSort"), 0);
    // The range is tested before the cast, which would otherwise turn 65539 into 3 and -1 into
    // 65535, both of which IsSortAllowed accepts.
    const auto n = static_cast<std::uint16_t>(saved < 0 || saved > 0xFFFF ? 0 : saved);
    return IsSortAllowed(n) ? n : 0;
}

std::uint16_t FileMgtDoc::GetRecordType() { return FileMgtVol::kViewType; }
QString FileMgtDoc::GetNounSingular() { return Text(kIdsNounSingular, "document"); }
QString FileMgtDoc::GetNounSingularCap() { return Text(kIdsNounSingularCap, "Document"); }
QString FileMgtDoc::GetNounPlural() { return Text(kIdsNounPlural, "documents"); }
QString FileMgtDoc::GetNounPluralCap() { return Text(kIdsNounPluralCap, "Documents"); }

QString FileMgtDoc::GetRecordDescription(Record& record) { return BuildDocumentSummary(record); }

std::unique_ptr<Volume> FileMgtDoc::CreateVolume() { return std::make_unique<FileMgtVol>(GetFileMgtTableName()); }
