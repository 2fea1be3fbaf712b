#include "modules/dial/DialString.h"

#include "framework/comms/DialSettings.h"

#include <QVarLengthArray>

#include <array>

namespace {

// How each dial format makes the body of the dial string from N, the filtered
// number, and Rest, N without the area code recognised in front of it.
enum class Body : std::uint8_t {
    Automatic,       // local: Rest at home, else CC + loc + Rest; long: Rest when it
                     // begins with the current area code, else CC + N
    CountryNumber,   // Rest when N begins with the current area code, else CC + N
    Local,           // Rest at home, else CC + loc + Rest
    AreaLocal,       // CC, loc unless an area code was recognised, then N
    CountryLocal,    // CC + Rest at home, else CC + loc + Rest
    International,   // IC + N
    Number,          // N
    Extension,       // the last ExtDigits characters at home, else as Local away
};

struct FormatRule {
    Body body;
    bool bDecorated;   // PBX prefix and access codes around the body
};

// Indexed by the dial format; any other code dials N, decorated.
constexpr FormatRule kFormatRules[] = {
    {Body::Automatic, true},    {Body::CountryNumber, true}, {Body::Local, true},
    {Body::AreaLocal, true},    {Body::CountryLocal, true},  {Body::International, true},
    {Body::Number, false},      {Body::Extension, false},
};
constexpr FormatRule kOtherFormat{Body::Number, true};

// The telephone keypad: A-C 2, D-F 3, G-I 4, J-L 5, M-O 6, P-S 7, T-V 8,
// W-Y 9; Z has no digit.
constexpr std::array<char, 26> kKeypad = {'2', '2', '2', '3', '3', '3', '4', '4', '4', '5', '5', '5', '6',
                                          '6', '6', '7', '7', '7', '7', '8', '8', '8', '9', '9', '9', 'Z'};

using Buffer = QVarLengthArray<QChar, 64>;

// Filter, extension cut, capitals and keypad in one pass.
void Normalise(const QString& number, Buffer& out)
{
    for (QChar c : number) {
        const char16_t u = c.unicode();
        if (u == u'x' && !out.isEmpty() && out.back() == QLatin1Char(' ')) {
            out.pop_back();   // " x": the extension is not dialled
            return;
        }
        if (u >= u'0' && u <= u'9')
            out.append(c);
        else if (u >= u'a' && u <= u'z')
            out.append(QLatin1Char(kKeypad[u - u'a']));
        else if (u >= u'A' && u <= u'Z')
            out.append(QLatin1Char(kKeypad[u - u'A']));
        else if (u == u'#' || u == u' ' || u == u',' || (u >= 0x80 && c.isLetterOrNumber()))
            out.append(c);
    }
}

bool StartsWith(const Buffer& text, const QString& prefix)
{
    return prefix.size() <= text.size() && QStringView(text.constData(), prefix.size()) == prefix;
}

} // namespace

DialRules ReadDialRules()
{
    DialRules rules;
    rules.curAreaCode = GetCurAreaCode();
    rules.locAreaCode = GetLocAreaCode();
    rules.countryCode = GetCountryCode();
    rules.intlCode = GetIntlCode();
    rules.phoneLength = GetPhoneLength();
    rules.extDigits = GetExtDigits();
    rules.pbxPrefix = GetPBXPrefix();
    rules.bUsePBXPrefix = GetUsePBXPrefix();
    rules.accessPrefix = GetAccessPrefix();
    rules.accessSuffix = GetAccessSuffix();
    rules.bUseAccess = GetUseAccess();
    rules.longAccessPrefix = GetLongAccessPrefix();
    rules.longAccessSuffix = GetLongAccessSuffix();
    rules.bUseLongAccess = GetUseLongAccess();
    rules.intlAccessPrefix = GetIntlAccessPrefix();
    rules.intlAccessSuffix = GetIntlAccessSuffix();
    rules.bUseIntlAccess = GetUseIntlAccess();
    return rules;
}

