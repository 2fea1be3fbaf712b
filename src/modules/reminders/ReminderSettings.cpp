/*
 * Reads and writes the reminder settings through two pairs of general functions, one for integers
 * and one for strings. Each uses the setting's enum value to find its key and default in the
 * header's tables, then goes to the profile under the section RemindersSection names. The named
 * getters and setters pass a fixed setting to these functions and turn flags into 0 or 1 and back.
 */
#include "modules/reminders/ReminderSettings.h"

#include "util/Profile.h"
#include "util/ResString.h"

#include <algorithm>

namespace {

// A string_view need not end in a null, so its length is passed along. Also used to convert the
// default values.
QString KeyName(std::string_view key) { return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())); }

}   // namespace

QString RemindersSection()
{
    // The section name comes from the string resource when there is one; the literal keeps the
    // settings reachable without it.
    return HasResString(kRemindersSectionId) ? LoadResString(kRemindersSectionId) : QStringLiteral("Reminders");
}

int GetReminderInt(ReminderIntSetting setting)
{
    // The enum value is the row number, so the enum and kReminderIntKeys must keep the same order.
    const ReminderIntKey& k = kReminderIntKeys[static_cast<std::size_t>(setting)];
    const int value = GetIniInt(RemindersSection(), KeyName(k.key), k.defaultValue);
    // Tested before the clamp, which would turn 0 into the minimum of 1: a stored 0 gives 5, while
    // a stored -3 gives 1.
    if (setting == kSetScanFrequency && value == 0)
        return k.defaultValue;
    return std::clamp(value, k.minimum, k.maximum);
}

bool SetReminderInt(ReminderIntSetting setting, int value)
{
    const ReminderIntKey& k = kReminderIntKeys[static_cast<std::size_t>(setting)];
    // Clamped on the way in as well: a snooze of 0 is stored as 1, and one of 40000 as 32767.
    return WriteIniInt(RemindersSection(), KeyName(k.key), std::clamp(value, k.minimum, k.maximum));
}

QString GetReminderString(ReminderStringSetting setting)
{
    const ReminderStringKey& k = kReminderStringKeys[static_cast<std::size_t>(setting)];
    return GetIniString(RemindersSection(), KeyName(k.key), KeyName(k.defaultValue));
}

bool SetReminderString(ReminderStringSetting setting, const QString& value)
{
    const ReminderStringKey& k = kReminderStringKeys[static_cast<std::size_t>(setting)];
    return WriteIniString(RemindersSection(), KeyName(k.key), value);
}

QString GetDefaultSound() { return GetReminderString(kSetDefaultSound); }
int GetDefaultAlertType() { return GetReminderInt(kSetDefaultAlertType); }
int GetDefaultLeadTime() { return GetReminderInt(kSetDefaultLeadTime); }
int GetDefaultLeadUnit() { return GetReminderInt(kSetDefaultLeadUnit); }
bool GetShowPopup() { return GetReminderInt(kSetShowPopup) != 0; }
int GetDefaultSnooze() { return GetReminderInt(kSetDefaultSnooze); }
int GetScanFrequency() { return GetReminderInt(kSetScanFrequency); }
bool GetDisableAllReminders() { return GetReminderInt(kSetDisableAllReminders) != 0; }
bool GetDisableReminderWarning() { return GetReminderInt(kSetDisableReminderWarning) != 0; }
QString GetLastRunAction() { return GetReminderString(kSetLastRunAction); }
QString GetLastMailAction() { return GetReminderString(kSetLastMailAction); }
QString GetLastPagerAction() { return GetReminderString(kSetLastPagerAction); }

bool SetDefaultSound(const QString& name) { return SetReminderString(kSetDefaultSound, name); }
bool SetDefaultAlertType(int type) { return SetReminderInt(kSetDefaultAlertType, type); }
bool SetDefaultLeadTime(int lead) { return SetReminderInt(kSetDefaultLeadTime, lead); }
bool SetDefaultLeadUnit(int unit) { return SetReminderInt(kSetDefaultLeadUnit, unit); }
bool SetShowPopup(bool bShow) { return SetReminderInt(kSetShowPopup, bShow ? 1 : 0); }
bool SetDefaultSnooze(int minutes) { return SetReminderInt(kSetDefaultSnooze, minutes); }
bool SetScanFrequency(int minutes) { return SetReminderInt(kSetScanFrequency, minutes); }
bool SetDisableAllReminders(bool bDisable) { return SetReminderInt(kSetDisableAllReminders, bDisable ? 1 : 0); }
bool SetDisableReminderWarning(bool bDisable) { return SetReminderInt(kSetDisableReminderWarning, bDisable ? 1 : 0); }
bool SetLastRunAction(const QString& program) { return SetReminderString(kSetLastRunAction, program); }
bool SetLastMailAction(const QString& recipients) { return SetReminderString(kSetLastMailAction, recipients); }
bool SetLastPagerAction(const QString& pager) { return SetReminderString(kSetLastPagerAction, pager); }
