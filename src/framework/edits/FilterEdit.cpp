/*
 * Accepts or refuses a typed character by a mode that can be changed while the edit is in use.
 */
#include "framework/edits/FilterEdit.h"

#include "framework/edits/NumericEditRules.h"

void FilterEdit::Attach(QWidget* dialog, unsigned id, int textLimit, unsigned mode)
{
    m_mode = mode;
    ControlEdit::Attach(dialog, id, textLimit);
}

bool FilterEdit::IsValidChar(QChar c)
{
    switch (m_mode) {
    case kLetters: return c.isLetter();
    case kLettersDigits: return c.isLetterOrNumber();
    case kDigits: return IsEditDigit(c);
    // Besides kAnything, a mode number outside the enum lands here.
    default: return true;
    }
}
