/*
 * Pins how a picture such as "#.##c" is parsed into a NumberFormat, how FormatNumber writes a
 * double by it, and how ParseNumber reads such a text back. The decimal sign, the currency symbol,
 * its place and its number of decimals come from the Intl settings, which an IntlScope supplies
 * for the length of a test. The round-trip suite joins both directions by formatting and rereading
 * a table of values under each setup in kIntlSetups.
 */
#include "util/NumberFormat.h"

#include "util/IntlScope.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(NumberFormat, Pictures)
{
    // Three currency digits differ from the two in the pictures, so the "C" cases show that their
    // decimals come from the setting.
    IntlScope intl({{"iCurrDigits", "3"}});
    struct Case { const char* picture; NumberFormat expected; };
    // The first member is false only for ".##", which writes no zero before the decimal sign.
    // Without any "#", the decimals are a default: 6 for the empty picture, iCurrDigits for "C",
    // none for "%". A comma in the picture works as a decimal sign too, and an unknown trailing
    // letter is ignored.
    const Case cases[] = {
        {"", {true, true, 6, kNumberStylePlain}},
        {"#.##", {true, true, 2, kNumberStylePlain}},
        {".##", {false, true, 2, kNumberStylePlain}},
        {"#.##c", {true, true, 2, kNumberStyleCurrency}},
        {"#,##C", {true, true, 2, kNumberStyleCurrency}},
        {"#.##%", {true, true, 2, kNumberStylePercent}},
        {"#%", {true, false, 0, kNumberStylePercent}},
        {"%", {true, false, 0, kNumberStylePercent}},
        {"#", {true, false, 0, kNumberStylePlain}},
        {"###", {true, false, 0, kNumberStylePlain}},
        {"C", {true, true, 3, kNumberStyleCurrency}},
        {"c", {true, true, 3, kNumberStyleCurrency}},
        {"#C", {true, false, 0, kNumberStyleCurrency}},
        {"#.", {true, true, 0, kNumberStylePlain}},
        {"#.##x", {true, true, 2, kNumberStylePlain}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumberPicture(QString::fromUtf8(c.picture)), c.expected) << c.picture;
}

struct FormatCase { const char* picture; double value; const char* text; };

// Sets no Intl values itself, so the calling test must keep its IntlScope alive around the call.
void ExpectFormats(std::initializer_list<FormatCase> cases)
{
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatNumber(QString::fromUtf8(c.picture), c.value), QString::fromUtf8(c.text))
            << c.picture << ' ' << c.value;
}

TEST(NumberFormat, PlainAndPercent)
{
    IntlScope intl;
    // The percent style multiplies by 100 before rounding: 0.125 becomes 12.50%. The ties matter
    // here: rounding half to even would turn 2.5 into 2 and 0.125 into 0.12. The 1e-9 lifts 1.005
    // clearly above the tie, since the nearest double lies slightly below it.
    ExpectFormats({
        {"#.##%", 0.125, "12.50%"},
        {".##", 0.5, ".50"},
        {"#.##", 0.5, "0.50"},
        {"#", 2.6, "3"},
        {"#", 2.5, "3"},
        {"#", -2.5, "-3"},
        {"#.##", 1.005 + 1e-9, "1.01"},
        {"#.##", 0.125, "0.13"},             // half away from zero
        {"#.##", -0.125, "-0.13"},
        {"#.##", -0.001, "0.00"},            // rounds to zero: no sign
        {"#.##", 1234567.891, "1234567.89"}, // never grouped
        {"", 3.25, "3.250000"},
        {".##", -0.5, "-.50"},
        {"#.####", 0.00005, "0.0001"},
        {"#.##", 1e20, "100000000000000000000.00"},
        {"#.", 7.0, "7"},                    // no decimal sign without decimals
    });
}

