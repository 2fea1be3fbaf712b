/*
 * Keeps the Document Manager's settings in the ini file, builds the summary and link descriptor of
 * a document row, and finds the row that belongs to a file name. Reading and writing a label both
 * derive the ini key from the built-in label, so they meet at the same entry. The summary and link
 * functions take a plain Record, and the methods of FileMgtRec forward to them. FindDocumentRecord
 * leaves in the caller's record either the row it found or a blank one that holds the name.
 */
#include "modules/documents/FileMgtRec.h"

#include "browser/links/LinkInfo.h"
#include "db/Volume.h"
#include "framework/comms/DialSettings.h"
#include "modules/documents/FileMgtStrings.h"
#include "modules/documents/FileMgtVol.h"
#include "platform/dbengine/DbSqlite.h"
#include "util/ErrorReport.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <array>

namespace {

// The last part is zero because CheckLabelIndex ors the source line of the failed check into it.
constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 160, 0);

// The default labels of fields 4 to 7, and what each reads as without a string table.
struct DefaultLabel {
    unsigned id;
    const char* text;
};
// The position is the label number n: FileMgtVol::SetupFields puts label n on field
// FID_FILEMGT_USER_DATE + n, and IsAuthorLabel counts on Author at 3, so the order must stay.
constexpr std::array<DefaultLabel, FileMgtRec::USER_LABELS_COUNT> GauDefLabelIds = {{
    {kIdsLabelDateCreated, "Dat&e Created:"},
    {kIdsLabelTheme, "The&me:"},
    {kIdsLabelKeywords, "Key&words:"},
    {kIdsLabelAuthor, "Auth&or:"},
}};

const QString kDeleteFileKey = QStringLiteral("DeleteDataFileAlso");

// The caller passes its own __LINE__, so the report points at the method that got the bad index
// and not at this helper.
void CheckLabelIndex(int n, int line, const char* expression)
{
    if (n < 0 || n >= FileMgtRec::USER_LABELS_COUNT)
        ReportError(kSite | static_cast<ErrorCode>(line), "%s", expression);
}

}  // namespace

QString DocumentManagerSection() { return QStringLiteral("Document Manager"); }

FileMgtRec::FileMgtRec(FileMgtVol& volume) : Record(volume) {}

QString FileMgtRec::GetDefaultUserLabel(int n)
{
    CheckLabelIndex(n, __LINE__, "nIndex < DIM(GauDefLabelIds)");
    const DefaultLabel& label = GauDefLabelIds[static_cast<std::size_t>(n)];
    // The ini key is made from whichever text is returned here, so another wording in the string
    // table also moves the entry a label is stored under.
    return HasResString(label.id) ? LoadResString(label.id) : QString::fromUtf8(label.text);
}

QString FileMgtRec::GetUserLabel(int n)
{
    CheckLabelIndex(n, __LINE__, "nIndex < FileMgtRec::USER_LABELS_COUNT");
    const QString builtIn = GetDefaultUserLabel(n);
    // With the built-in text "The&me:" the key is "Theme", and a missing entry gives back
    // "The&me:" with its marks still in.
    return GetIniString(DocumentManagerSection(), StripLabel(builtIn), builtIn);
}

bool FileMgtRec::SetUserLabel(int n, const QString& text)
{
    CheckLabelIndex(n, __LINE__, "nIndex < FileMgtRec::USER_LABELS_COUNT");
    return WriteIniString(DocumentManagerSection(), StripLabel(GetDefaultUserLabel(n)), text);
}

QString FileMgtRec::GetSummary() const { return BuildDocumentSummary(*this); }

LinkInfo FileMgtRec::GetLinkInfo() const { return BuildDocumentLinkInfo(*this); }

// A description "Lease" with the file "/docs/lease.pdf" gives "Lease (/docs/lease.pdf)". When both
// are empty the first test already returns the empty file name.
QString BuildDocumentSummary(const Record& record)
{
    const QString description = record.GetString(FID_FILEMGT_DESCRIPTION);
    const QString file = record.GetString(FID_FILEMGT_FILE_NAME);
    if (description.isEmpty())
        return file;
    if (file.isEmpty())
        return description;
    return description + QStringLiteral(" (") + file + QLatin1Char(')');
}

