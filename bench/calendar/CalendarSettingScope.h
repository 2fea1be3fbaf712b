#pragma once
// A [Calendar] setting one benchmark runs with, put back as it was when the
// benchmark ends. The benchmarks of a program share one home and its
// settings: a value one leaves behind would change what the next one
// measures, and with interleaved repetitions it would change it at random.
#include "modules/calendar/CalendarSettings.h"

class CalendarSettingScope {
public:
    CalendarSettingScope(CalendarIntSetting setting, int value);
    ~CalendarSettingScope();
    CalendarSettingScope(const CalendarSettingScope&) = delete;
    CalendarSettingScope& operator=(const CalendarSettingScope&) = delete;

private:
    CalendarIntSetting m_setting;
    int m_previous;
};