TEST(NumberFormat, CurrencyPatterns)
{
    IntlScope intl;
    // The sign is judged after rounding. -0.001 shows as zero and so takes the positive pattern,
    // without parentheses.
    ExpectFormats({{"#.##c", 1234.5, "$1234.50"}, {"#.##c", -1234.5, "($1234.50)"}, {"C", 3.0, "$3.00"},
                   {"#.##c", -0.001, "$0.00"}});
    struct Case { int negCurr; const char* text; };
    // iNegCurr picks the order of sign, symbol, blank and number. With 11 the symbol is left out
    // and only the minus remains.
    const Case negatives[] = {
        {0, "($1.50)"}, {1, "-$1.50"}, {2, "$-1.50"}, {3, "$1.50-"}, {4, "(1.50$)"}, {5, "-1.50$"},
        {6, "1.50-$"}, {7, "1.50$-"}, {8, "-1.50 $"}, {9, "-$ 1.50"}, {10, "$ 1.50-"}, {11, "-1.50"},
    };
    for (const Case& c : negatives) {
        intl.Set({{"iNegCurr", QByteArray::number(c.negCurr).constData()}});
        EXPECT_EQ(FormatNumber(QStringLiteral("#.##c"), -1.5), QString::fromUtf8(c.text)) << c.negCurr;
    }
    struct Positive { int currency; const char* text; };
    // iCurrency does the same for positive amounts: 0 to 3 place the symbol before or after, with
    // or without a blank, and 5 writes the bare number.
    const Positive positives[] = {{0, "$1.50"}, {1, "1.50$"}, {2, "$ 1.50"}, {3, "1.50 $"}, {5, "1.50"}};
    for (const Positive& c : positives) {
        intl.Set({{"iCurrency", QByteArray::number(c.currency).constData()}});
        EXPECT_EQ(FormatNumber(QStringLiteral("#.##c"), 1.5), QString::fromUtf8(c.text)) << c.currency;
    }
}

TEST(NumberFormat, CurrencyByIntl)
{
    IntlScope intl({{"iCurrency", "3"}, {"sCurrency", "kr"}, {"iNegCurr", "8"}, {"sDecimal", ","}});
    ExpectFormats({{"#.##c", 12.5, "12,50 kr"}, {"#.##c", -1234.5, "-1234,50 kr"}});
    // Set() changes only the entries it names. iCurrency is still 3 from above, which is why the
    // symbol follows the number after a blank.
    intl.Set({{"iCurrDigits", "0"}, {"sCurrency", "a very long currency symbol"}});
    // Zero currency decimals write no decimal sign; the symbol is cut to 17 characters.
    EXPECT_EQ(FormatNumber(QStringLiteral("C"), 12.5), QStringLiteral("13 a very long curre"));
}

