#pragma once
// The [Calendar] settings and the user's page sizes of [Page Size]. Every
// reader reads the file on each call (a change one window makes is seen by
// the next reader) and applies its key's rule; every writer stores the value
// unchanged. The keys, defaults and rules are one constexpr table.
#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

struct FontDesc;

inline constexpr unsigned kCalendarSectionId = 4620;   // "Calendar"

// How a stored value is taken: any value; below a bound when taken unsigned;
// within a range; a multiple of the step within a range. A value the rule
// refuses reads as the default.
enum class CalendarRule : std::uint8_t { Any, UnsignedBelow, Range, Steps };

struct CalendarIntKey {
    std::string_view key;
    int defaultValue;
    CalendarRule rule = CalendarRule::Any;
    int minimum = 0;   // UnsignedBelow: the bound
    int maximum = 0;
    int step = 1;
};

enum CalendarIntSetting : int {
    kCalLastViewType,
    kCalShowTabs,
    kCalShowCallBacks,
    kCalShowNextPrevMonths,
    kCalWeekScrollBars,
    kCalNumberOfWeekDays,
    kCalFirstDayOfWeek,
    kCalFirstDaySlot,
    kCalLastDaySlot,
    kCalDaySlice,
    kCalWeekDaySlice,
    kCalUseDaySlice,
    kCalNewEventSlice,
    kCalReminderForNewEvents,
    kCalViewsToUpdate,
    kCalLeftMargin,
    kCalRightMargin,
    kCalTopMargin,
    kCalBottomMargin,
    kCalFindContaining,
    kCalIntSettingCount,
};

inline constexpr std::array<CalendarIntKey, kCalIntSettingCount> kCalendarIntKeys = {{
    {"LastViewType", 0, CalendarRule::UnsignedBelow, 4},       // 0 Day .. 3 Year
    {"ShowTabs", 1},
    {"ShowCallBacks", 1},
    {"ShowNextPrevMonths", 1},
    {"WeekScrollBars", 1},
    {"NumberOfWeekDays", 5, CalendarRule::Range, 2, 7},
    {"FirstDayOfWeek", 2, CalendarRule::UnsignedBelow, 8},     // 0 the current day, 1 Sunday .. 7 Saturday
    {"FirstDaySlot", 800, CalendarRule::Steps, 100, 2300, 100},   // hundredths of an hour
    {"LastDaySlot", 1700, CalendarRule::Steps, 100, 2300, 100},
    {"DaySlice", 1, CalendarRule::UnsignedBelow, 3},           // 0 15, 1 30, 2 60 minutes
    {"WeekDaySlice", 1, CalendarRule::UnsignedBelow, 3},
    {"UseDaySlice", 1},
    {"NewEventSlice", 1, CalendarRule::UnsignedBelow, 3},
    {"ReminderForNewEvents", 1},
    {"ViewsToUpdate", 2},                                      // the setup dialog shows above 2 as 2
    {"LeftMargin", 50},                                        // hundredths of an inch
    {"RightMargin", 50},
    {"TopMargin", 50},
    {"BottomMargin", 50},
    {"FindContaining", 0},
}};

struct CalendarColourKey {
    std::string_view key;
    std::uint32_t defaultValue;   // 0x00BBGGRR
};

enum CalendarColourSetting : int { kCalRegularHoursColor, kCalAfterHoursColor, kCalConflictColor };

inline constexpr std::array<CalendarColourKey, 3> kCalendarColourKeys = {{
    {"RegularHoursColor", 8454143},   // RGB 255, 255, 128
    {"AfterHoursColor", 8454016},     // RGB 128, 255, 128
    {"ConflictColor", 16776960},      // RGB 0, 255, 255
}};

inline constexpr std::string_view kLastFolderKey = "LastFolder";
inline constexpr std::int32_t kLastFolderDefault = -1;
inline constexpr std::string_view kDefaultPageSizeKey = "DefaultPageSize";
inline constexpr std::string_view kDayFontPrefix = "Day";
inline constexpr std::string_view kHeaderFontPrefix = "Header";
inline constexpr std::string_view kPageSizeSection = "Page Size";

// The slice index 0-2 in minutes: 15, 30, 60.
inline constexpr std::array<int, 3> kSliceMinutes = {15, 30, 60};

// A page size in hundredths of an inch; 850 x 1100 (8.5 x 11 inches) by default.
struct PageSize {
    std::int16_t width = 850;
    std::int16_t height = 1100;
};

QString CalendarSection();

// The stored value under the key's rule; the default when the rule refuses it.
int ApplyCalendarRule(const CalendarIntKey& key, int stored);
int GetCalendarInt(CalendarIntSetting setting);
bool SetCalendarInt(CalendarIntSetting setting, int value);
std::uint32_t GetCalendarColour(CalendarColourSetting setting);
bool SetCalendarColour(CalendarColourSetting setting, std::uint32_t colour);
std::int32_t GetCalendarLastFolder();
bool SetCalendarLastFolder(std::int32_t uid);
QString GetDefaultPageSizeName();
bool SetDefaultPageSizeName(const QString& name);
// The entry font (Day) and the label font (Header: bold, 10 points by default).
FontDesc GetCalendarDayFont();
FontDesc GetCalendarHeaderFont();
void SetCalendarDayFont(const FontDesc& font);
void SetCalendarHeaderFont(const FontDesc& font);

// The minutes a new activity lasts: the Day view's slice with UseDaySlice,
// else NewEventSlice.
int GetDefaultActivityLength();

// [Page Size]: "width,height" in hundredths of an inch. A missing name, key
// or part keeps the default of its part.
PageSize ReadPageSize(const QString& name);
PageSize ReadDefaultPageSize();
bool WritePageSize(const QString& name, int width, int height);
bool DeletePageSize(const QString& name);
// The names of the page sizes in file order.
QStringList PageSizeNames();
