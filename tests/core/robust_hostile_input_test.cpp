// Inputs the fuzzers found to break a rule, kept as regression cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/number_splitter.h"
#include "base/numbers.h"

namespace rys {
namespace {

// A number too small for a double reads as 0, however it is written: a long
// run of zeros after the point is as tiny as a large negative exponent.
TEST(HostileNumbers, TinyNumbersReadAsZeroAndHugeOnesAsInfinity) {
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        double expected;
    } cases[] = {
        {"0." + zeros + "1", 0.0},
        {"-0." + zeros + "1", -0.0},
        {"0." + zeros + "1e+5", 0.0},
        {"0." + zeros + "1e+500", 1e99},  // not out of range at all
        {"1e-400", 0.0},
        {"1" + zeros, std::numeric_limits<double>::infinity()},
        {"-1" + zeros + ".5", -std::numeric_limits<double>::infinity()},
        {"0.0001e400", std::numeric_limits<double>::infinity()},
        {"1" + zeros + "e-800", 0.0},
        {"1" + zeros + "e-500", 1e-100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12) + "… (" + std::to_string(c.text.size()) + " characters)");
        EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.expected);
        EXPECT_EQ(std::signbit(ParseNumber(c.text)), std::signbit(c.expected));
    }
}

// An exponent applied to a number that already overflowed keeps the
// infinity; it used to make NaN (∞ / ∞).
TEST(HostileNumbers, SplitterNeverMakesNaN) {
    struct Case {
        const char* text;
        std::vector<float> expected;
    } cases[] = {
        {"2666e666666e-6366662", {std::numeric_limits<float>::infinity()}},
        {"-1e400e-400 5", {-std::numeric_limits<float>::infinity(), 5.0f}},
        {"2(1e50e-60) 3", {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 3.0f}},
        {"1.5e3e-3", {1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<float> got = SplitNumbers(c.text);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FALSE(std::isnan(got[i])) << i;
            EXPECT_EQ(got[i], c.expected[i]) << i;
        }
    }
}

} // namespace
} // namespace rys
