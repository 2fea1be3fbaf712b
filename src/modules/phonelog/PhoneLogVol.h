#pragma once
// The PHONELOG table: one record per call, in the data directory (the phone
// log has no folders). Primary key Date, Time, Last Name, First Name, Phone,
// _Uid; a secondary index on _Uid.
//
// The choice formatters of Type and Outcome are shared by every PhoneLogVol:
// made by the first one alive and deleted with the last.
#include "db/Volume.h"
#include "modules/phonelog/PhoneLogFields.h"

#include <QString>

class EnumFldFmtr;

class PhoneLogVol : public Volume {
public:
    static constexpr std::uint16_t kViewType = 7;

    // An empty name is "PHONELOG".
    explicit PhoneLogVol(const QString& name = QString());
    ~PhoneLogVol() override;

    std::uint16_t GetViewType() override { return kViewType; }
    // Description, besides the key.
    int GetDuplicateFields(std::uint16_t* list, int nMax) override;
    // Opened: Duration, Type and Outcome get their formatters; always: the
    // user fields are captioned from the settings.
    void SetupFields(bool bOpened) override;
    // 26 fields and field 6 named "_Uid"; else message 16914.
    bool IsValidTable() override;
    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;

    static const EnumFldFmtr* OutcomeFormatter();
    static const EnumFldFmtr* TypeFormatter();
};

// "PHONELOG"
QString GetPhoneLogTableName();
