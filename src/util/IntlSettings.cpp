/*
 * Keeps one process-wide record of the [Intl] values, filled from two tables that give each
 * entry's key, default and limits. LoadIntlSettings passes both tables through the generic win.ini
 * readers, which other sections can use with tables of their own. The getters read only the
 * record, so a changed win.ini shows after the next load and not before.
 */
#include "util/IntlSettings.h"

#include "util/Profile.h"
#include "util/StringUtil.h"

#include <array>

namespace {

const QString kIntlSection = QStringLiteral("Intl");

// The [Intl] entries the program uses, in reading order.
enum IntlInt { kCurrDigits, kCurrency, kNegCurr, kTime, kTLZero, kIntlIntCount };
// These enumerators index both the table and the record, so their order must match the rows of
// kIntlStrings; the same holds for IntlInt and kIntlInts.
enum IntlString { kCurrencySymbol, kDecimal, kTimeSep, k1159, k2359, kShortDate, kIntlStringCount };

constexpr std::array<IniIntSetting, kIntlIntCount> kIntlInts = {{
    {"iCurrDigits", 2, 0, 32767},
    {"iCurrency", 0, 0, 32767},
    {"iNegCurr", 0, 0, 32767},
    {"iTime", 0, 0, 32767},
    {"iTLZero", 0, 0, 32767},
}};

// A size of 41 keeps at most 40 characters.
constexpr std::array<IniStringSetting, kIntlStringCount> kIntlStrings = {{
    {"sCurrency", "$", 41},
    {"sDecimal", ".", 41},
    {"sTime", ":", 41},
    {"s1159", "", 41},
    {"s2359", "", 41},
    {"sShortDate", "M/d/yy", 41},
}};

struct IntlRecord {
    std::array<std::int16_t, kIntlIntCount> ints;
    std::array<QString, kIntlStringCount> strings;

    // Fills in the table defaults, so a getter called before the first load still answers "$" or
    // "M/d/yy".
    IntlRecord()
    {
        for (int i = 0; i < kIntlIntCount; ++i)
            ints[i] = kIntlInts[i].defaultValue;
        for (int i = 0; i < kIntlStringCount; ++i)
            strings[i] = QString::fromUtf8(kIntlStrings[i].defaultValue);
    }
};

IntlRecord& Intl()
{
    // Built on the first call; every getter and each load then share this one object.
    static IntlRecord record;
    return record;
}

QChar FirstChar(const QString& text) { return text.isEmpty() ? QChar() : text.front(); }

} // namespace

std::int16_t ReadWinIniIntSetting(const QString& section, const IniIntSetting& entry)
{
    const int value = GetWinIniInt(section, QString::fromUtf8(entry.key), entry.defaultValue);
    // The range is checked on the full int, before narrowing. For iCurrDigits, both -1 and 40000
    // give the default 2 instead of a wrapped value.
    if (value < entry.minimum || value > entry.maximum)
        return entry.defaultValue;
    return static_cast<std::int16_t>(value);
}

QString ReadWinIniStringSetting(const QString& section, const IniStringSetting& entry)
{
    const QString defaultText = QString::fromUtf8(entry.defaultValue);
    const QString value = TruncateChars(GetWinIniString(section, QString::fromUtf8(entry.key), defaultText),
                                        entry.size > 0 ? entry.size - 1 : 0);
    // An entry set to nothing cannot blank a setting that has a default: an empty sDecimal reads
    // as ".".
    return value.isEmpty() ? defaultText : value;
}

void ReadWinIniIntSettings(const QString& section, std::span<const IniIntSetting> table,
                           std::span<std::int16_t> values)
{
    // Stops at the shorter of the two spans, so a short values span leaves the remaining entries
    // unread.
    for (std::size_t i = 0; i < table.size() && i < values.size(); ++i)
        values[i] = ReadWinIniIntSetting(section, table[i]);
}

void ReadWinIniStringSettings(const QString& section, std::span<const IniStringSetting> table,
                              std::span<QString> values)
{
    for (std::size_t i = 0; i < table.size() && i < values.size(); ++i)
        values[i] = ReadWinIniStringSetting(section, table[i]);
}

void LoadIntlSettings()
{
    IntlRecord& intl = Intl();
    ReadWinIniIntSettings(kIntlSection, kIntlInts, intl.ints);
    ReadWinIniStringSettings(kIntlSection, kIntlStrings, intl.strings);
}

void ReloadIntlSettings(const QString& section)
{
    // A change to another named section leaves the record as it is.
    if (section.isEmpty() || section.compare(kIntlSection, Qt::CaseInsensitive) == 0)
        LoadIntlSettings();
}

// The number comes back as stored, up to 32767, so callers must handle values without a meaning of
// their own.
int GetIntlCurrDigits() { return Intl().ints[kCurrDigits]; }
int GetIntlCurrency() { return Intl().ints[kCurrency]; }
int GetIntlNegCurr() { return Intl().ints[kNegCurr]; }
int GetIntlTime() { return Intl().ints[kTime]; }
int GetIntlTLZero() { return Intl().ints[kTLZero]; }
QString GetIntlCurrencySymbol() { return Intl().strings[kCurrencySymbol]; }
QString GetIntlAMString() { return Intl().strings[k1159]; }
QString GetIntlPMString() { return Intl().strings[k2359]; }
QString GetIntlShortDate() { return Intl().strings[kShortDate]; }
QChar GetIntlDecimalChar() { return FirstChar(Intl().strings[kDecimal]); }
QChar GetIntlTimeSep() { return FirstChar(Intl().strings[kTimeSep]); }
