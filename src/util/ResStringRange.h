#pragma once
// A cursor over consecutive string-table ids: the display texts of a small
// enumeration, where the text of value i is string firstId + i.
#include <QString>

#include <cstdint>

class ResStringRange {
public:
    ResStringRange(std::uint16_t firstId, std::uint16_t count) : m_firstId(firstId), m_count(count) {}

    // The text of the current id; past the end "Unknown" when bUnknown, else empty.
    QString GetCurrent(bool bUnknown) const;
    // The current index, 0 once it has reached the count.
    int GetIndex() const { return m_index < m_count ? m_index : 0; }
    // Advances unless the end is reached.
    void Next() { if (m_index < m_count) ++m_index; }
    int GetCount() const { return m_count; }

private:
    std::uint16_t m_firstId;
    std::uint16_t m_count;
    std::uint16_t m_index = 0;
};
