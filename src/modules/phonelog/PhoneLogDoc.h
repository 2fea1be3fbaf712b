#pragma once
// The Phone Log's document: the PHONELOG table (a PhoneLogVol, owned), on
// the sort index last chosen unless that is the unique-id index or one of
// the numbers the browser keeps for itself.
#include "browser/view/TableDoc.h"
#include "db/Volume.h"

class PhoneLogDoc : public TableDoc {
public:
    PhoneLogDoc();

    std::uint16_t GetRecordType() override;
    QString GetNounSingular() override;      // "call"
    QString GetNounSingularCap() override;   // "Call"
    QString GetNounPlural() override;        // "calls"
    QString GetNounPluralCap() override;     // "Calls"
    QString GetRecordDescription(Record& record) override;
    std::unique_ptr<Volume> CreateVolume() override;

    // A remembered sort index is taken unless it is 6 or from 20 to 255.
    static bool IsValidSortIndex(std::int16_t index);
};