LinkInfo BuildDocumentLinkInfo(const Record& record)
{
    LinkInfo info;
    if (const Volume* volume = record.GetVolume())
        info.tableFile = volume->GetName();
    // The type is fixed here and not asked of the volume, since the record may belong to a plain
    // Volume.
    info.viewType = static_cast<std::int16_t>(FileMgtVol::kViewType);
    info.uid = record.GetUid();
    info.description = BuildDocumentSummary(record);
    info.date = record.GetDate(FID_FILEMGT_USER_DATE);
    return info;
}

// Every '&' and ':' goes, wherever it stands, so "Re: &Case" becomes "Re Case".
QString StripLabel(const QString& label)
{
    QString stripped = label;
    stripped.remove(QLatin1Char('&'));
    stripped.remove(QLatin1Char(':'));
    return stripped;
}

// Both sides are stripped before the comparison, so a label stored as "&AUTHOR" still counts as
// the default "Auth&or:".
bool IsAuthorLabel()
{
    constexpr int kAuthor = 3;
    return StripLabel(FileMgtRec::GetUserLabel(kAuthor))
               .compare(StripLabel(FileMgtRec::GetDefaultUserLabel(kAuthor)), Qt::CaseInsensitive)
           == 0;
}

QString GetDocumentAuthorName()
{
    const QString user = GetUserName();
    return user.isEmpty() ? GetCompanyName() : user;
}

bool GetDeleteDataFileAlso() { return GetIniInt(DocumentManagerSection(), kDeleteFileKey, 0) != 0; }

void SetDeleteDataFileAlso(bool bDelete) { (void)WriteIniInt(DocumentManagerSection(), kDeleteFileKey, bDelete ? 1 : 0); }

namespace {

// The index on File Name folds case and its search takes the key as a
// prefix: the rows it finds are walked until the one spelt exactly as the
// name, or until they no longer fold to the name.
bool PositionOnFile(Volume& volume, const QString& fileName, Record& record)
{
    // Noted before the switch, because the search needs the File Name order and the caller gets
    // its own order back.
    const std::uint16_t noted = volume.GetCurrentIndex();
    if (volume.SwitchToIndex(FID_FILEMGT_FILE_NAME) != kDbOk)
        return false;
    bool bFound = false;
    if (volume.SeekString(FID_FILEMGT_FILE_NAME, fileName) == 0) {
        const QString folded = DbFold(fileName);
        // The seek already stands on the first candidate, so it is read before any step forward.
        // With "A.txt" followed by "a.txt", a search for "a.txt" passes the first, whose folded
        // form agrees, and stops at the second.
        do {
            if (record.Read() != kDbOk)
                break;
            const QString stored = record.GetString(FID_FILEMGT_FILE_NAME);
            if (stored == fileName) {
                bFound = true;
                break;
            }
            // A prefix hit can be a longer name: a search for "/docs/a" may land on "/docs/ab",
            // which folds differently and ends the walk.
            if (DbFold(stored) != folded)
                break;
        } while (volume.Next() == kDbOk);
    }
    // Back on the caller's order, on the row found.
    (void)volume.SwitchToIndex(noted);
    return bFound;
}

}  // namespace

bool FindDocumentRecord(Volume& volume, const QString& fileName, Record& record, bool& bNew)
{
    bNew = false;
    if (!FitsFileNameField(fileName))
        return false;
    if (!volume.HasIndexFor(FID_FILEMGT_FILE_NAME)
        && volume.AddFieldIndex(FID_FILEMGT_FILE_NAME, kIndexSecondary) != kDbOk)
        return false;
    // An empty name skips the search, so a row without a File Name is not handed out as a match
    // and the caller gets a blank record.
    if (!fileName.isEmpty() && PositionOnFile(volume, fileName, record))
        return true;
    // The search may have read other rows into this same buffer, so it is emptied before it serves
    // as a new document.
    record.Clear();
    bNew = true;
    return record.SetString(FID_FILEMGT_FILE_NAME, fileName) == kDbOk;
}

bool FitsFileNameField(const QString& fileName) { return fileName.size() <= kFileMgtFileNameLength; }
