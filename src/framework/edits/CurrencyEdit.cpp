/*
 * Shows a number in the currency form of the regional settings, with a character filter and a text
 * limit widened to suit.
 */
#include "framework/edits/CurrencyEdit.h"

#include "framework/edits/NumericEditRules.h"
#include "util/IntlSettings.h"
#include "util/NumberFormat.h"

namespace {

// Room for the currency form: the sign or the parentheses and a blank
// beside the symbol come on top of the digits.
int CurrencyTextLimit(int digits, bool bNegative)
{
    return NumericEditTextLimit(digits + GetIntlCurrencySymbol().size(), bNegative, GetIntlCurrDigits()) + 3;
}

} // namespace

void CurrencyEdit::Attach(QWidget* dialog, unsigned id, int digits, int decimals, double minimum, double maximum)
{
    m_digits = digits;
    NumberEdit::Attach(dialog, id, digits + GetIntlCurrencySymbol().size(), GetIntlCurrDigits(), minimum, maximum);
    SetTextLimit(CurrencyTextLimit(digits, minimum < 0));
}

void CurrencyEdit::SetValue(double value, bool bMarkModified)
{
    SetText(FormatNumber(QStringLiteral("C"), value));
    RememberShown(value);
    // Comes last because SetText clears the flag.
    SetModified(bMarkModified);
}

bool CurrencyEdit::IsValidChar(QChar c)
{
    return NumberEdit::IsValidChar(c) || c == u'(' || c == u')' || GetIntlCurrencySymbol().contains(c);
}

void CurrencyEdit::Reformat()
{
    // Flag and value are read before anything changes, since a smaller limit would cut the text.
    // The new limit precedes SetValue so that a longer currency symbol still fits.
    const bool modified = IsModified();
    const double value = ValueForReformat();
    SetTextLimit(CurrencyTextLimit(m_digits, GetMin() < 0));
    SetValue(value, modified);
}
