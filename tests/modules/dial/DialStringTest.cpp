// The dial string builder, case by case over its rules: the character rules,
// the classification of local, area-code and long numbers, every dial format,
// and the PBX prefix and access codes around the body.
#include "modules/dial/DialString.h"

#include "framework/comms/DialSettings.h"
#include "support/FakeProfile.h"

#include <gtest/gtest.h>

namespace {

// At home in 200, seven-digit local numbers, no prefixes in use.
DialRules Home()
{
    // Every prefix and suffix is a marker of its own, L< and >l for local, D< and >d for long, I<
    // and >i for international, so an expected string shows at once which pair the builder chose.
    // The codes are filled in here, but the flags that put them to use are left alone; AllCodes
    // sets those.
    DialRules r;
    r.curAreaCode = QStringLiteral("200");
    r.locAreaCode = QStringLiteral("200");
    r.countryCode = QStringLiteral("1");
    r.intlCode = QStringLiteral("011");
    r.pbxPrefix = QStringLiteral("9");
    r.accessPrefix = QStringLiteral("L<");
    r.accessSuffix = QStringLiteral(">l");
    r.longAccessPrefix = QStringLiteral("D<");
    r.longAccessSuffix = QStringLiteral(">d");
    r.intlAccessPrefix = QStringLiteral("I<");
    r.intlAccessSuffix = QStringLiteral(">i");
    return r;
}
DialRules Away()
{
    DialRules r = Home();
    // Only the current area code moves. The local one stays 200, so a bare 555-1234 still belongs
    // to 200 and has to be dialled from 300 as 1, 200, 5551234.
    r.curAreaCode = QStringLiteral("300");
    return r;
}
// Changes a copy, so one row's tweak cannot reach another row. The change is a plain function
// pointer, so a lambda passed here must not capture anything.
DialRules With(DialRules r, void (*change)(DialRules&))
{
    change(r);
    return r;
}
DialRules AllCodes(DialRules r)
{
    // Turning on all four flags does not put all codes into one string: the PBX prefix goes in
    // front, and then one access pair, chosen by the kind of call, wraps the body.
    r.bUsePBXPrefix = r.bUseAccess = r.bUseLongAccess = r.bUseIntlAccess = true;
    return r;
}

// A row owns its rules by value, so rows can differ in a single setting. The texts are UTF-8 and
// are decoded in the loop.
struct Case {
    const char* number;
    std::uint16_t format;
    DialRules rules;
    const char* expected;
    const char* why;
};

} // namespace

