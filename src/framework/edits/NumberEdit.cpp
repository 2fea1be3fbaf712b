/*
 * Holds a decimal number as text and remembers the value behind the text it last wrote. Reading
 * parses the text, while Reformat prefers the remembered value and writes through the virtual
 * SetValue, so a subclass's own format is used.
 */
#include "framework/edits/NumberEdit.h"

#include "framework/edits/NumericEditRules.h"
#include "util/NumberFormat.h"

void NumberEdit::SetBounds(int digits, int decimals, double minimum, double maximum)
{
    m_digits = digits;
    m_decimals = decimals;
    m_min = minimum;
    m_max = maximum;
}

void NumberEdit::Attach(QWidget* dialog, unsigned id, int digits, int decimals, double minimum, double maximum)
{
    SetBounds(digits, decimals, minimum, maximum);
    // The default minimum is negative, so it leaves room for a sign: 9 digits and 2 decimals allow
    // 13 characters.
    ControlEdit::Attach(dialog, id, NumericEditTextLimit(digits, minimum < 0, decimals));
}

QWidget* NumberEdit::Create(QWidget* parent, unsigned id, int digits, int decimals, double minimum, double maximum)
{
    SetBounds(digits, decimals, minimum, maximum);
    return ControlEdit::Create(parent, id, NumericEditTextLimit(digits, minimum < 0, decimals));
}

void NumberEdit::SetValue(double value, bool bMarkModified)
{
    SetText(QString::asprintf("%.*f", m_decimals, value));
    // Must follow SetText, because it reads the text back from the edit.
    RememberShown(value);
    SetModified(bMarkModified);
}

double NumberEdit::GetValue() const
{
    double value = 0;
    ParseNumber(GetText(), value);
    return value;
}

bool NumberEdit::GetValueIfModified(float* value) const
{
    if (!IsModified()) {
        *value = 0.0f;
        return false;
    }
    *value = static_cast<float>(GetValue());
    return true;
}

double NumberEdit::GetMin() const
{
    // Exactly kNoMin means unbounded: 3 digits and 2 decimals then give -999.99.
    if (m_min == kNoMin)
        return -(LargestWithDigits(m_digits) + LargestFraction(m_decimals));
    return m_min;
}

double NumberEdit::GetMax() const
{
    if (m_max == kNoMax)
        return LargestWithDigits(m_digits) + LargestFraction(m_decimals);
    return m_max;
}

bool NumberEdit::IsValid()
{
    const double value = GetValue();
    return value >= GetMin() && value <= GetMax();
}

bool NumberEdit::IsValidChar(QChar c) { return IsNumericEditChar(c, GetMin() < 0, m_decimals != 0); }

double NumberEdit::ValueForReformat() const
{
    // A value of 1.239 shown as 1.24 comes back as 1.239 while the text is untouched. The null
    // test matters because a null QString equals an empty one, so an empty edit that never showed
    // a value would match.
    return !m_shownText.isNull() && GetText() == m_shownText ? m_shownValue : GetValue();
}

void NumberEdit::Reformat()
{
    const bool modified = IsModified();
    SetValue(ValueForReformat(), modified);
}
