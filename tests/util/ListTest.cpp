/*
 * Checks three groups of helpers: a range that walks consecutive string resources, a list of
 * 32-bit numbers cut from comma-separated text, and the bounded copy, trim and compare functions.
 * The two walkers meet their end differently: the range goes on answering with a fallback text,
 * while the list raises an internal error when read past its last entry. The buffer functions are
 * pinned at sizes 0, 1, full and overfull.
 */
#include "util/AbandonOperation.h"
#include "util/LongList.h"
#include "util/ResString.h"
#include "util/ResStringRange.h"
#include "util/StringUtil.h"

#include "support/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ResStringRange, WalksItsIdsThenAnswersUnknown)
{
    ResStringRange range(57344, 2);
    EXPECT_EQ(range.GetCurrent(true), QStringLiteral("Tessary"));
    range.Next();
    EXPECT_EQ(range.GetIndex(), 1);
    EXPECT_EQ(range.GetCurrent(true), QStringLiteral("Ready"));
    range.Next();
    // Past the last id the index reads 0, not the count of 2.
    EXPECT_EQ(range.GetIndex(), 0);
    EXPECT_EQ(range.GetCurrent(true), QStringLiteral("Unknown"));
    // The flag chooses the answer at the end: true gives the text "Unknown", false an empty
    // string.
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
    // nMax is the most entries the list may keep, so "1,2,3" with 2 drops the 3.
    const char* text;
    int nMax;
    std::vector<std::int32_t> expected;
};

TEST(LongList, SplitsAtCommas)
{
    // Empty fields are skipped, not counted as 0, but a field without a number ("x") does count as
    // 0. "3y" gives its leading digits, and values outside 32 bits stop at the nearest limit.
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
        // The list is its own cursor. IsValid() must be asked before GetCurrent(), which throws
        // past the end.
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

TEST(BoundedBuffers, CopyAndAppendNeverOverrun)
{
    char buffer[8] = "xxxxxxx";
    // The size counts the terminator. Size 0 must leave the buffer untouched, size 1 has room for
    // the terminator alone, and size 8 keeps seven characters.
    CopyToBuffer(buffer, "abc", 0);
    EXPECT_STREQ(buffer, "xxxxxxx");
    CopyToBuffer(buffer, "abc", 1);
    EXPECT_STREQ(buffer, "");
    CopyToBuffer(buffer, nullptr, sizeof buffer);
    EXPECT_STREQ(buffer, "");
    CopyToBuffer(buffer, "abcdefghij", sizeof buffer);
    EXPECT_STREQ(buffer, "abcdefg");
    // The size given is that of the whole buffer, not of the room left: a full buffer stays as it
    // is.
    AppendToBuffer(buffer, "more", sizeof buffer);
    EXPECT_STREQ(buffer, "abcdefg");
    CopyToBuffer(buffer, "ab", sizeof buffer);
    AppendToBuffer(buffer, "cdefghij", sizeof buffer);
    EXPECT_STREQ(buffer, "abcdefg");
    // The result is the number of characters stored, 3 for "12-", where snprintf would return the
    // 5 of "12-xy".
    EXPECT_EQ(FormatToBuffer(buffer, 4, "%d-%s", 12, "xy"), 3);
    EXPECT_STREQ(buffer, "12-");
}

TEST(BoundedBuffers, TextsAreTrimmedCleanedAndStripped)
{
    QString blanks = QStringLiteral(" \t\n \r");
    TrimString(blanks);
    EXPECT_EQ(blanks, QString());
    QString words = QStringLiteral(" a b ");
    TrimString(words);
    EXPECT_EQ(words, QStringLiteral("a b"));
    // The literal is split because a "c" straight after \x01 would be read as another hex digit.
    QString control = QStringLiteral("a\tb\x01" "c");
    BlankControlChars(control);
    EXPECT_EQ(control, QStringLiteral("a b c"));
    EXPECT_EQ(StripLabelChars(QStringLiteral("&Name:")), QStringLiteral("Name"));
    EXPECT_EQ(FormatString("%s", std::string(600, 'x').c_str()).size(), 511);
    // The size never cuts the text: eleven characters stay whole although 4 is asked for.
    EXPECT_EQ(MakeSizedString(4, QStringLiteral("longer text")), QStringLiteral("longer text"));
    EXPECT_EQ(MakeSizedString(4), QString());
}

TEST(BoundedBuffers, EqualFoldAZFoldsOnlyTheLettersAToZ)
{
    EXPECT_TRUE(EqualFoldAZ(u"Bern-7", u"bERN-7"));
    EXPECT_FALSE(EqualFoldAZ(u"Bern", u"Berne"));
    EXPECT_FALSE(EqualFoldAZ(u"\u00c4RGER", u"\u00e4rger"));   // A with diaeresis keeps its case
    EXPECT_FALSE(EqualFoldAZ(u"[", u"{"));                 // 32 apart, but not letters
}

} // namespace
