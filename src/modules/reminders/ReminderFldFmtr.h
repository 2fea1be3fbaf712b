#pragma once
// The reminder column of a record that owns a reminder row (an activity's
// Reminder, a contact's or a to-do's reminder field): "Yes" with the reminder
// bitmap while the field holds a row's uid (above 0), else "No" with the
// blank bitmap. Serves the one field it was made for.
#include "db/formatters/FieldFmtr.h"

class ReminderFldFmtr : public FieldFmtr {
public:
    static constexpr unsigned kBlankBitmapId = 13935;
    static constexpr unsigned kYesTextId = 11331;
    static constexpr unsigned kNoTextId = 11332;

    ReminderFldFmtr(std::uint16_t uField, std::uint16_t bitmapId) : m_uField(uField), m_bitmapId(bitmapId) {}

    bool IsSet(Record& record, std::uint16_t uField) const;
    // Asking it for another field is an internal error.
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetKind() const override;
    bool HasBitmap() const override { return true; }
    unsigned GetBitmapId(Record& record, std::uint16_t uField) const override;
    bool IsExcluded() const override { return true; }

private:
    void CheckField(std::uint16_t uField) const;

    std::uint16_t m_uField;
    std::uint16_t m_bitmapId;
};
