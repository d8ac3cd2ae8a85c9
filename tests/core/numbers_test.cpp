/*
 * Checks the conversions between numbers and text: reading a number from text, writing one through
 * a pattern or in general form, and rounding to whole numbers. The parsing and pattern checks run
 * from tables of cases, while special values such as infinity and NaN have tests of their own.
 * Pattern output rounds halves away from zero, but the whole-number functions round halves to
 * even, so the two sets of expected values must not be mixed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/numbers.h"

namespace rys {
namespace {

struct ParseCase {
    const char* text;
    double expected;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, TakesTheLongestLeadingNumber) {
    // The double comparison allows a few units in the last place, and the text is printed on
    // failure because a case is otherwise known only by its index.
    EXPECT_DOUBLE_EQ(ParseNumber(GetParam().text), GetParam().expected) << GetParam().text;
}

// Blanks are skipped even between digits, so "1 2 3" reads as 123. The first character that cannot
// continue the number ends it: "1.2.3" gives 1.2 and "0x10" gives 0. An exponent letter without
// digits is dropped, so "2e+" is 2, and D works like E.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumberTest, ::testing::Values(
    ParseCase{"", 0}, ParseCase{"abc", 0}, ParseCase{"12.5", 12.5}, ParseCase{"  12 .5 ", 12.5},
    ParseCase{"1 2 3", 123}, ParseCase{"-2.5", -2.5}, ParseCase{"- 2.5", -2.5}, ParseCase{"+7", 7},
    ParseCase{".5", 0.5}, ParseCase{"5.", 5}, ParseCase{"1.5E3", 1500}, ParseCase{"1.5e-3", 0.0015},
    ParseCase{"1.5D2", 150}, ParseCase{"2e", 2}, ParseCase{"2e+", 2}, ParseCase{"1.2.3", 1.2},
    ParseCase{"12abc", 12}, ParseCase{"-", 0}, ParseCase{".", 0}, ParseCase{"1,000", 1},
    ParseCase{"3.000", 3}, ParseCase{"１２", 0}, ParseCase{"0x10", 0}, ParseCase{"1e-999", 0}));

TEST(ParseNumber, OverflowReadsAsInfinity) {
    EXPECT_EQ(ParseNumber("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseNumber("-1e999"), -std::numeric_limits<double>::infinity());
}

struct PatternCase {
    double value;
    const char* pattern;
    Precision precision;
    const char* expected;
};

class FormatPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatPatternTest, RoundsTheDecimalTextHalfAwayFromZero) {
    const PatternCase& c = GetParam();
    // Narrowing first gives a Single case the error a real float carries: 1.005 becomes about
    // 1.004999995. The expected "1.01" therefore needs rounding from the short decimal text 1.005,
    // not from the binary value.
    double v = c.precision == Precision::Single ? static_cast<double>(static_cast<float>(c.value)) : c.value;
    EXPECT_EQ(FormatPattern(v, c.pattern, c.precision), c.expected) << c.value << " " << c.pattern;
}

constexpr Precision S = Precision::Single;
constexpr Precision D = Precision::Double;

// A negative value that rounds to zero keeps its sign ("-0.0" for -0.04), but negative zero itself
// prints without one. Singles carry seven significant digits, so 12345678 becomes 12345680. Text
// after the digits of a pattern is copied to the result.
INSTANTIATE_TEST_SUITE_P(Cases, FormatPatternTest, ::testing::Values(
    PatternCase{123.45, "#0.0", S, "123.5"}, PatternCase{1.005, "#0.00", S, "1.01"},
    PatternCase{2.675, "#0.00", D, "2.68"}, PatternCase{-2.5, "#0", S, "-3"},
    PatternCase{2.5, "#0", S, "3"}, PatternCase{0.5, "#0", S, "1"}, PatternCase{0.49, "#0", S, "0"},
    PatternCase{-0.004, "#0.00", S, "-0.00"}, PatternCase{-0.0, "#0.0", S, "0.0"},
    PatternCase{-0.00001, "#0.0", S, "-0.0"}, PatternCase{-0.04, "#0.0", D, "-0.0"},
    PatternCase{-1e-300, "#0.000", D, "-0.000"}, PatternCase{-0.4, "#0", S, "-0"},
    PatternCase{-0.0, "#0", D, "0"}, PatternCase{-0.05, "#0.0", S, "-0.1"},
    PatternCase{0.005, "#0.00", S, "0.01"}, PatternCase{0.0123, "#0.00", S, "0.01"},
    PatternCase{9.99, "#0.0", S, "10.0"}, PatternCase{99.96, "#0.0", S, "100.0"},
    PatternCase{1234567, "#0", S, "1234567"}, PatternCase{12345678, "#0", S, "12345680"},
    PatternCase{1e20, "#0", D, "100000000000000000000"}, PatternCase{0.1, "#0.0000", S, "0.1000"},
    PatternCase{13824, "#0.000", D, "13824.000"}, PatternCase{95.85, "#0.00･Fb(s)/3", S, "95.85･Fb(s)/3"},
    PatternCase{1.1, "#0.00", S, "1.10"}, PatternCase{0, "#0", S, "0"}, PatternCase{7, "#0.0", S, "7.0"}));

TEST(FormatPattern, NonFiniteValuesAreShownPlainly) {
    const double inf = std::numeric_limits<double>::infinity();
    // The pattern's decimals are not applied here: "#0.00" still gives the bare symbol.
    EXPECT_EQ(FormatPattern(inf, "#0.00", D), "∞");
    EXPECT_EQ(FormatPattern(-inf, "#0", D), "-∞");
    EXPECT_EQ(FormatPattern(std::nan(""), "#0.0", S), "NaN");
}

TEST(GeneralText, ShortestTextThatReadsBack) {
    // Singles show at most seven significant digits: 12345678 needs eight and so turns into
    // 1.234568E+07. Small values switch to an exponent between 0.0001 and 0.00001.
    struct { float v; const char* text; } singles[] = {
        {1.5f, "1.5"}, {1.1f, "1.1"}, {0.1f, "0.1"}, {-2.25f, "-2.25"}, {0, "0"}, {100, "100"},
        {1234567, "1234567"}, {12345678, "1.234568E+07"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"},
        {0.0015f, "0.0015"}, {1.43f, "1.43"}, {3.14159274f, "3.141593"}};
    for (auto& c : singles) EXPECT_EQ(GeneralText(c.v), c.text) << c.v;
    EXPECT_EQ(GeneralText(0.1), "0.1");
    EXPECT_EQ(GeneralText(13824.0), "13824");
    EXPECT_EQ(GeneralText(1e15), "1E+15");
}

TEST(RoundToWhole, HalvesGoToEven) {
    // 2.5 giving 2 is what tells half-to-even from half-away-from-zero; 1.5 gives 2 under both.
    // Values beyond the 32-bit range stop at its end, as 1e12 does.
    struct { double v; int32_t r; } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.51, 3},
                                               {299.6, 300}, {-0.4, 0}, {1e12, 2147483647}};
    for (auto& c : cases) EXPECT_EQ(RoundToLong(c.v), c.r) << c.v;
    EXPECT_EQ(RoundToLong(std::nan("")), 0);
    // The same rounding with a 16-bit range, so 40000 stops at 32767.
    EXPECT_EQ(RoundToInteger(40000.0), 32767);
    EXPECT_EQ(RoundToInteger(-3.5), -4);
}

} // namespace
} // namespace rys
