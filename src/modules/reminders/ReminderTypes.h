#pragma once
// The reminder types of the ALERTS table's Type field, their captions (string
// kReminderTypeCaptionBase + type) and the owner types of its _View field.
#include <array>
#include <cstdint>
#include <string_view>

inline constexpr unsigned kReminderTypeCaptionBase = 4841;

enum ReminderType : std::int16_t {
    kReminderPhoneCall = 0,
    kReminderMiscAlert = 1,
    kReminderBirthday = 9,
    kReminderAction = 16,
};

inline constexpr std::array<std::string_view, 17> kReminderTypeCaptions = {
    "Phone Call", "Misc Alert", "Critical", "Doctor Apt", "Call Home", "Business",
    "Meeting", "Business Trip", "Personal", "Birthday", "Vacation", "Dinner",
    "Valentine", "Anniversary", "Bank", "Cleaner", "Action",
};

enum ReminderOwner : std::int16_t {
    kOwnerContact = 0,
    kOwnerTodo = 1,
    kOwnerNone = 2,
    kOwnerActivity = 3,
    kOwnerActivityAlso = 4,
};

// A contact's call back and birthday stay in the table, silenced, once
// handled; a contact's reminder of any other type is an ordinary one.
constexpr bool IsContactCallBack(int type, int owner, long ownerUid)
{
    return owner == kOwnerContact && ownerUid > 0 && type == kReminderPhoneCall;
}
constexpr bool IsContactBirthday(int type, int owner, long ownerUid)
{
    return owner == kOwnerContact && ownerUid > 0 && type == kReminderBirthday;
}

// The lead units a time-unit combo offers under a filter: 1 minutes and
// hours, 2 days to months, anything else all five.
constexpr std::array<bool, 5> LeadUnitsOfFilter(int filter)
{
    if (filter == 1)
        return {true, true, false, false, false};
    if (filter == 2)
        return {false, false, true, true, true};
    return {true, true, true, true, true};
}
