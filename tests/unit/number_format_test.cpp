// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_format.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using caseName::PrintTo;

// The expectations are written with "."; each case also runs with ",".
std::string withSeparator(std::string text, char separator)
{
    // Replaces each point in the text, so an expectation without one, such as "20", stays the same
    // under both separators. The text is taken by value, which keeps the case's own string intact
    // for the next separator.
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// Running each case with both characters catches a formatter that ignores its separator argument:
// it would fail in one of the two rounds.
constexpr char Separators[] = {'.', ','};

struct GeneralCase {
    std::string name;
    long double value;
    std::string expected;
};

class FormatGeneralTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(FormatGeneralTest, Formats)
{
    const GeneralCase& c = GetParam();
    // EXPECT_EQ lets the loop go on after a mismatch, so the message has to say which separator
    // failed.
    for (const char separator : Separators)
        EXPECT_EQ(formatGeneral(c.value, separator), withSeparator(c.expected, separator)) << "separator " << separator;
}

// These cases pin fifteen significant digits, no exponent and no trailing zeros.
// 1234567890.1234567 has ten digits before the point, which leaves five after it: .12346.
// 123456789012345678 has eighteen digits, so the last three become zeros after rounding up to
// 123456789012346.
INSTANTIATE_TEST_SUITE_P(NumberFormat, FormatGeneralTest,
                         testing::Values(GeneralCase{"Whole", 20.0L, "20"}, GeneralCase{"NegativeWhole", -5.0L, "-5"},
                                         GeneralCase{"Fraction", 1.5L, "1.5"}, GeneralCase{"Zero", 0.0L, "0"},
                                         GeneralCase{"NegativeZero", -0.0L, "0"},
                                         GeneralCase{"LargeWithoutExponent", 1e20L, "100000000000000000000"},
                                         GeneralCase{"SmallWithoutExponent", 1e-5L, "0.00001"},
                                         GeneralCase{"NegativeSmall", -0.00012L, "-0.00012"},
                                         GeneralCase{"FifteenSignificantDigits", 123456789.012345L, "123456789.012345"},
                                         GeneralCase{"SixteenthDigitRounded", 1234567890.1234567L, "1234567890.12346"},
                                         GeneralCase{"RepeatingFraction", 1.0L / 3.0L, "0.333333333333333"},
                                         GeneralCase{"BinaryNoiseRoundedAway", 0.1L + 0.2L, "0.3"},
                                         GeneralCase{"RoundingCarriesIntoNextPower", 9.9999999999999999L, "10"},
                                         GeneralCase{"LargeRoundedToFifteenDigits", 123456789012345678.0L,
                                                     "123456789012346000"}),
                         caseName::FromParam());

struct FixedCase {
    std::string name;
    long double value;
    // Digits after the separator, padded with zeros; with 0 the separator goes too, so 21.0 gives
    // "21".
    int decimals;
    std::string expected;
};

class FormatFixedTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, Formats)
{
    const FixedCase& c = GetParam();
    for (const char separator : Separators)
        EXPECT_EQ(formatFixed(c.value, c.decimals, separator), withSeparator(c.expected, separator))
            << "separator " << separator;
}

// 0.125 is exactly 1/8, so at two decimals it lies midway between 0.12 and 0.13, and its nearest
// neighbours on either side must round in different directions. The minus sign depends on the
// rounded digits, not on the value: -0.001 loses it as "0.00", while -0.125 keeps it as "-0.13".
INSTANTIATE_TEST_SUITE_P(
    NumberFormat, FormatFixedTest,
    testing::Values(
        FixedCase{"TinyShowsZero", 0.000001L, 2, "0.00"}, FixedCase{"WholePadded", 20.0L, 2, "20.00"},
        FixedCase{"FractionPadded", 1.5L, 2, "1.50"}, FixedCase{"NegativeRoundedDown", -3.254L, 2, "-3.25"},
        FixedCase{"RoundedUp", 123.456L, 2, "123.46"},
        FixedCase{"LargeKeepsAllDigits", 1e20L, 2, "100000000000000000000.00"}, FixedCase{"NoDecimals", 21.0L, 0, "21"},
        FixedCase{"OneDecimalCarriesIntoWhole", 19.986L, 1, "20.0"}, FixedCase{"CarryAddsADigit", 999.96L, 1, "1000.0"},
        FixedCase{"SubnormalShowsZero", std::numeric_limits<long double>::denorm_min(), 2, "0.00"},
        // Exact binary ties, where the C library would round to even.
        FixedCase{"TieAwayFromZero", 0.125L, 2, "0.13"}, FixedCase{"NegativeTieAwayFromZero", -0.125L, 2, "-0.13"},
        FixedCase{"TieWithoutDecimals", 2.5L, 0, "3"}, FixedCase{"NegativeTieWithoutDecimals", -2.5L, 0, "-3"},
        FixedCase{"TieCarriesThroughNines", 99.5L, 0, "100"},
        FixedCase{"JustBelowTieRoundsDown", std::nextafter(0.125L, 0.0L), 2, "0.12"},
        FixedCase{"JustAboveTieRoundsUp", std::nextafter(0.125L, 1.0L), 2, "0.13"},
        FixedCase{"FourDecimalsPadded", 1.0L / 60, 4, "0.0167"},
        FixedCase{"EighteenDecimals", 0.5L, 18, "0.500000000000000000"},
        FixedCase{"NegativeRoundingToZeroDropsMinus", -0.001L, 2, "0.00"},
        FixedCase{"NegativeZeroDropsMinus", -0.0L, 2, "0.00"}, FixedCase{"NegativeBelowHalfDropsMinus", -0.4L, 0, "0"}),
    caseName::FromParam());

TEST(NumberFormatTest, FixedKeepsEveryIntegerDigitOfAHugeValue)
{
    // 1e300 has no exact binary form, so only the first 19 digits are compared by value; the later
    // ones need only be digits.
    const std::string text = formatFixed(1e300L, 2, '.');
    // 10^300 has 301 digits, and ".00" adds three. This must be an ASSERT, because substr(301)
    // below throws if the text is shorter than that.
    ASSERT_EQ(text.size(), 301u + 3u);
    EXPECT_EQ(text.substr(0, 19), "1000000000000000000");
    // Leaves out the last three characters, the point and two decimals, so an exponent or a
    // grouping mark in the whole part would fail here.
    EXPECT_TRUE(std::all_of(text.begin(), text.end() - 3, [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_EQ(text.substr(301), ".00");
}

TEST(NumberFormatTest, NonFiniteValuesAreNamed)
{
    const long double infinity = std::numeric_limits<long double>::infinity();
    const long double notANumber = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_EQ(formatGeneral(infinity, '.'), "inf");
    EXPECT_EQ(formatGeneral(-infinity, '.'), "-inf");
    EXPECT_EQ(formatGeneral(notANumber, ','), "nan");
    // The number of decimals leaves no trace on a value that is not finite: no ".00" follows the
    // name.
    EXPECT_EQ(formatFixed(infinity, 2, '.'), "inf");
    EXPECT_EQ(formatFixed(-infinity, 2, '.'), "-inf");
    EXPECT_EQ(formatFixed(notANumber, 2, ','), "nan");
}

} // namespace
