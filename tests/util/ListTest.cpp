#include "util/AbandonOperation.h"
#include "util/LongList.h"
#include "util/ResString.h"
#include "util/ResStringRange.h"

#include "support/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ResStringRange, WalksItsIdsThenAnswersUnknown)
{
    ResStringRange range(57344, 2);
    EXPECT_EQ(range.GetCurrent(true), QStringLiteral("Tessary for Windows"));
    range.Next();
    EXPECT_EQ(range.GetIndex(), 1);
    EXPECT_EQ(range.GetCurrent(true), QStringLiteral("Ready"));
    range.Next();
    EXPECT_EQ(range.GetIndex(), 0);
    EXPECT_EQ(range.GetCurrent(true), QStringLiteral("Unknown"));
    EXPECT_EQ(range.GetCurrent(false), QString());
    range.Next();   // stays at the end
    EXPECT_EQ(range.GetCurrent(true), QStringLiteral("Unknown"));
}

TEST(ResStringRange, CountThreeAfterThreeSteps)
{
    ResStringRange range(57344, 3);
    for (int i = 0; i < 3; ++i)
        range.Next();
    EXPECT_EQ(range.GetIndex(), 0);
    EXPECT_EQ(range.GetCurrent(true), QStringLiteral("Unknown"));
}

struct LongListCase {
    const char* text;
    int nMax;
    std::vector<std::int32_t> expected;
};

TEST(LongList, SplitsAtCommas)
{
    const LongListCase cases[] = {
        {"12,7,,9", 10, {12, 7, 9}},
        {"1,2,3", 2, {1, 2}},
        {",,5,", 10, {5}},
        {"", 10, {}},
        {" -4, +8,x,3y", 10, {-4, 8, 0, 3}},
        {"99999999999,-99999999999", 10, {2147483647, -2147483647 - 1}},
        {"1,2", 0, {}},
    };
    for (const LongListCase& c : cases) {
        LongList list(QString::fromLatin1(c.text), c.nMax);
        std::vector<std::int32_t> got;
        for (list.SetIndex(0); list.IsValid(); list.SetIndex(list.GetIndex() + 1))
            got.push_back(list.GetCurrent());
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(LongList, ReadingPastTheEndIsAnInternalError)
{
    RecordingMessageBoxes boxes;
    LongList list(QStringLiteral("1,2"), 5);
    list.SetIndex(2);
    EXPECT_THROW(list.GetCurrent(), AbandonOperation);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("IsValid()\n[UTIL: 001.00051]"));
}

} // namespace
