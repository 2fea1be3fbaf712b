#include "util/NumberFormat.h"

#include "util/IntlSettings.h"
#include "util/StringUtil.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int kMaxCurrencySymbol = 17;
constexpr int kMaxNumberChars = 99;

// The rounded value as its integer digits (no leading zeros, empty for 0) and
// exactly `decimals` fraction digits.
struct FixedDigits {
    std::string integer;
    std::string fraction;
    bool AllZero() const
    {
        return integer.find_first_not_of('0') == std::string::npos
            && fraction.find_first_not_of('0') == std::string::npos;
    }
};

FixedDigits ToFixed(double magnitude, int decimals)
{
    std::string digits;
    // Half away from zero: round the scaled value while it is exact enough,
    // else let to_chars round (the last digit then follows the binary value).
    // Never printf: the C locale of a Qt program follows the user's.
    const double scaled = magnitude * std::pow(10.0, decimals);
    if (decimals <= 15 && scaled < 9.0e15) {
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::round(scaled),
                                           std::chars_format::fixed, 0);
        digits.assign(buffer, written.ptr);
        if (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, decimals + 1 - digits.size(), '0');
        FixedDigits out{digits.substr(0, digits.size() - decimals), digits.substr(digits.size() - decimals)};
        out.integer.erase(0, out.integer.find_first_not_of('0'));
        return out;
    }
    digits.resize(330 + static_cast<std::size_t>(decimals));
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                      std::chars_format::fixed, decimals);
    digits.resize(result.ptr - digits.data());
    const std::size_t point = digits.find('.');
    FixedDigits out{digits.substr(0, point), point == std::string::npos ? std::string() : digits.substr(point + 1)};
    out.integer.erase(0, out.integer.find_first_not_of('0'));
    return out;
}

struct Affixes {
    QString prefix;
    QString suffix;
    bool plain = false;   // no currency pattern applies: written as a plain number
};

Affixes CurrencyAffixes(bool negative)
{
    const QString symbol = TruncateChars(GetIntlCurrencySymbol(), kMaxCurrencySymbol);
    const QString blank = QStringLiteral(" ");
    const QString minus = QStringLiteral("-");
    if (!negative) {
        switch (GetIntlCurrency()) {
        case 0: return {symbol, {}};
        case 1: return {{}, symbol};
        case 2: return {symbol + blank, {}};
        case 3: return {{}, blank + symbol};
        default: return {{}, {}, true};
        }
    }
    switch (GetIntlNegCurr()) {
    case 0: return {QStringLiteral("(") + symbol, QStringLiteral(")")};
    case 1: return {minus + symbol, {}};
    case 2: return {symbol + minus, {}};
    case 3: return {symbol, minus};
    case 4: return {QStringLiteral("("), symbol + QStringLiteral(")")};
    case 5: return {minus, symbol};
    case 6: return {{}, minus + symbol};
    case 7: return {{}, symbol + minus};
    case 8: return {minus, blank + symbol};
    case 9: return {minus + symbol + blank, {}};
    case 10: return {symbol + blank, minus};
    default: return {{}, {}, true};
    }
}

} // namespace

NumberFormat ParseNumberPicture(const QString& picture)
{
    NumberFormat format;   // the empty picture's format
    if (picture.isEmpty())
        return format;
    qsizetype i = 0;
    format.bLeadingZero = picture[0] == u'#';
    while (i < picture.size() && picture[i] == u'#')
        ++i;
    if (i == picture.size())
        return {format.bLeadingZero, false, 0, kNumberStylePlain};
    const QChar next = picture[i];
    if (next == u'c' || next == u'C') {
        if (!format.bLeadingZero)
            return {true, true, std::max(GetIntlCurrDigits(), 0), kNumberStyleCurrency};
        return {true, false, 0, kNumberStyleCurrency};
    }
    if (next == u'%')
        return {true, false, 0, kNumberStylePercent};
    format.bDecimals = true;
    format.nDecimals = 0;
    format.nStyle = kNumberStylePlain;
    ++i;   // the separator
    while (i < picture.size() && picture[i] == u'#') {
        ++format.nDecimals;
        ++i;
    }
    if (i < picture.size()) {
        if (picture[i] == u'c' || picture[i] == u'C')
            format.nStyle = kNumberStyleCurrency;
        else if (picture[i] == u'%')
            format.nStyle = kNumberStylePercent;
    }
    return format;
}

