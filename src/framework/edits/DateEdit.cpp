#include "framework/edits/DateEdit.h"

void DateEdit::SetDate(const Date& date, bool bMarkModified)
{
    SetText(date.FormatShort());
    m_shownText = GetText();
    m_shownDate = date;
    SetModified(bMarkModified);
}

Date DateEdit::GetDate() const { return Date(GetText()); }

void DateEdit::Reformat()
{
    const bool modified = IsModified();
    const bool unchanged = !m_shownText.isNull() && GetText() == m_shownText;
    SetDate(unchanged ? m_shownDate : GetDate(), modified);
}
