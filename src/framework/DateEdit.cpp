/*
 * Holds a date as text; Reformat reads the modified flag first because SetDate overwrites it.
 */
#include "framework/DateEdit.h"

void DateEdit::SetDate(const Date& date, bool bMarkModified)
{
    SetText(date.FormatShort());
    SetModified(bMarkModified);
}

Date DateEdit::GetDate() const { return Date(GetText()); }

void DateEdit::Reformat()
{
    const bool modified = IsModified();
    SetDate(GetDate(), modified);
}
