/*
 * Writes a time of day or a duration as text and reads it back, keeping the last shown time for
 * Reformat. The seconds and duration settings take effect at the next SetTime; changing them does
 * not redraw the text.
 */
#include "framework/edits/TimeEdit.h"

#include "framework/controls/UnreadableWarning.h"

void TimeEdit::SetTime(const Time& time, bool bMarkModified)
{
    if (m_duration)
        SetText(time.FormatEx((m_withSeconds ? Time::kWithSeconds : 0) | Time::k24Hour, true));
    else
        SetText(time.Format(m_withSeconds));
    m_shownText = GetText();
    m_shownTime = time;
    SetModified(bMarkModified);
}

Time TimeEdit::GetTime() const { return Time(GetText(), m_withSeconds); }

bool TimeEdit::IsReadable() const { return Time::IsReadable(GetText()); }

void TimeEdit::WarnUnreadable() const { WarnUnreadableTime(GetText()); }

void TimeEdit::Reformat()
{
    // Returning here leaves both the typed text and the modified flag alone.
    if (!IsReadable())
        return;
    const bool modified = IsModified();
    const bool unchanged = !m_shownText.isNull() && GetText() == m_shownText;
    SetTime(unchanged ? m_shownTime : GetTime(), modified);
}