QString BuildDialString(const QString& number, std::uint16_t dialFormat, const DialRules& rules)
{
    QString out;
    BuildDialString(number, dialFormat, rules, out);
    return out;
}

void BuildDialString(const QString& number, std::uint16_t dialFormat, const DialRules& r, QString& out)
{
    out.resize(0);
    Buffer n;
    Normalise(number, n);
    if (n.isEmpty())
        return;

    const QString& cur = r.curAreaCode;
    const QString& loc = r.locAreaCode;
    const qsizetype length = n.size();
    const bool bHome = cur == loc && !cur.isEmpty();

    // The area code in front of the number, if one is recognised.
    qsizetype skip = length > qsizetype(r.phoneLength) ? cur.size() : 0;
    if (length < skip)
        skip = 0;
    bool bLocal = skip == 0;
    if (!bLocal && length == qsizetype(r.phoneLength) + loc.size() && StartsWith(n, loc)) {
        skip = loc.size();
        bLocal = true;
    }
    const bool bStartsCur = skip != 0 && StartsWith(n, cur);
    bool bLong = false;
    bool bIntl = false;

    const QStringView whole(n.constData(), length);
    const QStringView rest = whole.mid(skip);
    const FormatRule rule = dialFormat < std::size(kFormatRules) ? kFormatRules[dialFormat] : kOtherFormat;

    // The body's pieces first: the access codes depend on the flags it sets.
    std::array<QStringView, 3> body;
    int parts = 0;
    const auto add = [&](QStringView piece) { body[static_cast<std::size_t>(parts++)] = piece; };
    const auto away = [&] {
        add(r.countryCode);
        add(loc);
        add(rest);
        bLong = true;
    };
    const auto countryOrRest = [&] {
        if (bStartsCur) {
            add(rest);
            bLocal = true;
        } else {
            add(r.countryCode);
            add(whole);
            bLong = true;
        }
    };
    switch (rule.body) {
    case Body::Automatic:
        if (!bLocal)
            countryOrRest();
        else if (bHome)
            add(rest);
        else
            away();
        break;
    case Body::CountryNumber:
        countryOrRest();
        break;
    case Body::Local:
        if (bHome) {
            add(rest);
            bLocal = true;
        } else {
            away();
        }
        break;
    case Body::AreaLocal:
        add(r.countryCode);
        if (skip == 0)
            add(loc);
        add(whole);
        bLong = true;
        break;
    case Body::CountryLocal:
        if (bHome) {
            add(r.countryCode);
            add(rest);
            bLocal = true;
        } else {
            away();
        }
        break;
    case Body::International:
        add(r.intlCode);
        add(whole);
        bIntl = true;
        break;
    case Body::Number:
        add(whole);
        break;
    case Body::Extension:
        if (bHome)
            add(r.extDigits >= length ? whole : whole.right(r.extDigits));
        else
            away();
        break;
    }

    QStringView prefix, suffix;
    if (rule.bDecorated) {
        if (bIntl && r.bUseIntlAccess) {
            prefix = r.intlAccessPrefix;
            suffix = r.intlAccessSuffix;
        } else if (bLong && r.bUseLongAccess) {
            prefix = r.longAccessPrefix;
            suffix = r.longAccessSuffix;
        } else if (bLocal && r.bUseAccess) {
            prefix = r.accessPrefix;
            suffix = r.accessSuffix;
        }
    }
    const QStringView pbx = rule.bDecorated && r.bUsePBXPrefix ? QStringView(r.pbxPrefix) : QStringView();
    qsizetype size = pbx.size() + prefix.size() + suffix.size();
    for (int i = 0; i < parts; ++i)
        size += body[static_cast<std::size_t>(i)].size();
    if (out.capacity() < size)
        out.reserve(size);
    out += pbx;
    out += prefix;
    for (int i = 0; i < parts; ++i)
        out += body[static_cast<std::size_t>(i)];
    out += suffix;
}

QString BuildDialString(const QString& number, std::uint16_t dialFormat)
{
    return BuildDialString(number, dialFormat, ReadDialRules());
}
