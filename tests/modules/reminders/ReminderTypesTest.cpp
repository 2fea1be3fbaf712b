/*
 * Checks which reminders count as a contact's call back or birthday, the captions looked up by
 * type, and the lead units a filter lets through.
 */
#include "modules/reminders/ReminderTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(ReminderTypes, OnlyACallBackOrBirthdayOfAContactStays)
{
    struct Case { int type; int owner; long uid; bool bCallBack; bool bBirthday; };
    // Type, owner and uid must all fit: a birthday with uid 0 or without an owner is turned down,
    // and so is a phone call owned by an activity.
    const Case cases[] = {
        {kReminderPhoneCall, kOwnerContact, 7, true, false},
        {kReminderBirthday, kOwnerContact, 7, false, true},
        {6, kOwnerContact, 7, false, false},   // a contact's "Meeting" is an ordinary reminder
        {kReminderBirthday, kOwnerContact, 0, false, false},
        {kReminderBirthday, kOwnerNone, 7, false, false},
        {kReminderPhoneCall, kOwnerActivity, 7, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsContactCallBack(c.type, c.owner, c.uid), c.bCallBack) << c.type << " " << c.owner;
        EXPECT_EQ(IsContactBirthday(c.type, c.owner, c.uid), c.bBirthday) << c.type << " " << c.owner;
    }
    EXPECT_EQ(kReminderTypeCaptions[kReminderBirthday], "Birthday");
    EXPECT_EQ(kReminderTypeCaptions[kReminderAction], "Action");
}

TEST(ReminderTypes, LeadUnitFilters)
{
    // One flag for each lead unit, in unit order: filter 1 takes the first two, filter 2 the other
    // three.
    EXPECT_EQ(LeadUnitsOfFilter(1), (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(LeadUnitsOfFilter(2), (std::array<bool, 5>{false, false, true, true, true}));
    EXPECT_EQ(LeadUnitsOfFilter(0), (std::array<bool, 5>{true, true, true, true, true}));
}

}  // namespace
