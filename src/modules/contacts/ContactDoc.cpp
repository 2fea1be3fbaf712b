/*
 * Fits the generic folder document to contact tables by supplying the record type, the nouns, the
 * table test and the record summary. The constructor attaches a volume made by CreateVolume, and
 * the nouns come from string resources with English text to fall back on.
 */
#include "modules/contacts/ContactDoc.h"

#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "util/ResString.h"

namespace {

constexpr unsigned kPhoneBookNounId = 4866;    // also the pane's context menu
constexpr unsigned kPhoneBooksNounId = 4867;

// When 4625 has no resource, for example, Text(4625, "contact") gives "contact".
QString Text(unsigned id, const char* fallback)
{
    return HasResString(id) ? LoadResString(id) : QString::fromUtf8(fallback);
}

}  // namespace

// During construction the virtual CreateVolume resolves to this class's version, so a derived
// class could not swap the volume type by overriding it.
ContactDoc::ContactDoc()
{
    // A table that does not open has been reported; the folder's open then
    // decides whether the window is made.
    (void)AttachDefaultVolume(CreateVolume());
}

std::uint16_t ContactDoc::GetRecordType() { return ContactVol::kViewType; }
QString ContactDoc::GetNounSingular() { return Text(4625, "contact"); }
QString ContactDoc::GetNounSingularCap() { return Text(4626, "Contact"); }
QString ContactDoc::GetNounPlural() { return Text(4627, "contacts"); }
QString ContactDoc::GetNounPluralCap() { return Text(4628, "Contacts"); }
unsigned ContactDoc::GetFolderNounId() { return kPhoneBookNounId; }
unsigned ContactDoc::GetFoldersNounId() { return kPhoneBooksNounId; }
QString ContactDoc::GetFolderNoun() { return Text(kPhoneBookNounId, "Phone Book"); }
QString ContactDoc::GetFoldersNoun() { return Text(kPhoneBooksNounId, "Phone Books"); }

bool ContactDoc::IsValidFolderTable(const std::vector<DbFieldDesc>& fields)
{
    return ContactVol::IsContactTable(fields);
}

QString ContactDoc::GetRecordDescription(Record& record) { return BuildContactSummary(record); }

std::unique_ptr<Volume> ContactDoc::CreateVolume() { return std::make_unique<ContactVol>(GetContactTableName()); }

// Judges a whole volume, where IsValidFolderTable has just a field list.
bool ContactDoc::IsMyTable(Volume& volume) { return ContactVol::IsContactTable(volume); }