QString FormatNumberSpec(const NumberFormat& format, double value)
{
    // No digits can stand for a NaN or an infinity, and no text read back gives one.
    if (!std::isfinite(value))
        return QString();
    if (format.nStyle == kNumberStylePercent)
        value *= 100.0;
    const int decimals = format.bDecimals ? std::max(format.nDecimals, 0) : 0;
    const FixedDigits digits = ToFixed(std::fabs(value), decimals);
    // A value that rounds to zero carries no sign.
    const bool negative = std::signbit(value) && !digits.AllZero();

    Affixes affixes;
    if (format.nStyle == kNumberStyleCurrency)
        affixes = CurrencyAffixes(negative);
    else
        affixes.plain = true;
    if (format.nStyle == kNumberStylePercent)
        affixes.suffix = QStringLiteral("%");

    QString text = affixes.prefix;
    if (affixes.plain && negative)
        text += u'-';
    if (!digits.integer.empty())
        text += QString::fromStdString(digits.integer);
    else if (format.bLeadingZero)
        text += u'0';
    // No decimal sign without decimals behind it.
    if (format.bDecimals && decimals > 0) {
        text += GetIntlDecimalChar();
        text += QString::fromStdString(digits.fraction);
    }
    text += affixes.suffix;
    return text;
}

QString FormatNumber(const QString& picture, double value)
{
    return FormatNumberSpec(ParseNumberPicture(picture), value);
}

bool ParseNumber(const QString& text, double& value)
{
    value = 0.0;
    QString work = text;
    const QString symbol = GetIntlCurrencySymbol();
    // The symbol may hold a '.' or a digit of its own ("kr.").
    if (!symbol.isEmpty()) {
        const qsizetype at = work.indexOf(symbol);
        if (at >= 0)
            work.remove(at, symbol.size());
    }
    const QChar decimal = GetIntlDecimalChar();
    if (!decimal.isNull() && decimal != u'.') {
        const qsizetype at = work.indexOf(decimal);
        if (at >= 0)
            work[at] = u'.';
    }
    bool parenthesised = false;
    std::string kept;
    for (const QChar c : std::as_const(work)) {
        if (static_cast<int>(kept.size()) >= kMaxNumberChars)
            break;
        if (c == u'(')
            parenthesised = true;
        if (c == u'-' || c == u'.')
            kept += static_cast<char>(c.unicode());
        else if (IsDecimalDigit(c))
            kept += static_cast<char>(c.unicode());
    }
    // A minus before or after the digits (the trailing minus of some negative
    // currency patterns) or parentheses make the number negative.
    bool negative = parenthesised;
    std::size_t begin = kept.find_first_not_of('-');
    if (begin == std::string::npos)
        return false;
    if (begin > 0)
        negative = true;
    std::size_t end = kept.find_last_not_of('-') + 1;
    if (end < kept.size())
        negative = true;
    const std::string number = kept.substr(begin, end - begin);
    // Digits, one point and digits; reading stops at anything else.
    std::size_t length = 0;
    bool point = false;
    bool anyDigit = false;
    while (length < number.size()) {
        const char c = number[length];
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            anyDigit = true;
        else
            break;
        ++length;
    }
    if (!anyDigit)
        return false;
    double magnitude = 0.0;
    std::from_chars(number.data(), number.data() + length, magnitude, std::chars_format::fixed);
    value = negative ? -magnitude : magnitude;
    return true;
}
