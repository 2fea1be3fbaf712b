/*
 * Shows a date as short text and remembers the pair, so that Reformat can start from the date
 * itself while the text is untouched.
 */
#include "framework/edits/DateEdit.h"

#include "framework/controls/UnreadableWarning.h"

void DateEdit::SetDate(const Date& date, bool bMarkModified)
{
    SetText(date.FormatShort());
    m_shownText = GetText();
    m_shownDate = date;
    SetModified(bMarkModified);
}

Date DateEdit::GetDate() const { return Date(GetText()); }

bool DateEdit::IsReadable() const { return Date::IsReadable(GetText()); }

void DateEdit::WarnUnreadable() const { WarnUnreadableDate(GetText()); }

void DateEdit::Reformat()
{
    if (!IsReadable())
        return;
    // Read before SetDate, which overwrites the flag.
    const bool modified = IsModified();
    const bool unchanged = !m_shownText.isNull() && GetText() == m_shownText;
    SetDate(unchanged ? m_shownDate : GetDate(), modified);
}
