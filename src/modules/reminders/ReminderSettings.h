#pragma once
// The [Reminders] settings: the defaults of new reminders and the scan's
// settings. Every reader reads the file on each call, so a change takes
// effect at the next use; a stored value outside its key's range reads as
// the nearest bound.
#include <QString>

#include <array>
#include <string_view>

inline constexpr unsigned kRemindersSectionId = 4619;   // "Reminders"

struct ReminderIntKey {
    std::string_view key;
    int defaultValue;
    int minimum;
    int maximum;
};

enum ReminderIntSetting : int {
    kSetDefaultAlertType,
    kSetDefaultLeadTime,
    kSetDefaultLeadUnit,
    kSetShowPopup,
    kSetDefaultSnooze,
    kSetScanFrequency,
    kSetDisableAllReminders,
    kSetDisableReminderWarning,
};

inline constexpr std::array<ReminderIntKey, 8> kReminderIntKeys = {{
    {"DefaultAlertType", 1, 0, 16},          // 1 "Misc Alert"
    {"DefaultLeadTime", 5, -32767, 32767},
    {"DefaultLeadUnit", 0, 0, 4},            // minutes .. months
    {"ShowPopup", 1, 0, 1},
    {"DefaultSnooze", 5, 1, 32767},          // minutes
    {"ScanFrequency", 5, 1, 32767},          // minutes; a stored 0 reads as the default
    {"DisableAllReminders", 0, 0, 1},
    {"DisableReminderWarning", 0, 0, 1},
}};

struct ReminderStringKey {
    std::string_view key;
    std::string_view defaultValue;
};

enum ReminderStringSetting : int {
    kSetDefaultSound,
    kSetLastRunAction,
    kSetLastMailAction,
    kSetLastPagerAction,
};

inline constexpr std::array<ReminderStringKey, 4> kReminderStringKeys = {{
    {"DefaultSound", "Ding"},
    {"LastRunAction", ""},
    {"LastMailAction", ""},
    {"LastPagerAction", ""},
}};

QString RemindersSection();

// The value of a key kept in its range; writers answer whether it was stored.
int GetReminderInt(ReminderIntSetting setting);
bool SetReminderInt(ReminderIntSetting setting, int value);
QString GetReminderString(ReminderStringSetting setting);
bool SetReminderString(ReminderStringSetting setting, const QString& value);

QString GetDefaultSound();
int GetDefaultAlertType();
int GetDefaultLeadTime();
int GetDefaultLeadUnit();
bool GetShowPopup();
int GetDefaultSnooze();
int GetScanFrequency();
bool GetDisableAllReminders();
bool GetDisableReminderWarning();
QString GetLastRunAction();
QString GetLastMailAction();
QString GetLastPagerAction();

bool SetDefaultSound(const QString& name);
bool SetDefaultAlertType(int type);
bool SetDefaultLeadTime(int lead);
bool SetDefaultLeadUnit(int unit);
bool SetShowPopup(bool bShow);
bool SetDefaultSnooze(int minutes);
bool SetScanFrequency(int minutes);
bool SetDisableAllReminders(bool bDisable);
bool SetDisableReminderWarning(bool bDisable);
bool SetLastRunAction(const QString& program);
bool SetLastMailAction(const QString& recipients);
bool SetLastPagerAction(const QString& pager);
