#include "modules/dial/DialString.h"

#include "framework/comms/DialSettings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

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

// What each ASCII character becomes in N: digits, '#', ',' and the blank
// stay; letters become their telephone keypad digit (A-C 2, D-F 3, G-I 4,
// J-L 5, M-O 6, P-S 7, T-V 8, W-Y 9), except Z, which has none and is kept
// in capitals; 0 drops the character.
constexpr std::array<char16_t, 128> MakeAsciiMap()
{
    std::array<char16_t, 128> map{};
    constexpr char kKeypad[] = "22233344455566677778889999";
    for (char16_t c = u'0'; c <= u'9'; ++c)
        map[c] = c;
    for (int i = 0; i < 26; ++i) {
        const char16_t digit = i == 25 ? u'Z' : static_cast<char16_t>(kKeypad[i]);
        map[u'A' + i] = digit;
        map[u'a' + i] = digit;
    }
    map[u'#'] = u'#';
    map[u','] = u',';
    map[u' '] = u' ';
    return map;
}
constexpr std::array<char16_t, 128> kAsciiMap = MakeAsciiMap();
static_assert(kAsciiMap[u'q'] == u'7' && kAsciiMap[u'Y'] == u'9' && kAsciiMap[u'z'] == u'Z' && kAsciiMap[u'-'] == 0);

// Filter, extension cut, capitals and keypad in one pass over the number,
// written straight into out (room for the whole number); answers the length.
qsizetype Normalise(QStringView number, char16_t* const out)
{
    char16_t* d = out;
    // A branch on whether the character is kept, and a store only for a kept
    // one: measured faster than writing every character and advancing by a
    // flag, the runs of kept and dropped characters being few and regular.
    const auto map = [&d](char16_t u) {
        if (const char16_t mapped = kAsciiMap[u])
            *d++ = mapped;
    };
    const char16_t* s = number.utf16();
    const char16_t* const end = s + number.size();
#pragma GCC unroll 4
    for (; s != end; ++s) {
        const char16_t u = *s;
        // One test for the characters that need no second look: everything
        // below 'x', which may begin an extension and is rare in a number,
        // as are the few characters after it.
        if (u < u'x') [[likely]] {
            map(u);
        } else if (u < 128) {
            // " x": the extension is not dialled (a capital X is a letter).
            if (u == u'x' && d != out && d[-1] == u' ') {
                --d;
                break;
            }
            map(u);
        } else if (QChar(u).isLetterOrNumber()) {   // accented letters and the like, kept as they are
            *d++ = u;
        }
    }
    return d - out;
}

const char16_t* Chars(const QString& text)
{
    return QStringView(text).utf16();
}

bool Equal(const char16_t* a, const char16_t* b, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool StartsWith(const char16_t* text, qsizetype size, const QString& prefix)
{
    return prefix.size() <= size && Equal(Chars(prefix), text, prefix.size());
}

// A code of the settings in its place in the dial string; empty unless set.
struct Piece {
    const char16_t* chars = nullptr;
    qsizetype size = 0;

    Piece() = default;
    Piece(const QString& code) : chars(Chars(code)), size(code.size()) {}
};

// Codes are short, and each place a piece goes sees the same few lengths
// from number to number: a case per length keeps the copy free of a loop
// whose end the processor must guess.
char16_t* Put(char16_t* d, Piece piece)
{
    const char16_t* c = piece.chars;
    switch (piece.size) {
    case 0:
        return d;
    case 1:
        d[0] = c[0];
        return d + 1;
    case 2:
        d[0] = c[0];
        d[1] = c[1];
        return d + 2;
    case 3:
        d[0] = c[0];
        d[1] = c[1];
        d[2] = c[2];
        return d + 3;
    default:
        std::memcpy(d, c, std::size_t(piece.size) * sizeof(char16_t));
        return d + piece.size;
    }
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
    // The dial string is [PBX][access prefix][codes][a tail of N][access suffix],
    // where the codes are at most two of the country code, the local area code
    // and the international code: sized once, then each piece copied once.
    // N's room is on the stack for any number a field holds, on the heap past that.
    constexpr qsizetype kRoom = 128;
    char16_t local[kRoom];
    std::unique_ptr<char16_t[]> heap;
    char16_t* n = local;
    if (number.size() > kRoom) [[unlikely]] {
        heap = std::make_unique_for_overwrite<char16_t[]>(std::size_t(number.size()));
        n = heap.get();
    }
    const qsizetype length = Normalise(number, n);
    if (length == 0) {
        out.resize(0);
        return;
    }

    const QString& cur = r.curAreaCode;
    const QString& loc = r.locAreaCode;
    // At home: in the local area code (asked only by the formats that care).
    const auto atHome = [&cur, &loc] {
        return !cur.isEmpty() && cur.size() == loc.size()
            && Equal(Chars(cur), Chars(loc), cur.size());
    };

    // The area code in front of the number, if one is recognised.
    qsizetype skip = length > qsizetype(r.phoneLength) ? cur.size() : 0;
    if (length < skip)
        skip = 0;
    bool bLocal = skip == 0;
    if (!bLocal && length == qsizetype(r.phoneLength) + loc.size() && StartsWith(n, length, loc)) {
        skip = loc.size();
        bLocal = true;
    }
    const bool bStartsCur = skip != 0 && StartsWith(n, length, cur);
    bool bLong = false;
    bool bIntl = false;

    const FormatRule rule = dialFormat < std::size(kFormatRules) ? kFormatRules[dialFormat] : kOtherFormat;

    // The body: the codes in front (first, second) and N from `from` on. The
    // access codes depend on the flags it sets.
    Piece first, second;
    qsizetype from = 0;
    const auto away = [&] {
        first = r.countryCode;
        second = loc;
        from = skip;
        bLong = true;
    };
    const auto countryOrRest = [&] {
        if (bStartsCur) {
            from = skip;
            bLocal = true;
        } else {
            first = r.countryCode;
            bLong = true;
        }
    };
    switch (rule.body) {
    case Body::Automatic:
        if (!bLocal)
            countryOrRest();
        else if (atHome())
            from = skip;
        else
            away();
        break;
    case Body::CountryNumber:
        countryOrRest();
        break;
    case Body::Local:
        if (atHome()) {
            from = skip;
            bLocal = true;
        } else {
            away();
        }
        break;
    case Body::AreaLocal:
        first = r.countryCode;
        if (skip == 0)
            second = loc;
        bLong = true;
        break;
    case Body::CountryLocal:
        if (atHome()) {
            first = r.countryCode;
            from = skip;
            bLocal = true;
        } else {
            away();
        }
        break;
    case Body::International:
        first = r.intlCode;
        bIntl = true;
        break;
    case Body::Number:
        break;
    case Body::Extension:
        if (atHome())
            from = r.extDigits >= length ? 0 : length - r.extDigits;
        else
            away();
        break;
    }

    Piece prefix, suffix, pbx;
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
        if (r.bUsePBXPrefix)
            pbx = r.pbxPrefix;
    }
    const qsizetype tail = length - from;
    out.resize(pbx.size + prefix.size + first.size + second.size + tail + suffix.size);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    d = Put(d, pbx);
    d = Put(d, prefix);
    d = Put(d, first);
    d = Put(d, second);
    std::memcpy(d, n + from, std::size_t(tail) * sizeof(char16_t));
    Put(d + tail, suffix);
}

QString BuildDialString(const QString& number, std::uint16_t dialFormat)
{
    return BuildDialString(number, dialFormat, ReadDialRules());
}
