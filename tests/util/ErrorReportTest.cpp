/*
 * Checks that ReportError formats its text as printf does, adds a line with the coded location,
 * shows both in a box and then throws AbandonOperation, so control does not return to the caller.
 * A further test looks up compiled-in texts, where an unknown number gives an empty string.
 */
#include "util/AbandonOperation.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

#include "support/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorReport, ShowsMessageAndLocationThenAbandons)
{
    RecordingMessageBoxes sink;
    EXPECT_THROW(ReportError(MakeErrorCode(0x2C, 25, 297), "IsOpen()"), AbandonOperation);
    ASSERT_EQ(sink.boxes.size(), 1);
    // The code's parts are padded: 25 becomes 025 and 297 becomes 00297.
    EXPECT_EQ(sink.LastText(), QStringLiteral("IsOpen()\n[UTIL: 025.00297]"));
    EXPECT_EQ(sink.boxes.last().caption, QStringLiteral("Tessary"));
}

TEST(ErrorReport, UnknownLibraryIsNamedAfterTheModule)
{
    RecordingMessageBoxes sink;
    EXPECT_THROW(ReportError(MakeErrorCode(0x01, 4, 268), "Assertion failure."), AbandonOperation);
    EXPECT_TRUE(sink.LastText().endsWith(QStringLiteral(": 004.00268]")));
    EXPECT_TRUE(sink.LastText().contains(QStringLiteral("[TEST_UTIL")));
}

TEST(ErrorReport, LongMessageIsCutButKeepsItsLocation)
{
    RecordingMessageBoxes sink;
    const std::string longText(600, 'x');
    EXPECT_THROW(ReportError(MakeErrorCode(0x2C, 1, 51), "%s", longText.c_str()), AbandonOperation);
    // The 600 characters are shortened to make room, so the location line survives whole.
    EXPECT_LE(sink.LastText().size(), 511);
    EXPECT_TRUE(sink.LastText().endsWith(QStringLiteral("\n[UTIL: 001.00051]")));
}

TEST(ResString, LoadsCompiledInTexts)
{
    EXPECT_EQ(LoadResString(57345), QStringLiteral("Ready"));
    EXPECT_EQ(LoadResString(1), QString());
}

} // namespace
