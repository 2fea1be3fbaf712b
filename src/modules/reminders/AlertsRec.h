#pragma once
// One row of the ALERTS table.
#include "browser/links/LinkInfo.h"
#include "db/Record.h"

#include <QString>

#include <cstdint>

class AlertsVol;

class AlertsRec : public Record {
public:
    explicit AlertsRec(AlertsVol& volume);

    // _Recurring Uid read as a decimal number; 0 when empty: not in a series.
    std::int32_t GetRecurringUid() const;
    [[nodiscard]] DbResult SetRecurringUid(std::int32_t uid);
    // The Message with control characters as blanks; "None" when empty.
    QString GetMessageText() const;
    [[nodiscard]] DbResult SetFileName(const QString& path);
    // The row as links name it: the table, view type 2, its uid, its message
    // text and the event's date and time.
    LinkInfo GetLinkInfo() const;
    std::int16_t GetType() const;
    std::int16_t GetOwnerType() const;
    std::int32_t GetOwnerUid() const;
    // Empties the sound and action and clears the pop-up (in the buffer).
    [[nodiscard]] DbResult SilenceReminder();
};
