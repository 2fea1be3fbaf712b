/*
 * Shows a run of resource strings in an owner-drawn combo, using each item's data as an offset
 * from m_first for both its text and its bitmap.
 */
#include "framework/controls/StrBitmapCombo.h"

#include "util/ResString.h"

void StrBitmapCombo::Attach(QWidget* dialog, unsigned id, unsigned firstId, int count)
{
    OwnerDrawCombo::Attach(dialog, id, firstId);
    SetRange(firstId, count);
}

void StrBitmapCombo::SetRange(unsigned firstId, int count)
{
    m_first = firstId;
    m_count = count;
    SetBitmapId(firstId);
    Fill();
}

QString StrBitmapCombo::GetItemTextOf(std::uint32_t data) const
{
    return data < static_cast<std::uint32_t>(m_count) ? LoadResString(m_first + data) : QString();
}

// With first id 500 and count 4, data 2 gives 502, while data 4 is out of range and falls back to
// 500.
unsigned StrBitmapCombo::GetBitmapId(std::uint32_t data) const
{
    return data < static_cast<std::uint32_t>(m_count) ? m_first + data : m_first;
}
