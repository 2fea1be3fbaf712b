#pragma once
// Numbers to and from text under a small picture: optional leading '#', one
// separator, '#' per decimal, then an optional style letter ('c'/'C' currency,
// '%' percent). Thousands separators are never written or read.
#include <QString>

enum NumberStyle : int {
    kNumberStylePlain = 0,
    kNumberStyleCurrency = 1,
    kNumberStylePercent = 2,
};

// The parsed picture.
struct NumberFormat {
    bool bLeadingZero = true;
    bool bDecimals = true;
    int nDecimals = 6;
    int nStyle = kNumberStylePlain;

    friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

// An empty picture gives {leading zero, decimals, 6 decimals, plain}; "C" alone
// takes its decimals from [Intl] iCurrDigits.
NumberFormat ParseNumberPicture(const QString& picture);

// The value rounded half away from zero to the format's decimals, with the
// [Intl] decimal sign and, for currency, the [Intl] symbol and patterns.
// A NaN or an infinity gives the empty text.
QString FormatNumberSpec(const NumberFormat& format, double value);
QString FormatNumber(const QString& picture, double value);

// Reads a number as written by FormatNumber or typed by the user: the [Intl]
// decimal sign or '.', the digits 0 to 9, the currency symbol and '%' are passed over,
// a minus before or after the digits or parentheses mean negative.
// False (and value 0) when the text holds no digit.
bool ParseNumber(const QString& text, double& value);
