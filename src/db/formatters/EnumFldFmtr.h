#pragma once
// A choice: a small integer shown as one of a range of string-table texts
// (value i: string firstId + i), with the bitmap of the same id. A value at or
// above the last choice, or negative, shows as the last choice.
#include "db/formatters/FieldFmtr.h"

#include <vector>

class EnumFldFmtr : public FieldFmtr {
public:
    EnumFldFmtr(std::uint16_t firstId, std::uint16_t count, std::uint16_t width, bool bBitmaps);

    // The choice index of the field's value.
    virtual int GetValue(Record& record, std::uint16_t uField) const;

    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetWidth() const override { return m_width; }
    std::uint16_t GetKind() const override;
    bool HasBitmap() const override { return m_bBitmaps; }
    unsigned GetBitmapId(Record& record, std::uint16_t uField) const override;

    std::uint16_t GetFirstId() const { return m_firstId; }
    std::uint16_t GetCount() const { return m_count; }
    // The text of a choice index; "Unknown" past the range.
    QString GetChoiceText(int index) const;

private:
    std::uint16_t m_firstId;
    // The choices' texts, loaded once: the string table does not change.
    mutable std::vector<QString> m_texts;
    std::uint16_t m_count;
    std::uint16_t m_width;
    bool m_bBitmaps;
};
