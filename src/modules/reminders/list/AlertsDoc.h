#pragma once
// The Reminders window's document: the ALERTS table (an AlertsVol, owned),
// opened on the sort saved for reminders when it is one the list offers,
// with the nouns of reminders and a row's message text as its description.
#include "browser/view/TableDoc.h"

class AlertsDoc : public TableDoc {
public:
    static constexpr unsigned kTemplateId = 4611;

    AlertsDoc();

    std::uint16_t GetRecordType() override;
    QString GetNounSingular() override;      // "reminder"
    QString GetNounSingularCap() override;   // "Reminder"
    QString GetNounPlural() override;        // "reminders"
    QString GetNounPluralCap() override;     // "Reminders"
    QString GetRecordDescription(Record& record) override;
    std::unique_ptr<Volume> CreateVolume() override;

    // Sort 4 and 12 to 255 are not offered: the list opens in due order instead.
    static bool IsSortAllowed(std::uint16_t n);
};
