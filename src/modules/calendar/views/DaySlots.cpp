/*
 * Converts between clock times and the rows of a day grid. TimeToSlot rounds a minute up to a
 * quarter hour and then to the slice's rows, StartSlotOf holds that result on the day's last row,
 * and SlotCount turns two times into a length in whole slices. The one-argument IsRegularHours
 * takes its bounds from the calendar settings at each call.
 */
#include "modules/calendar/views/DaySlots.h"

#include "modules/calendar/CalendarSettings.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

#include <algorithm>

int SlotSizeOfSlice(int slice)
{
    switch (slice) {
    case 0: return 25;
    case 1: return 50;
    default: return 100;
    }
}

int SliceMinutes(int slice)
{
    if (slice < 0 || slice > 2)
        ReportError(MakeErrorCode(kLibModules, 201, __LINE__), "Assertion failure.");
    return kSliceMinutes[static_cast<std::size_t>(slice)];
}

int RowsOfSlice(int slice) { return kEndOfDaySlot / SlotSizeOfSlice(slice); }

Time SlotToTime(int slot)
{
    const unsigned hour = static_cast<unsigned>(slot / 100) % 24;
    unsigned minute = 0;
    switch (slot % 100) {
    case 25: minute = 15; break;
    case 50: minute = 30; break;
    case 75: minute = 45; break;
    default: break;
    }
    return Time(hour, minute, 0);
}

Time SlotToEndTime(int slot)
{
    return slot >= kEndOfDaySlot ? Time(Time::kEndOfDay) : SlotToTime(slot);
}

int TimeToSlot(const Time& time, int slice)
{
    const unsigned m = time.GetMinute();
    // Minutes past 45 give 100, which carries into the next hour in the sum below: 8:50 is 800 +
    // 100, slot 900.
    int q = m == 0 ? 0 : m <= 15 ? 25 : m <= 30 ? 50 : m <= 45 ? 75 : 100;
    if (slice == 1) {
        if (q == 25)
            q = 0;
        else if (q == 75)
            q = 100;
    } else if (slice == 2) {
        q = q > 50 ? 100 : 0;
    }
    return static_cast<int>(time.GetHour() % 24) * 100 + q;
}

int StartSlotOf(const Time& start, int slice)
{
    return std::min(TimeToSlot(start, slice), kEndOfDaySlot - SlotSizeOfSlice(slice));
}

int SlotCount(const Time& start, const Time& end, int slice)
{
    const std::int32_t s = static_cast<std::int32_t>(std::min<std::uint32_t>(start.GetSeconds(), Time::kEndOfDay));
    std::int32_t e = static_cast<std::int32_t>(std::min<std::uint32_t>(end.GetSeconds(), Time::kEndOfDay));
    if (e == 0)
        e = 86400;
    // From 23:00 to 0:30 this is 1800 - 82800 + 86400 = 5400 seconds, three half-hour rows. The
    // division drops a remainder, so 40 minutes in half-hour rows count as one.
    const std::int32_t d = s < e ? e - s : e - s + 86400;
    const std::int32_t n = d / (SliceMinutes(slice) * 60);
    return n <= 0 ? 1 : static_cast<int>(n);
}

bool IsRegularHours(int slot, int firstDaySlot, int lastDaySlot)
{
    return firstDaySlot <= slot && slot < lastDaySlot;
}

bool IsRegularHours(int slot)
{
    return IsRegularHours(slot, GetCalendarInt(kCalFirstDaySlot), GetCalendarInt(kCalLastDaySlot));
}
