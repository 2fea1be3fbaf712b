/*
 * Checks the functions that read and write settings in the private ini file and in win.ini, with a
 * FakeProfile set up in each test. Reads are pinned for missing keys, text that is no number and
 * results longer than their limit. Writes are pinned for what the user is told when they fail,
 * which depends on a memory of files already reported that lasts beyond a single call.
 */
#include "util/Profile.h"

#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

TEST(Profile, LongsAreReadWithTheirDefaultInTheSameForm)
{
    FakeProfile profile;
    // The default lies above the signed range, so it must come back without passing through a
    // signed number.
    EXPECT_EQ(GetIniULong(QStringLiteral("S"), QStringLiteral("Missing"), 4294967295u), 4294967295u);
    WriteIniString(QStringLiteral("S"), QStringLiteral("Text"), QStringLiteral("abc"));
    // The default stands in for a missing key only. Text that is no number reads as 0, not as 5.
    EXPECT_EQ(GetIniULong(QStringLiteral("S"), QStringLiteral("Text"), 5), 0u);
    EXPECT_EQ(GetIniLong(QStringLiteral("S"), QStringLiteral("Missing"), -7), -7);
    // Written as a subtraction because 2147483648 does not fit an int.
    WriteIniLong(QStringLiteral("S"), QStringLiteral("Negative"), -2147483647 - 1);
    EXPECT_EQ(GetIniLong(QStringLiteral("S"), QStringLiteral("Negative"), 0), -2147483647 - 1);
    EXPECT_EQ(GetIniInt(QStringLiteral("S"), QStringLiteral("Text"), 9), 0);
    EXPECT_EQ(GetIniInt(QStringLiteral("S"), QStringLiteral("Missing"), 9), 9);
}

TEST(Profile, StringReadsAreBounded)
{
    FakeProfile profile;
    WriteIniString(QStringLiteral("S"), QStringLiteral("Long"), QString(3000, u'x'));
    // The plain read stops at 2047 characters, however long the entry is.
    EXPECT_EQ(GetIniString(QStringLiteral("S"), QStringLiteral("Long")).size(), 2047);
    // The size counts a terminator, so 10 gives nine characters.
    EXPECT_EQ(GetIniStringBuf(QStringLiteral("S"), QStringLiteral("Long"), QString(), 10), QString(9, u'x'));
    EXPECT_EQ(GetIniStringBuf(QStringLiteral("S"), QStringLiteral("Missing"), QString(), 10), QString());
    WriteWinIniString(QStringLiteral("Intl"), QStringLiteral("sCurrency"), QStringLiteral("EUR"));
    // Section and key are found without regard to case, and size 3 cuts "EUR" to "EU".
    EXPECT_EQ(GetWinIniStringBuf(QStringLiteral("intl"), QStringLiteral("SCURRENCY"), QStringLiteral("$"), 3),
              QStringLiteral("EU"));
    EXPECT_EQ(GetWinIniStringBuf(QStringLiteral("Intl"), QStringLiteral("Missing"), QStringLiteral("$"), 3),
              QStringLiteral("$"));
}


// A write that fails is told, naming the file, once per file and run: a
// read-only configuration must not lose settings in silence, nor bury the
// user under one box per setting.
TEST(Profile, AFailedWriteIsToldOncePerFile)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    // The memory of reported files may hold entries from an earlier test, which would silence the
    // boxes expected here.
    ForgetReportedWriteFailures();
    profile.bFailWrites = true;

    EXPECT_FALSE(WriteIniString(QStringLiteral("MainFrame"), QStringLiteral("WindowPos"), QStringLiteral("x")));
    EXPECT_FALSE(WriteIniInt(QStringLiteral("Password"), QStringLiteral("UsePassword"), 1));
    EXPECT_FALSE(WriteWinIniString(QStringLiteral("Intl"), QStringLiteral("sDate"), QStringLiteral("/")));
    EXPECT_FALSE(WriteWinIniInt(QStringLiteral("Intl"), QStringLiteral("iDate"), 1));
    // Four failed writes touch two files, so there are two boxes, in the order of the first
    // failures.
    ASSERT_EQ(boxes.boxes.size(), 2);
    EXPECT_TRUE(boxes.boxes[0].text.contains(profile.FilePath(ProfileFile::Private)));
    EXPECT_TRUE(boxes.boxes[1].text.contains(profile.FilePath(ProfileFile::WinIni)));
    // The mask leaves only the icon, so the choice of buttons is not pinned.
    EXPECT_EQ(boxes.boxes[0].style & MB_ICONMASK, unsigned{MB_ICONEXCLAMATION});

    // Writes that succeed say nothing.
    profile.bFailWrites = false;
    // Forgotten again, so that the silence below comes from the success and not from the
    // once-per-file rule.
    ForgetReportedWriteFailures();
    EXPECT_TRUE(WriteIniString(QStringLiteral("MainFrame"), QStringLiteral("WindowPos"), QStringLiteral("x")));
    EXPECT_EQ(boxes.boxes.size(), 2);
}

} // namespace
