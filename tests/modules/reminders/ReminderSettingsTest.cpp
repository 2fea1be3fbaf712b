/*
 * Checks the typed readers and writers of the reminder options against a FakeProfile, which a test
 * creates before its first call. The getters and setters take no profile argument, so a test seeds
 * raw text through the fake or calls a setter, then reads back through the getters.
 */
#include "modules/reminders/ReminderSettings.h"

#include "support/FakeProfile.h"

#include <gtest/gtest.h>

namespace {

TEST(ReminderSettings, NoSectionGivesTheDefaults)
{
    FakeProfile profile;
    EXPECT_EQ(GetDefaultSound(), "Ding");
    EXPECT_EQ(GetDefaultAlertType(), 1);   // "Misc Alert"
    EXPECT_EQ(GetDefaultLeadTime(), 5);
    EXPECT_EQ(GetDefaultLeadUnit(), 0);    // minutes
    EXPECT_TRUE(GetShowPopup());
    EXPECT_EQ(GetDefaultSnooze(), 5);
    EXPECT_EQ(GetScanFrequency(), 5);
    EXPECT_FALSE(GetDisableAllReminders());
    EXPECT_FALSE(GetDisableReminderWarning());
    EXPECT_EQ(GetLastRunAction(), "");
    EXPECT_EQ(GetLastMailAction(), "");
    EXPECT_EQ(GetLastPagerAction(), "");
    // Reading a missing key must not store its default.
    EXPECT_EQ(profile.writes, 0);
}

TEST(ReminderSettings, StoredValuesOutsideTheirRangeReadInRange)
{
    struct Case { const char* key; const char* stored; int (*read)(); int expected; };
    // A stored scan frequency of 0 reads as the default 5, whereas -3 is raised to the lower bound
    // 1. The snooze has no such special case, so its 0 becomes 1. Text that is no number reads as
    // 0.
    const Case cases[] = {
        {"ScanFrequency", "0", GetScanFrequency, 5},
        {"ScanFrequency", "-3", GetScanFrequency, 1},
        {"ScanFrequency", "12", GetScanFrequency, 12},
        {"DefaultSnooze", "0", GetDefaultSnooze, 1},
        {"DefaultSnooze", "99999", GetDefaultSnooze, 32767},
        {"DefaultLeadUnit", "9", GetDefaultLeadUnit, 4},
        {"DefaultLeadUnit", "-1", GetDefaultLeadUnit, 0},
        {"DefaultAlertType", "40", GetDefaultAlertType, 16},
        {"DefaultLeadTime", "-40000", GetDefaultLeadTime, -32767},
        {"DefaultLeadTime", "junk", GetDefaultLeadTime, 0},
    };
    for (const Case& c : cases) {
        FakeProfile profile;
        ASSERT_TRUE(profile.Write(ProfileFile::Private, "Reminders", c.key, c.stored));
        EXPECT_EQ(c.read(), c.expected) << c.key << "=" << c.stored;
    }
}

TEST(ReminderSettings, WritersStoreAndReadersSeeTheChangeAtOnce)
{
    FakeProfile profile;
    EXPECT_TRUE(SetDefaultSound("Chimes"));
    EXPECT_TRUE(SetScanFrequency(0));           // kept in range: 1
    EXPECT_TRUE(SetDisableAllReminders(true));
    EXPECT_TRUE(SetLastMailAction("ann; bob"));
    EXPECT_EQ(GetDefaultSound(), "Chimes");
    // The raw text proves that the setter did the clamping: a stored 0 would read back as 5, not
    // 1.
    EXPECT_EQ(profile.Read(ProfileFile::Private, "Reminders", "ScanFrequency"), QString("1"));
    EXPECT_EQ(GetScanFrequency(), 1);
    EXPECT_TRUE(GetDisableAllReminders());
    EXPECT_EQ(GetLastMailAction(), "ann; bob");

    profile.bFailWrites = true;
    EXPECT_FALSE(SetDefaultSnooze(10));
}

}   // namespace
