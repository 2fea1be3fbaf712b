#pragma once
// The rules that the numeric edits share: which characters they take, how
// long their text may be, and the largest value a number of digits holds.
#include <QChar>
#include <cstdint>

// A digit is alphanumeric and not a letter, in any script.
bool IsEditDigit(QChar c);
// "-" when bNegative; the [Intl] decimal sign or "." when bDecimals; digits.
bool IsNumericEditChar(QChar c, bool bNegative, bool bDecimals);
// digits + decimals + 1 for a sign + 1 for the decimal sign.
int NumericEditTextLimit(int digits, bool bNegative, int decimals);
// The largest whole number with n digits (10 digits hold no more than 9).
std::int32_t LargestWithDigits(int digits);
// 1 - 10^-n for n = 1 to 10, 0 for n = 0.
double LargestFraction(int decimals);
