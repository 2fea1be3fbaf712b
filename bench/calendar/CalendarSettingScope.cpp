/*
 * Reads the setting's current value before storing the new one, so that the destructor can write
 * it back.
 */
#include "CalendarSettingScope.h"

#include <cstdio>
#include <cstdlib>

CalendarSettingScope::CalendarSettingScope(CalendarIntSetting setting, int value)
    : m_setting(setting), m_previous(GetCalendarInt(setting))
{
    if (!SetCalendarInt(setting, value)) {
        std::fprintf(stderr, "A calendar setting could not be stored\n");
        std::abort();
    }
}

// Nested scopes on one setting unwind in reverse, ending at the outermost's saved value.
CalendarSettingScope::~CalendarSettingScope() { (void)SetCalendarInt(m_setting, m_previous); }
