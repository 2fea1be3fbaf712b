#pragma once
// The SPEEDIAL table: the numbers the Dialer offers for quick dialling, in
// the data directory. An entry is typed in the Dialer (no contact) or made
// from one phone of a contact, which it names by unique id, phone index and
// table file, so one list holds contacts of several phone-book folders.
// Primary key Last Name, First Name, _Uid; secondary indexes on _Uid and on
// _Contact Uid. Deleting an entry clears its contact's speed-dial flag.
#include "db/Volume.h"

#include <QString>

enum SpeedDialField : std::uint16_t {
    FID_SPEEDDIAL_LAST_NAME = 1,
    FID_SPEEDDIAL_FIRST_NAME = 2,
    FID_SPEEDDIAL_UID = 3,
    FID_SPEEDDIAL_COMPANY = 4,
    FID_SPEEDDIAL_TITLE = 5,
    FID_SPEEDDIAL_PHONE = 6,
    FID_SPEEDDIAL_PHONE_SETUP = 7,
    FID_SPEEDDIAL_PHONE_LABEL = 8,
    FID_SPEEDDIAL_CONTACT_UID = 9,
    FID_SPEEDDIAL_CONTACT_PHONE = 10,
};
inline constexpr std::uint16_t SPEEDDIAL_FIELD_COUNT = 10;

class SpeedDialVol : public Volume {
public:
    // An empty name is "SPEEDIAL".
    explicit SpeedDialVol(const QString& name = QString());

    // Clears the contact's flag of the entry's phone (a contact that cannot
    // be found is passed over), then deletes the entry.
    [[nodiscard]] DbResult DeleteRecord() override;
    // 10 fields and field 3 named "_Uid"; else message 16914 naming "Speed Dial".
    bool IsValidTable() override;
    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;
};

// "SPEEDIAL"
QString GetSpeedDialTableName();