TEST(DialString, FollowsTheRulesCaseByCase)
{
    // The blank in "(200) 555-1234" matters because only brackets and dash are dropped. What
    // remains, "200 5551234", has 11 characters instead of the 10 of area code plus local number;
    // it still begins with 200, and cutting that off leaves " 5551234". Likewise 1-800-GET-INFO
    // becomes 18004384636, and format 0 puts the country code in front of it although it already
    // starts with 1, giving 118004384636.
    const Case cases[] = {
        // The worked examples, format 0 at home.
        {"555-1234", 0, Home(), "5551234", "a local number"},
        {"200-555-1234", 0, Home(), "5551234", "the local area code is dropped"},
        {"(200) 555-1234", 0, Home(), " 5551234", "the blank counts: not local + area code, but begins with it"},
        {"300-555-1234", 0, Home(), "13005551234", "another area: country code in front"},
        {"555-1234 x56", 0, Home(), "5551234", "the extension is not dialled"},
        {"1-800-GET-INFO", 6, Home(), "18004384636", "letters on the keypad, as stored"},
        {"1-800-GET-INFO", 0, Home(), "118004384636", "long, not in this area"},
        {"555-1234", 7, Home(), "1234", "an extension: the last four"},
        {"555-1234", 0, Away(), "12005551234", "away: country and home area code in front"},
        // Character rules.
        {"", 0, AllCodes(Home()), "", "empty"},
        {"--", 0, AllCodes(Home()), "", "only dropped characters: nothing to dial, no prefix alone"},
        {" x12", 0, AllCodes(Home()), "", "only an extension"},
        {"555-1234 X5", 6, Home(), "5551234 95", "a capital X is no extension marker"},
        {"pqrs tuv wxyz", 6, Home(), "7777 888 999Z", "Q is 7 and Z has no digit"},
        {"555.12#3,4*", 6, Home(), "55512#3,4", "# and , kept, * and . dropped"},
        {"\u00e9 55", 6, Home(), "\u00e9 55", "accented letters are letters: kept, no digit"},
        // Formats.
        {"200-555-1234", 1, Home(), "5551234", "1: begins with the current area code"},
        {"555-1234", 1, Home(), "15551234", "1: short numbers get the country code"},
        {"555-1234", 2, Away(), "12005551234", "2: away from home"},
        {"555-1234", 3, Home(), "12005551234", "3: always long distance"},
        {"300-555-1234", 3, Home(), "13005551234", "3: a number longer than local puts no area code of its own"},
        {"555-1234", 4, Home(), "15551234", "4: country code and local number"},
        {"555-1234", 4, Away(), "12005551234", "4: away"},
        {"44 20 7946 0018", 5, Home(), "01144 20 7946 0018", "5: international code and the number"},
        {"555-1234", 7, Away(), "12005551234", "7 away: the full number, no codes"},
        {"555-1234", 7, With(Home(), [](DialRules& r) { r.extDigits = 65535; }), "5551234", "7: more digits than there are"},
        {"555-1234", 7, With(Home(), [](DialRules& r) { r.extDigits = 0; }), "", "7: no digits"},
        {"555-1234", 9, AllCodes(Home()), "9L<5551234>l", "an unknown format dials the number with the codes"},
        // PBX prefix and access codes.
        {"555-1234", 0, AllCodes(Home()), "9L<5551234>l", "local codes"},
        {"300-555-1234", 0, AllCodes(Home()), "9D<13005551234>d", "long codes"},
        {"44 20", 5, AllCodes(Home()), "9I<01144 20>i", "international codes"},
        {"555-1234", 6, AllCodes(Home()), "5551234", "6: nothing added"},
        {"555-1234", 7, AllCodes(Away()), "12005551234", "7 away: nothing added"},
        {"555-1234", 0, With(AllCodes(Away()), [](DialRules& r) { r.bUseLongAccess = false; }), "9L<12005551234>l",
         "a short number dialled long away is still local"},
        {"555-1234", 0, With(Home(), [](DialRules& r) { r.bUsePBXPrefix = true; }), "95551234", "the PBX prefix alone"},
        // Home needs an area code.
        {"555-1234", 0, With(Home(), [](DialRules& r) { r.curAreaCode = r.locAreaCode = QString(); }), "15551234",
         "equal but empty area codes are not home"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the message names number, format
    // and rule, since the line number is the same for every row. Decoding as UTF-8 keeps the
    // accented letter a single character.
    for (const Case& c : cases)
        EXPECT_EQ(BuildDialString(QString::fromUtf8(c.number), c.format, c.rules), QString::fromUtf8(c.expected))
            << c.number << " format " << c.format << ": " << c.why;
}

// Checks that codes are joined on at full length. For 300-555-1234 the pieces are 9,,,, then
// LONG<< then 0044 then 3005551234 then >>long, and a code cut short anywhere would show in the
// result.
TEST(DialString, CopiesCodesOfAnyLengthWhole)
{
    // Codes of four characters and more, around bodies of every kind.
    DialRules r = AllCodes(Home());
    r.pbxPrefix = QStringLiteral("9,,,,");
    r.countryCode = QStringLiteral("0044");
    r.intlCode = QStringLiteral("00011");
    // Letters in the codes come out as written, while letters in a number turn into keypad digits:
    // the character rules apply to the number alone.
    r.accessPrefix = QStringLiteral("LOCAL<");
    r.accessSuffix = QStringLiteral(">local");
    r.longAccessPrefix = QStringLiteral("LONG<<");
    r.longAccessSuffix = QStringLiteral(">>long");
    r.intlAccessPrefix = QStringLiteral("WORLD[");
    r.intlAccessSuffix = QStringLiteral("]world");
    // Copied after all codes are set, so the away rules carry the same long codes and differ only
    // in the current area code.
    DialRules away = r;
    away.curAreaCode = QStringLiteral("300");
    const Case cases[] = {
        {"555-1234", 0, r, "9,,,,LOCAL<5551234>local", "local"},
        {"300-555-1234", 0, r, "9,,,,LONG<<00443005551234>>long", "long"},
        {"555-1234", 2, away, "9,,,,LONG<<00442005551234>>long", "away: country and area code"},
        {"44 20", 5, r, "9,,,,WORLD[0001144 20]world", "international"},
    };
    // The international row joins 00011 and 44 20 without a separator, which gives 0001144 20
    // inside the WORLD pair.
    for (const Case& c : cases)
        EXPECT_EQ(BuildDialString(QString::fromUtf8(c.number), c.format, c.rules), QString::fromUtf8(c.expected))
            << c.number << " format " << c.format << ": " << c.why;
}

// Uses the overload without rules, which takes them from the stored settings. Nothing is rebuilt
// or reset between the calls, so a builder that kept the settings of its first call would fail at
// the second expectation.
TEST(DialString, ReadsTheDialSettingsOnEveryCall)
{
    FakeProfile profile;
    SetCurAreaCode(QStringLiteral("200"));
    SetLocAreaCode(QStringLiteral("200"));
    EXPECT_EQ(BuildDialString(QStringLiteral("200-555-1234"), 0), QStringLiteral("5551234"));
    // Both the flag and the text are set before the next call, and the same number then gains "8,"
    // in front.
    SetUsePBXPrefix(true);
    SetPBXPrefix(QStringLiteral("8,"));
    EXPECT_EQ(BuildDialString(QStringLiteral("200-555-1234"), 0), QStringLiteral("8,5551234"));
    // Leaving area 200 turns the local call into a long one: "8," then 1, then 200, then 5551234.
    // The 1 is the country code, which this test does not set.
    SetCurAreaCode(QStringLiteral("300"));
    EXPECT_EQ(BuildDialString(QStringLiteral("555-1234"), 0), QStringLiteral("8,12005551234"));
}

TEST(DialString, LongNumbersAreNormalisedWhole)
{
    // Longer than any stored field: the builder's working room grows with the number.
    for (const int dashes : {63, 64, 127, 128, 129, 1000}) {
        // Each "5-" gives one 5, and the blank before the extension goes together with it. The
        // input has 2 * dashes + 4 characters, so 64 makes 132 characters in and 64 out, and 1000
        // makes 2004 in. The counts sit on and beside 64 and 128, where a buffer of fixed size
        // would be likely to overflow or cut the number.
        const QString number = QStringLiteral("5-").repeated(dashes) + QStringLiteral(" x12");
        EXPECT_EQ(BuildDialString(number, 6, Home()), QString(dashes, QLatin1Char('5'))) << dashes;
    }
}
