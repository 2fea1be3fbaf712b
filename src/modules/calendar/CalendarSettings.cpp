/*
 * Reads and writes the calendar settings, the two calendar fonts and the named page sizes in the
 * settings file. Integer and colour settings are found by using the enum value as an index into
 * the constexpr tables; integers then pass through ApplyCalendarRule, which swaps a refused value
 * for the default. Nothing is cached, so a value written here is what the next getter reads. Page
 * sizes live in a section of their own, one key for each name.
 */
#include "modules/calendar/CalendarSettings.h"

#include "framework/base/IniKeyIter.h"
#include "framework/paint/FontDesc.h"
#include "util/Profile.h"
#include "util/ProfileBackend.h"
#include "util/ResString.h"

#include <QStringList>

#include <optional>

namespace {

// The length is passed on because a string_view need not end in a null character.
QString Name(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// A decimal number with optional leading blanks and sign; none without digits.
std::optional<int> ParseNumber(const QString& text)
{
    // Takes the leading number and ignores what follows: " -12abc" is trimmed, the sign and two
    // digits are stepped over, and "-12" gives -12. "abc" and a lone "-" have no digits and give
    // none.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    const qsizetype digits = end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    if (end == digits)
        return std::nullopt;
    bool ok = false;
    // A run of digits too long for an int clears ok, so it gives none and the caller keeps its
    // default.
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QString CalendarSection()
{
    // The fallback gives the settings a section name even when the string resource is absent.
    return HasResString(kCalendarSectionId) ? LoadResString(kCalendarSectionId) : QStringLiteral("Calendar");
}

int ApplyCalendarRule(const CalendarIntKey& k, int stored)
{
    switch (k.rule) {
    case CalendarRule::Any: return stored;
    case CalendarRule::UnsignedBelow:
        // The unsigned comparison refuses negatives as well: -1 becomes 4294967295, which is not
        // below 4, so the default is taken.
        return static_cast<unsigned>(stored) < static_cast<unsigned>(k.minimum) ? stored : k.defaultValue;
    case CalendarRule::Range: return stored >= k.minimum && stored <= k.maximum ? stored : k.defaultValue;
    case CalendarRule::Steps:
        // With 100 to 2300 in steps of 100, 900 is kept, while 850 leaves a remainder of 50 and
        // reads as the default.
        return stored >= k.minimum && stored <= k.maximum && stored % k.step == 0 ? stored : k.defaultValue;
    }
    return k.defaultValue;
}

int GetCalendarInt(CalendarIntSetting setting)
{
    // The setting is the row number, so the enum and kCalendarIntKeys must stay in the same order.
    const CalendarIntKey& k = kCalendarIntKeys[static_cast<std::size_t>(setting)];
    return ApplyCalendarRule(k, GetIniInt(CalendarSection(), Name(k.key), k.defaultValue));
}

bool SetCalendarInt(CalendarIntSetting setting, int value)
{
    return WriteIniInt(CalendarSection(), Name(kCalendarIntKeys[static_cast<std::size_t>(setting)].key), value);
}

std::uint32_t GetCalendarColour(CalendarColourSetting setting)
{
    const CalendarColourKey& k = kCalendarColourKeys[static_cast<std::size_t>(setting)];
    return GetIniULong(CalendarSection(), Name(k.key), k.defaultValue);
}

bool SetCalendarColour(CalendarColourSetting setting, std::uint32_t colour)
{
    return WriteIniULong(CalendarSection(), Name(kCalendarColourKeys[static_cast<std::size_t>(setting)].key), colour);
}

std::int32_t GetCalendarLastFolder() { return GetIniLong(CalendarSection(), Name(kLastFolderKey), kLastFolderDefault); }

bool SetCalendarLastFolder(std::int32_t uid) { return WriteIniLong(CalendarSection(), Name(kLastFolderKey), uid); }

QString GetDefaultPageSizeName() { return GetIniString(CalendarSection(), Name(kDefaultPageSizeKey)); }

bool SetDefaultPageSizeName(const QString& name)
{
    return WriteIniString(CalendarSection(), Name(kDefaultPageSizeKey), name);
}

FontDesc GetCalendarDayFont()
{
    FontDesc font;
    font.ReadIni(CalendarSection(), Name(kDayFontPrefix));
    return font;
}

FontDesc GetCalendarHeaderFont()
{
    FontDesc font;
    // Set before ReadIni so that they stand as the defaults; pointSize counts tenths of a point.
    font.bold = true;
    font.pointSize = 100;
    font.ReadIni(CalendarSection(), Name(kHeaderFontPrefix));
    return font;
}

void SetCalendarDayFont(const FontDesc& font) { font.WriteIni(CalendarSection(), Name(kDayFontPrefix)); }

void SetCalendarHeaderFont(const FontDesc& font) { font.WriteIni(CalendarSection(), Name(kHeaderFontPrefix)); }

int GetDefaultActivityLength()
{
    const int slice = GetCalendarInt(kCalUseDaySlice) != 0 ? GetCalendarInt(kCalDaySlice)
                                                           : GetCalendarInt(kCalNewEventSlice);
    // The index needs no check here: both slice keys have the rule "below 3", so only 0 to 2 come
    // back. A DaySlice of 2 with UseDaySlice on gives 60 minutes.
    return kSliceMinutes[static_cast<std::size_t>(slice)];
}

PageSize ReadPageSize(const QString& name)
{
    PageSize size;
    if (name.isEmpty())
        return size;
    const QString value = GetIniString(Name(kPageSizeSection), name);
    if (value.isEmpty())
        return size;
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    // The two parts are read independently: "700" gives 700 x 1100, and ",1400" gives 850 x 1400.
    if (const auto width = ParseNumber(comma < 0 ? value : value.left(comma)))
        size.width = static_cast<std::int16_t>(*width);
    if (comma >= 0) {
        if (const auto height = ParseNumber(value.mid(comma + 1)))
            size.height = static_cast<std::int16_t>(*height);
    }
    return size;
}

PageSize ReadDefaultPageSize() { return ReadPageSize(GetDefaultPageSizeName()); }

bool WritePageSize(const QString& name, int width, int height)
{
    return WriteIniString(Name(kPageSizeSection), name, QStringLiteral("%1,%2").arg(width).arg(height));
}

bool DeletePageSize(const QString& name)
{
    return Seam<ProfileBackend>::Get().RemoveKey(ProfileFile::Private, Name(kPageSizeSection), name);
}

QStringList PageSizeNames()
{
    QStringList names;
    for (IniKeyIter it(Name(kPageSizeSection), false); it.IsValid(); it.Next())
        names << it.GetKey();
    return names;
}
