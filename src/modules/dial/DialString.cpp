#include "modules/dial/DialString.h"

#include "framework/comms/DialSettings.h"

#include <algorithm>
#include <array>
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
// in capitals; 0 drops the character. Each entry holds the character in its
// low 16 bits and, above them, 1 when it is kept: the loop advances by that.
constexpr std::uint32_t kKeep = 1u << 16;

constexpr std::array<std::uint32_t, 128> MakeAsciiMap()
{
    std::array<std::uint32_t, 128> map{};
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
    for (std::uint32_t& entry : map)
        if (entry != 0)
            entry |= kKeep;
    return map;
}
constexpr std::array<std::uint32_t, 128> kAsciiMap = MakeAsciiMap();
static_assert(kAsciiMap[u'q'] == (u'7' | kKeep) && kAsciiMap[u'Y'] == (u'9' | kKeep)
              && kAsciiMap[u'z'] == (u'Z' | kKeep) && kAsciiMap[u'-'] == 0);

// Filter, extension cut, capitals and keypad in one pass over the number,
// written straight into out (room for the whole number); answers the length.
qsizetype Normalise(QStringView number, char16_t* const out)
{
    char16_t* d = out;
    const char16_t* s = number.utf16();
    const char16_t* const end = s + number.size();
#pragma GCC unroll 4
    for (; s != end; ++s) {
        const char16_t u = *s;
        if (u < 128) [[likely]] {
            // " x": the extension is not dialled (a capital X is a letter).
            if (u == u'x' && d != out && d[-1] == u' ') [[unlikely]] {
                --d;
                break;
            }
            // Written always, kept only when mapped: no branch on the character.
            const std::uint32_t entry = kAsciiMap[u];
            *d = static_cast<char16_t>(entry);
            d += entry >> 16;
        } else if (QChar(u).isLetterOrNumber()) {   // accented letters and the like, kept as they are
            *d++ = u;
        }
    }
    return d - out;
}

bool Equal(const char16_t* a, const char16_t* b, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool StartsWith(QStringView text, QStringView prefix)
{
    return prefix.size() <= text.size() && Equal(prefix.utf16(), text.utf16(), prefix.size());
}

// Room for the normalised number: on the stack for any number a field holds,
// on the heap for a longer one.
class Scratch {
public:
    explicit Scratch(qsizetype size)
        : m_data(size <= kLocal ? m_local : (m_heap = std::make_unique_for_overwrite<char16_t[]>(std::size_t(size))).get())
    {
    }
    char16_t* data() const { return m_data; }

private:
    static constexpr qsizetype kLocal = 128;
    char16_t m_local[kLocal];
    std::unique_ptr<char16_t[]> m_heap;
    char16_t* m_data;
};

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
    const Scratch scratch(number.size());
    const qsizetype length = Normalise(number, scratch.data());
    if (length == 0) {
        out.resize(0);
        return;
    }
    const QStringView n(scratch.data(), length);

    const QString& cur = r.curAreaCode;
    const QString& loc = r.locAreaCode;
    // At home: in the local area code (asked only by the formats that care).
    const auto atHome = [&cur, &loc] {
        return !cur.isEmpty() && cur.size() == loc.size()
            && Equal(QStringView(cur).utf16(), QStringView(loc).utf16(), cur.size());
    };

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

    const QStringView whole = n;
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
        else if (atHome())
            add(rest);
        else
            away();
        break;
    case Body::CountryNumber:
        countryOrRest();
        break;
    case Body::Local:
        if (atHome()) {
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
        if (atHome()) {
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
        if (atHome())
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
    // One copy of each piece into storage sized once.
    out.resize(size);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto put = [&d](QStringView piece) {
        const char16_t* const from = piece.utf16();
        const qsizetype size = piece.size();
        for (qsizetype i = 0; i < size; ++i)
            d[i] = from[i];
        d += size;
    };
    put(pbx);
    put(prefix);
    for (int i = 0; i < parts; ++i)
        put(body[static_cast<std::size_t>(i)]);
    put(suffix);
}

QString BuildDialString(const QString& number, std::uint16_t dialFormat)
{
    return BuildDialString(number, dialFormat, ReadDialRules());
}
