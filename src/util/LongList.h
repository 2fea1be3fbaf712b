#pragma once
// A list of long numbers read from a comma-separated text, with a current
// index that its owner moves. Runs of commas and commas at either end give no
// empty element; a piece without digits reads as 0.
#include <QString>

#include <cstdint>
#include <vector>

class LongList {
public:
    // At most nMax pieces of the text are taken.
    LongList(const QString& text, int nMax);

    // The element at the current index; an index past the end is an internal error.
    std::int32_t GetCurrent() const;
    bool IsValid() const { return m_index >= 0 && m_index < GetCount(); }
    int GetCount() const { return static_cast<int>(m_values.size()); }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    // The decimal conversion of one piece: leading blanks and a sign, digits up
    // to the first other character, clamped to the 32-bit range.
    static std::int32_t ParseLong(QStringView piece);

private:
    std::vector<std::int32_t> m_values;
    int m_index = 0;
};
