// The [Browser] settings: defaults, the refresh-time range, the notes
// delimiter's signed character, and the grids' copies of the tag colour.
#include "browser/base/BrowserSettings.h"
#include "support/FakeProfile.h"
#include "util/Profile.h"

#include <gtest/gtest.h>

namespace {

// Grid settings outlive a single test, so they are reset on both sides of each one. The
// FakeProfile member is built before SetUp and destroyed after TearDown, so both resets run while
// it exists.
class BrowserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGridSettings(); }
    void TearDown() override { ResetGridSettings(); }
    FakeProfile m_profile;
};

}  // namespace

TEST_F(BrowserSettingsTest, WithoutASectionEveryReaderAnswersItsDefault)
{
    EXPECT_EQ(GetPrintBorder(), 1);
    EXPECT_EQ(GetLeftMargin(), 50);
    EXPECT_EQ(GetSearchTimeout(), 500u);
    EXPECT_EQ(GetTagColor(), 0x000000FFu);
    EXPECT_EQ(GetCustScrollBar(), 1);
    EXPECT_EQ(GetDelimiterChar(), "\t");
    EXPECT_EQ(GetEncloseChar(), "\"");
    EXPECT_EQ(GetNotesDelimiter(), '~');
    EXPECT_EQ(GetRefreshTime(), 10);
    EXPECT_EQ(GetRefreshInterval(), 10000u);
    EXPECT_EQ(GetLinkNotesLines(), 5);
    // Reading a default must not store it.
    EXPECT_EQ(m_profile.writes, 0);
}

TEST_F(BrowserSettingsTest, RefreshTimeIsKeptInRange)
{
    struct Case { const char* stored; int read; };
    // 2 is raised to 5 and 7200 is cut to 3600, but -1 also reads as 3600: a negative value goes
    // to the upper bound, not the lower.
    for (const Case& c : {Case{"2", 5}, Case{"7200", 3600}, Case{"-1", 3600}, Case{"60", 60}}) {
        WriteIniString("Browser", "RefreshTime", c.stored);
        EXPECT_EQ(GetRefreshTime(), c.read) << c.stored;
    }
}

TEST_F(BrowserSettingsTest, ANotesDelimiterAbove127RoundTrips)
{
    SetNotesDelimiter(static_cast<char>(0xA7));
    // 0xA7 is 167, which as a signed 8-bit char is 167 - 256 = -89, the number stored. The next
    // check casts back to unsigned char because -89 would not equal 167.
    EXPECT_EQ(GetIniInt("Browser", "NotesDelimiter", 0), -89);
    EXPECT_EQ(static_cast<unsigned char>(GetNotesDelimiter()), 0xA7);
}

TEST_F(BrowserSettingsTest, TheTagColourInUseIsNotWrittenAgain)
{
    EXPECT_EQ(GridTagColor(), 0x000000FFu);
    const int before = m_profile.writes;
    SetTagColor(0x000000FF);
    EXPECT_EQ(m_profile.writes, before);
    SetTagColor(0x00FF0000);
    EXPECT_EQ(GridTagColor(), 0x00FF0000u);
    EXPECT_EQ(GetTagColor(), 0x00FF0000u);
    EXPECT_EQ(m_profile.writes, before + 1);
}
