/*
 * Holds a time as text, in 24-hour form when m_duration is set; Reformat saves the modified flag
 * before SetTime overwrites it.
 */
#include "framework/TimeEdit.h"

void TimeEdit::SetTime(const Time& time, bool bMarkModified)
{
    if (m_duration)
        SetText(time.FormatEx((m_withSeconds ? Time::kWithSeconds : 0) | Time::k24Hour, true));
    else
        SetText(time.Format(m_withSeconds));
    SetModified(bMarkModified);
}

Time TimeEdit::GetTime() const { return Time(GetText(), m_withSeconds); }

void TimeEdit::Reformat()
{
    const bool modified = IsModified();
    SetTime(GetTime(), modified);
}
