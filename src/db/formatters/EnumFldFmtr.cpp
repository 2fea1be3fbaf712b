/*
 * Turns a field's value into a choice index, and the index into a text or a bitmap id. GetText and
 * GetBitmapId both go through the virtual GetValue, so an override of it changes the two together.
 */
#include "db/formatters/EnumFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"
#include "util/ResStringRange.h"

EnumFldFmtr::EnumFldFmtr(std::uint16_t firstId, std::uint16_t count, std::uint16_t width, bool bBitmaps)
    : m_firstId(firstId), m_count(count), m_width(width), m_bBitmaps(bBitmaps)
{
}

int EnumFldFmtr::GetValue(Record& record, std::uint16_t uField) const
{
    // With a count of 2 the last choice is 1: a stored 5 gives 1, and -1 becomes 65535 and gives 1
    // too.
    const int last = m_count > 0 ? m_count - 1 : 0;
    // Compared unsigned, so that a negative value shows as the last choice too.
    const auto value = static_cast<std::uint16_t>(record.GetShort(uField));
    return value >= last ? last : value;
}

QString EnumFldFmtr::GetChoiceText(int index) const
{
    // Filled on the first call with m_count + 1 texts; the extra one at index m_count answers
    // every index out of range.
    if (m_texts.empty()) {
        ResStringRange range(m_firstId, m_count);
        for (int i = 0; i <= m_count; ++i, range.Next())
            m_texts.push_back(range.GetCurrent(true));   // the last: "Unknown"
    }
    const int last = m_count;
    return m_texts[static_cast<std::size_t>(index >= 0 && index < m_count ? index : last)];
}

QString EnumFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    return GetChoiceText(GetValue(record, uField));
}

std::uint16_t EnumFldFmtr::GetKind() const { return kFieldChoice; }

unsigned EnumFldFmtr::GetBitmapId(Record& record, std::uint16_t uField) const
{
    const int index = GetValue(record, uField);
    // An index out of range, possible from an override of GetValue, falls back to the first
    // bitmap.
    return m_firstId + ((index >= 0 && index < m_count) ? index : 0);
}
