/*
 * Table lookups and character tests behind the numeric edits' filters, text limits and digit-based
 * bounds.
 */
#include "framework/edits/NumericEditRules.h"

#include "util/IntlSettings.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by digit count; the last entry repeats the one before, as ten nines do not fit in 32
// bits.
constexpr std::array<std::int32_t, 11> kLargestWhole{
    0, 9, 99, 999, 9999, 99999, 999999, 9999999, 99999999, 999999999, 999999999};
constexpr std::array<double, 11> kLargestFraction{
    0, 0.9, 0.99, 0.999, 0.9999, 0.99999, 0.999999, 0.9999999, 0.99999999, 0.999999999, 0.9999999999};

} // namespace

bool IsEditDigit(QChar c) { return c.isLetterOrNumber() && !c.isLetter(); }

bool IsNumericEditChar(QChar c, bool bNegative, bool bDecimals)
{
    if (c == u'-')
        return bNegative;
    if (c == u'.' || c == GetIntlDecimalChar())
        return bDecimals;
    return IsEditDigit(c);
}

int NumericEditTextLimit(int digits, bool bNegative, int decimals)
{
    // For example, 5 digits, 2 decimals and a sign give 5 + 2 + 1 + 1 = 9.
    return digits + decimals + (bNegative ? 1 : 0) + (decimals != 0 ? 1 : 0);
}

std::int32_t LargestWithDigits(int digits)
{
    // Counts outside the table use its nearest end, so 12 reads entry 10.
    return kLargestWhole[std::clamp(digits, 0, 10)];
}

double LargestFraction(int decimals)
{
    return kLargestFraction[std::clamp(decimals, 0, 10)];
}
