/*
 * Keeps a whole number as the edit's text and judges both characters and values by an effective
 * range. That range comes from the bounds passed in, the digit count and the virtual class limits,
 * so a subclass narrows it by overriding the limits.
 */
#include "framework/edits/LongEdit.h"

#include "framework/edits/NumericEditRules.h"

#include <algorithm>
#include <cstdlib>

void LongEdit::Attach(QWidget* dialog, unsigned id, int digits, std::int32_t minimum, std::int32_t maximum)
{
    m_digits = digits;
    m_min = minimum;
    m_max = maximum;
    // GetMin works from the three fields, so they are set first.
    ControlEdit::Attach(dialog, id, digits + (GetMin() < 0 ? 1 : 0));
}

QWidget* LongEdit::Create(QWidget* parent, unsigned id, int digits, std::int32_t minimum, std::int32_t maximum)
{
    m_digits = digits;
    m_min = minimum;
    m_max = maximum;
    return ControlEdit::Create(parent, id, digits + (GetMin() < 0 ? 1 : 0));
}

void LongEdit::SetValue(std::int32_t value, bool bMarkModified)
{
    SetText(QString::number(value));
    SetModified(bMarkModified);
}

std::int32_t LongEdit::GetValue() const
{
    const QByteArray text = GetText().toLatin1();
    // Text with no leading number, such as an empty edit, reads as 0.
    return static_cast<std::int32_t>(std::strtol(text.constData(), nullptr, 10));
}

std::int32_t LongEdit::GetMin() const
{
    std::int32_t candidate = m_min;
    // With 3 digits and the class minimum passed in, the result is -999; a class minimum of 0
    // stays 0.
    if (m_min == GetClassMin() && m_min < 0)
        candidate = -LargestWithDigits(m_digits);
    return std::max(candidate, GetClassMin());
}

std::int32_t LongEdit::GetMax() const
{
    std::int32_t candidate = m_max;
    if (m_max == GetClassMax())
        candidate = LargestWithDigits(m_digits);
    // For a class maximum of 32767 and 5 digits, 99999 is cut back to 32767.
    return std::min(candidate, GetClassMax());
}

bool LongEdit::IsValid()
{
    const std::int32_t value = GetValue();
    return value >= GetMin() && value <= GetMax();
}

bool LongEdit::IsValidChar(QChar c) { return IsNumericEditChar(c, GetMin() < 0, false); }

void LongEdit::Reformat()
{
    const bool modified = IsModified();
    SetValue(GetValue(), modified);
}
