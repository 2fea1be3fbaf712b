#include "modules/contacts/ContactDoc.h"

#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "util/ResString.h"

namespace {

QString Text(unsigned id, const char* fallback)
{
    return HasResString(id) ? LoadResString(id) : QString::fromUtf8(fallback);
}

}  // namespace

ContactDoc::ContactDoc()
{
    // A table that does not open has been reported; the view then refuses to be made.
    (void)AttachVolume(CreateVolume());
}

std::uint16_t ContactDoc::GetRecordType() { return ContactVol::kViewType; }
QString ContactDoc::GetNounSingular() { return Text(4625, "contact"); }
QString ContactDoc::GetNounSingularCap() { return Text(4626, "Contact"); }
QString ContactDoc::GetNounPlural() { return Text(4627, "contacts"); }
QString ContactDoc::GetNounPluralCap() { return Text(4628, "Contacts"); }
QString ContactDoc::GetFolderNoun() { return Text(4866, "Phone Book"); }
QString ContactDoc::GetFolderNounPlural() { return Text(4867, "Phone Books"); }

QString ContactDoc::GetRecordDescription(Record& record) { return BuildContactSummary(record); }

std::unique_ptr<Volume> ContactDoc::CreateVolume() { return std::make_unique<ContactVol>(GetContactTableName()); }

bool ContactDoc::IsMyTable(Volume& volume) { return ContactVol::IsContactTable(volume); }
