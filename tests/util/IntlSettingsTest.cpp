/*
 * Checks how the [Intl] section of win.ini becomes the values behind the GetIntl getters. Each
 * test fills a fake profile through IntlScope, which also loads it, and then compares what the
 * getters or the table readers return. Missing, empty and out-of-range entries give defaults,
 * while overlong texts are cut. The getters keep their loaded values until a reload that concerns
 * their section.
 */
#include "util/IntlSettings.h"

#include "util/IntlScope.h"

#include <gtest/gtest.h>

namespace {

TEST(IntlSettings, DefaultsWhenNothingIsSet)
{
    IntlScope intl;
    EXPECT_EQ(GetIntlCurrDigits(), 2);
    EXPECT_EQ(GetIntlCurrency(), 0);
    EXPECT_EQ(GetIntlNegCurr(), 0);
    EXPECT_EQ(GetIntlTime(), 0);
    EXPECT_EQ(GetIntlTLZero(), 0);
    EXPECT_EQ(GetIntlCurrencySymbol(), QStringLiteral("$"));
    EXPECT_EQ(GetIntlDecimalChar(), QChar(u'.'));
    EXPECT_EQ(GetIntlTimeSep(), QChar(u':'));
    EXPECT_EQ(GetIntlAMString(), QString());
    EXPECT_EQ(GetIntlPMString(), QString());
    EXPECT_EQ(GetIntlShortDate(), QStringLiteral("M/d/yy"));
}

TEST(IntlSettings, ReadsTheSectionWithRangesAndDefaults)
{
    IntlScope intl({{"iCurrDigits", "-1"},      // below the range: the default
                    {"iCurrency", "5"},         // outside the Windows values but in range: kept
                    {"iNegCurr", "40000"},      // above the range: the default
                    {"iTime", " 1"},
                    {"sCurrency", "€"},
                    {"sDecimal", ",;"},
                    {"sTime", ""},              // empty: the default
                    {"s2359", "nachmittags und noch viel mehr Text über vierzig Zeichen hinaus"}});
    EXPECT_EQ(GetIntlCurrDigits(), 2);
    EXPECT_EQ(GetIntlCurrency(), 5);
    EXPECT_EQ(GetIntlNegCurr(), 0);
    EXPECT_EQ(GetIntlTime(), 1);
    EXPECT_EQ(GetIntlCurrencySymbol(), QStringLiteral("€"));
    EXPECT_EQ(GetIntlDecimalChar(), QChar(u','));
    EXPECT_EQ(GetIntlTimeSep(), QChar(u':'));
    EXPECT_EQ(GetIntlPMString().size(), 40);
    EXPECT_TRUE(GetIntlPMString().startsWith(QStringLiteral("nachmittags")));
    // The eight entries set above account for all eight writes.
    EXPECT_EQ(intl.Profile().writes, 8);   // reading wrote nothing back
}

TEST(IntlSettings, TableReadersFollowTheEntries)
{
    IntlScope intl({{"iA", "7"}, {"iB", "99"}, {"sA", "abcdef"}});
    // Each row holds key, default, lowest and highest value. For iB, 99 is above 10 and gives the
    // default 2, not the limit 10; iC is missing and gives 3.
    constexpr IniIntSetting ints[] = {{"iA", 1, 0, 10}, {"iB", 2, 0, 10}, {"iC", 3, 0, 10}};
    std::int16_t values[3] = {};
    ReadWinIniIntSettings(QStringLiteral("Intl"), ints, values);
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(values[2], 3);
    // The last number is a buffer size that includes a terminator, so 4 keeps three characters:
    // "abcdef" becomes "abc".
    constexpr IniStringSetting strings[] = {{"sA", "x", 4}, {"sB", "def", 41}};
    QString texts[2];
    ReadWinIniStringSettings(QStringLiteral("Intl"), strings, texts);
    EXPECT_EQ(texts[0], QStringLiteral("abc"));
    EXPECT_EQ(texts[1], QStringLiteral("def"));
}

TEST(IntlSettings, ReloadsOnlyForItsSection)
{
    IntlScope intl;
    // Written behind the loaded settings, so the getter keeps answering 0 until a reload is
    // accepted. Another section's name is ignored, "intl" matches in any case, and a call without
    // a name reloads too.
    intl.Profile().Write(ProfileFile::WinIni, QStringLiteral("Intl"), QStringLiteral("iTime"), QStringLiteral("1"));
    ReloadIntlSettings(QStringLiteral("Colors"));
    EXPECT_EQ(GetIntlTime(), 0);
    ReloadIntlSettings(QStringLiteral("intl"));
    EXPECT_EQ(GetIntlTime(), 1);
    intl.Profile().Write(ProfileFile::WinIni, QStringLiteral("Intl"), QStringLiteral("iTime"), QStringLiteral("0"));
    ReloadIntlSettings();
    EXPECT_EQ(GetIntlTime(), 0);
    intl.Profile().Write(ProfileFile::WinIni, QStringLiteral("Intl"), QStringLiteral("iTime"), QStringLiteral("1"));
    ReloadIntlSettings(QStringLiteral("INTL"));
    EXPECT_EQ(GetIntlTime(), 1);
}

} // namespace
