#pragma once
// The ALERTS table: every reminder of the program, one row each, in the
// Private directory (one table per installation). Primary key: Notify Date,
// Notify Time, Message, _Uid, so the natural order is by due moment and the
// scan stops at the first row that is not due. A secondary index on _Uid.
// Deleting a row first keeps its owner's fields in step (ReminderOwners).
#include "db/Volume.h"

#include <QString>

#include <cstdint>

class AlertsVol : public Volume {
public:
    enum Field : std::uint16_t {
        kNotifyDate = 1, kNotifyTime, kMessage, kUid, kAlertDate, kAlertTime, kType, kTypeName,
        kSoundName, kShowPopup, kRecurring, kDayOfWeek, kLeadTime, kLeadUnit, kAction,
        kActionInfo, kView, kRecurringUid, kObjectUid, kFileName, kUserName,
    };
    static constexpr std::uint16_t kViewType = 2;

    // An empty name: "ALERTS"; a bare name is placed in the Private directory.
    explicit AlertsVol(const QString& name = QString());

    std::uint16_t GetViewType() override { return kViewType; }
    int GetDuplicateFields(std::uint16_t* list, int nMax) override;
    // The row itself with its links, then (once it went) the owner's bookkeeping.
    [[nodiscard]] DbResult DeleteRecord() override;
    QString GetDefaultName() override;
    // On open: the Type field shows its caption and bitmap, Recurring "No" or "Yes".
    void SetupFields(bool bOpened) override;
    // What the open makes (the table and its companion files) is the user's
    // alone: the rows hold reminder texts and mail recipients.
    bool Open(std::uint16_t uKey = 0) override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;
    // 21 fields and field 4 named "_Uid".
    bool IsValidTable() override;

    // The reminder row of an owner that is going away, deleted without the
    // owner's bookkeeping (its field needs no clearing). A row that is gone,
    // or a table that does not open, is passed over: it never keeps the owner.
    static void DeleteRowOfDeletedOwner(std::int32_t uid);

    // Makes the (Type, Alert Date) index current, adding it when missing;
    // answers the first key field of the index current before.
    std::uint16_t UseTypeDateIndex();
};

// "ALERTS"
QString GetAlertsTableName();