TEST(NumberFormat, ParseNumber)
{
    IntlScope intl;
    struct Case { const char* text; bool found; double value; };
    // The minus may stand before the symbol or behind the number. A second decimal point ends the
    // reading, so "1.2.3" is 1.2, but a blank or a foreign digit between digits is passed over: "1
    // 234" is 1234.
    const Case cases[] = {
        {"1234.50", true, 1234.5},
        {"$1234.50", true, 1234.5},
        {"($1234.50)", true, -1234.5},     // parentheses: negative
        {"$1.50-", true, -1.5},            // a trailing minus: negative
        {"-$1.50", true, -1.5},
        {"12.50%", true, 12.5},
        {".5", true, 0.5},
        {"1.2.3", true, 1.2},
        {"", false, 0.0},
        {"  ", false, 0.0},
        {"abc", false, 0.0},
        {"-", false, 0.0},
        {".", false, 0.0},
        {"$", false, 0.0},
        {"1 234", true, 1234.0},
        // Only the ten decimal digits count: no superscripts, no other scripts' digits.
        {"2²", true, 2.0},
        {"٣٥", false, 0.0},
        {"1٣5", true, 15.0},
    };
    for (const Case& c : cases) {
        // The starting 99 proves that a failed read sets the value to 0 instead of leaving it
        // alone.
        double value = 99.0;
        EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text), value), c.found) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(NumberFormat, NoTextForWhatIsNotANumber)
{
    IntlScope intl;
    // NaN and both infinities give an empty string under all three styles, so no "nan" or "inf"
    // reaches a text.
    const double values[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (const double value : values)
        for (const char* picture : {"", "#.##", "C", "#.##c", "#%", "#"})
            EXPECT_EQ(FormatNumber(QString::fromUtf8(picture), value), QString()) << value << " by " << picture;
}

TEST(NumberFormat, ParseNumberWithADecimalComma)
{
    IntlScope intl({{"sDecimal", ","}});
    double value = 0;
    EXPECT_TRUE(ParseNumber(QStringLiteral("1,5"), value));
    EXPECT_DOUBLE_EQ(value, 1.5);
    // The first comma is the decimal sign; reading stops at the next point.
    EXPECT_TRUE(ParseNumber(QStringLiteral("$-1,234.56"), value));
    EXPECT_DOUBLE_EQ(value, -1.234);
    // With a decimal comma set, a point still serves as the decimal sign when it comes first.
    EXPECT_TRUE(ParseNumber(QStringLiteral("2.5"), value));
    EXPECT_DOUBLE_EQ(value, 2.5);
}

TEST(NumberFormat, ParseNumberPassesOverASymbolWithAPoint)
{
    // The symbol's own point must not be taken for a decimal sign, or "kr.5" would read as 0.5
    // instead of 5.
    IntlScope intl({{"sCurrency", "kr."}, {"iCurrency", "3"}});
    double value = 0;
    EXPECT_TRUE(ParseNumber(QStringLiteral("12.50 kr."), value));
    EXPECT_DOUBLE_EQ(value, 12.5);
    EXPECT_TRUE(ParseNumber(QStringLiteral("kr.5"), value));
    EXPECT_DOUBLE_EQ(value, 5.0);
}

// The parameter is one named set of Intl entries, which the test body puts into force.
class NumberRoundTrip : public testing::TestWithParam<IntlSetup> {};

TEST_P(NumberRoundTrip, EveryPictureReadsBack)
{
    IntlScope intl(GetParam().entries);
    const char* pictures[] = {"", "#.##", ".##", "#.##c", "C", "#", "#.##%", "#%", "#.####", "#C", ".####c"};
    const double values[] = {0.0, 1.0, -1.0, 0.5, -0.5, 0.125, -0.125, 1234.5, -1234.5, 12.5, 99999.995,
                             -0.004, 1e9, -1e9, 3.14159265};
    for (const char* picture : pictures) {
        const NumberFormat format = ParseNumberPicture(QString::fromUtf8(picture));
        // nDecimals only counts when bDecimals is set, otherwise the text is a whole number.
        const int decimals = format.bDecimals ? format.nDecimals : 0;
        const double scale = std::pow(10.0, decimals);
        for (double value : values) {
            // ParseNumber does not divide a percentage by 100, so the comparison uses the number
            // as shown: 0.125 by "#.##%" must read back as 12.5.
            const double shown = format.nStyle == kNumberStylePercent ? value * 100 : value;
            const double expected = std::round(shown * scale) / scale;
            const QString text = FormatNumber(QString::fromUtf8(picture), value);
            double read = 99.0;
            ASSERT_TRUE(ParseNumber(text, read)) << text.toStdString();
            // The tolerance grows with the value but stays below one step of the last decimal
            // where it matters: near 100000 it is 0.0001, so a value rounded to the wrong
            // hundredth still fails.
            EXPECT_NEAR(read, expected, 1e-9 * std::max(1.0, std::fabs(expected)))
                << picture << ' ' << value << " -> " << text.toStdString();
        }
    }
}

// googletest builds the test names from the setups' names, so these must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Intl, NumberRoundTrip, testing::ValuesIn(kIntlSetups),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
