/*
 * Opens the PHONELOG table on the sort index kept in the INI file, and gives the shared browser
 * the call's nouns, its record type and a one-line description of a record.
 */
#include "modules/phonelog/PhoneLogDoc.h"

#include "modules/phonelog/PhoneLogRec.h"
#include "modules/phonelog/PhoneLogTexts.h"
#include "modules/phonelog/PhoneLogVol.h"
#include "util/Profile.h"

PhoneLogDoc::PhoneLogDoc()
{
    // The value is narrowed to 16 bits before the check, so the narrowed number is what gets
    // tested: 65542 becomes 6 and is refused, which leaves key 0.
    const auto remembered = static_cast<std::int16_t>(
        GetIniInt(PhoneLogRec::SectionName(), QStringLiteral("LastSort"), 0));
    const std::uint16_t key = IsValidSortIndex(remembered) ? static_cast<std::uint16_t>(remembered) : 0;
    // A table that does not open has been reported; the view then refuses to be made.
    (void)AttachVolume(CreateVolume(), key);
}

bool PhoneLogDoc::IsValidSortIndex(std::int16_t index) { return index != 6 && (index < 20 || index > 255); }

std::uint16_t PhoneLogDoc::GetRecordType() { return PhoneLogVol::kViewType; }
QString PhoneLogDoc::GetNounSingular() { return PhoneLogText(kCallNounFirstId); }
QString PhoneLogDoc::GetNounSingularCap() { return PhoneLogText(kCallNounFirstId + 1); }
QString PhoneLogDoc::GetNounPlural() { return PhoneLogText(kCallNounFirstId + 2); }
QString PhoneLogDoc::GetNounPluralCap() { return PhoneLogText(kCallNounFirstId + 3); }

QString PhoneLogDoc::GetRecordDescription(Record& record)
{
    // A record of another kind of table gets an empty text. A call is copied into a PhoneLogRec,
    // because GetSummary belongs to that class.
    auto* table = dynamic_cast<PhoneLogVol*>(record.GetVolume());
    if (!table)
        return QString();
    PhoneLogRec call(*table);
    call.Assign(record);
    return call.GetSummary();
}

std::unique_ptr<Volume> PhoneLogDoc::CreateVolume() { return std::make_unique<PhoneLogVol>(GetPhoneLogTableName()); }
