// The [Phone Book] settings: the defaults of a fresh file, dial formats kept
// in range, and the keys of the user-label captions.
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSettings.h"
#include "support/FakeProfile.h"
#include "util/Profile.h"

#include <gtest/gtest.h>

// Checks how the contact settings are read from and written to the Phone Book section, with a
// FakeProfile in place during each test. A getter supplies the default for a missing key without
// storing it. Keys are formed in different ways: from an index, or from a label's default caption.
TEST(ContactSettingsTest, AFreshFileGivesTheDefaults)
{
    FakeProfile profile;
    EXPECT_EQ(GetSalutationText(), QStringLiteral("Dear"));
    EXPECT_EQ(GetSalutationEnd(), QStringLiteral(":"));
    EXPECT_TRUE(GetUseCommaFormat());
    EXPECT_TRUE(GetIncludeSalutation());
    EXPECT_FALSE(GetIncludeTitle());
    EXPECT_FALSE(GetIncludePosition());
    EXPECT_FALSE(GetAskForFax());
    EXPECT_EQ(GetDefaultCity(), QString());
    const char* labels[] = {"Fa&x:", "Pa&ger:", "Car:", "Other:"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GetDefaultPhoneLabel(i), QString::fromUtf8(labels[i]));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GetDefaultPhoneSetup(i), 0);
    // Reading alone must leave the file untouched.
    EXPECT_EQ(profile.writes, 0);
}

TEST(ContactSettingsTest, StoredDialFormatsOutsideTheirRangeReadAsZero)
{
    FakeProfile profile;
    // Codes 0 to 7 are in range. 8 and -1 are the first values past either end, and both read as 0
    // rather than as the nearest valid code.
    const struct {
        const char* stored;
        int read;
    } cases[] = {{"9", 0}, {"8", 0}, {"-1", 0}, {"7", 7}, {"3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(WriteIniString(QStringLiteral("Phone Book"), QStringLiteral("DialFormat3"), QString::fromUtf8(c.stored)));
        EXPECT_EQ(GetDefaultPhoneSetup(3), c.read);
    }
    ASSERT_TRUE(SetDefaultPhoneLabel(1, QStringLiteral("Beeper:")));
    // The label's key counts from 1, so index 1 becomes 2, while DialFormat3 above carries the
    // index as it is.
    EXPECT_EQ(GetIniString(QStringLiteral("Phone Book"), QStringLiteral("PhoneLabel &2:")), QStringLiteral("Beeper:"));
}

TEST(ContactSettingsTest, AUserLabelIsKeptUnderItsDefaultCaptionWithoutMarks)
{
    FakeProfile profile;
    EXPECT_EQ(ContactRec::GetUserLabel(23), QStringLiteral("Depart&ment:"));
    ASSERT_TRUE(ContactRec::SetUserLabel(23, QStringLiteral("Divi&sion:")));
    EXPECT_EQ(GetIniString(QStringLiteral("Phone Book"), QStringLiteral("Department")), QStringLiteral("Divi&sion:"));
    // The key comes from the default caption, so the changed label is still found: the key drops
    // the marks of "Depart&ment:", the stored value keeps its own.
    EXPECT_EQ(ContactRec::GetUserLabel(23), QStringLiteral("Divi&sion:"));
    EXPECT_EQ(ContactRec::GetDefaultUserLabel(23), QStringLiteral("Depart&ment:"));
    EXPECT_EQ(ContactRec::GetUserLabel(19), QStringLiteral("&Zip Code:"));
    ASSERT_TRUE(ContactRec::SetUserLabel(19, QStringLiteral("Post:")));
    EXPECT_EQ(GetIniString(QStringLiteral("Phone Book"), QStringLiteral("Zip Code")), QStringLiteral("Post:"));
}
