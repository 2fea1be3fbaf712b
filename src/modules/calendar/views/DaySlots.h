#pragma once
// Times of day as rows of the day grid. A slot value is hundredths of an
// hour with the quarter hours as 25, 50 and 75 (825 is 8:15, 2400 the end of
// the day); a slice (0, 1, 2) picks 15-, 30- or 60-minute rows, whose slot
// sizes are 25, 50 and 100. Pure functions, no table and no window.
#include "util/Time.h"

#include <cstdint>

inline constexpr int kEndOfDaySlot = 2400;

// 0 gives 25, 1 50, anything else 100.
int SlotSizeOfSlice(int slice);
// 0, 1, 2 give 15, 30, 60; another value is an internal error.
int SliceMinutes(int slice);
// The number of rows of a day in the slice: 96, 48 or 24.
int RowsOfSlice(int slice);

// The time a slot value stands for; 2400 reads as 0:00.
Time SlotToTime(int slot);
// The same, but 2400 as 24:00: the end of a day's last row.
Time SlotToEndTime(int slot);
// The slot a time lies in, rounded up to its quarter's end and then to the
// slice's rows (8:05 gives 825, 800 and 800 for slices 0, 1 and 2; 8:40
// gives 875, 900 and 900). From 23:46 it is 2400, which has no row.
int TimeToSlot(const Time& time, int slice);
// The row an activity starting at the time is drawn on: TimeToSlot, but the
// day's last row for a start that rounds to 2400 (23:46 to 23:59 in
// 15-minute rows), which would otherwise be on no row at all.
int StartSlotOf(const Time& start, int slice);
// The rows from start to end: an end of 0:00 is 24:00, an end at or before
// the start runs over midnight (an end equal to the start is a whole day);
// the length in whole slices, at least 1.
int SlotCount(const Time& start, const Time& end, int slice);
// [Calendar] FirstDaySlot <= slot < LastDaySlot.
bool IsRegularHours(int slot);
bool IsRegularHours(int slot, int firstDaySlot, int lastDaySlot);
