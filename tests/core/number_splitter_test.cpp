#include "base/number_splitter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace rys {
namespace {

struct SplitCase {
    const char* text;
    std::vector<float> expected;
};

class SplitNumbersTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitNumbersTest, GivesTheNumbersInOrder) {
    const SplitCase& c = GetParam();
    std::vector<float> got = SplitNumbers(c.text);
    ASSERT_EQ(got.size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], c.expected[i]) << c.text << " number " << i + 1;
}

constexpr float Inf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Cases, SplitNumbersTest, ::testing::Values(
    // Consequences of the algorithm.
    SplitCase{"| 1 | 12.5 | 3.000 |", {1, 12.5f, 3}},
    SplitCase{"-2.5", {-2.5f}},
    SplitCase{"1.5E3", {1500}},
    SplitCase{"1.5e-3", {0.0015f}},
    SplitCase{"3(1.5 2)", {1.5f, 2, 1.5f, 2, 1.5f, 2}},
    SplitCase{".5", {0.5f}},
    SplitCase{"1 -", {1}},
    SplitCase{"abc", {}},
    SplitCase{"", {}},
    // Each number from its own digits, also in a group and after an exponent.
    SplitCase{"2(10 5)", {10, 5, 10, 5}},
    SplitCase{"12.5E2 3", {1250, 3}},
    // A load list line: type label, value, height and lengths.
    SplitCase{"4:等分布荷重    2500.0   1.8200   0.0000   3.6400", {4, 2500, 1.82f, 0, 3.64f}},
    SplitCase{"1:集中荷重  12000000  10.000  0.0000", {1, 12000000, 10, 0}},
    // Edge cases of the scan.
    SplitCase{"0.1", {0.1f}},
    SplitCase{"007", {7}},
    SplitCase{"1.2.3", {12.3f}},            // the last point counts
    SplitCase{"5.", {5}},
    SplitCase{". 5", {5}},                  // a lone point is forgotten at the blank
    SplitCase{"- x 4", {-4}},               // the sign waits for the next number
    SplitCase{"E5", {5}},                   // no number before: E is a separator
    SplitCase{"2 E", {2}},                  // exponent with no number after it
    SplitCase{"2e1 e2", {2000}},            // a second exponent applies again
    SplitCase{"2(-1 5)", {-1, 5, -1, 5}},
    SplitCase{"2(1.5E2 3)", {150, 3, 150, 3}},
    SplitCase{"7 2(3) 4", {7, 3, 3, 4}},
    SplitCase{"0(9) 1", {1}},               // zero repeats remove the count only
    SplitCase{"3() 1", {1}},
    SplitCase{"(1.5 2)", {1.5f, 2}},        // a group after no number is taken once
    SplitCase{"()", {}},
    SplitCase{"1E999", {Inf}},
    SplitCase{"0E999", {0}},
    SplitCase{"1e-999", {0}}));

TEST(SplitNumbers, RepeatCountIsTheWholeNumberNearestToTheCountPlusOneTenth) {
    // The count is a Single: 1.4 is 1.39999998 (+0.1 → 1), 2.4 is 2.4000001 (+0.1 → 3).
    EXPECT_EQ(SplitNumbers("1.4(1)").size(), 1u);
    EXPECT_EQ(SplitNumbers("2.4(1)").size(), 3u);
    EXPECT_EQ(SplitNumbers("1.5(1)").size(), 2u);
    EXPECT_EQ(SplitNumbers("2.5(1)").size(), 3u);
}

TEST(SplitNumbers, WritesFromIndexOneAndKeepsTheRest) {
    std::array<float, 6> v{-9, -9, -9, -9, -9, -9};
    EXPECT_EQ(SplitNumbers("7 8", v), 2);
    EXPECT_EQ(v[0], -9);  // element 0 is never touched
    EXPECT_EQ(v[1], 7);
    EXPECT_EQ(v[2], 8);
    EXPECT_EQ(v[3], -9);  // entries past the count keep the caller's values
    EXPECT_EQ(SplitNumbers("no digits", v), 0);
    EXPECT_EQ(v[1], 7);
}

TEST(SplitNumbers, NeverWritesPastTheCallersArray) {
    std::array<float, 4> v{};
    EXPECT_EQ(SplitNumbers("1 2 3 4 5 6", v), 3);
    EXPECT_EQ(v[3], 3);
    EXPECT_EQ(SplitNumbers("1000000000(1 2)", v), 3);  // a huge repeat is cut off, quickly
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 2);
    EXPECT_EQ(v[3], 1);
    std::array<float, 0> none{};
    EXPECT_EQ(SplitNumbers("1 2", none), 0);
    // The count is exact for the first numbers even when later groups shrink the list.
    std::array<float, 3> two{};
    EXPECT_EQ(SplitNumbers("5(1) 2(7) 8", two), 2);
    EXPECT_EQ(two[1], 1);
    EXPECT_EQ(two[2], 1);
}

TEST(SplitNumbers, LongAndHostileTextsEndWithoutFault) {
    std::string digits(150, '9');
    std::vector<float> got = SplitNumbers(digits);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(std::isinf(got[0]));
    std::string noise;
    for (int i = 0; i < 5000; ++i) noise += "((-.E)9e(" + std::to_string(i % 97) + ")";
    EXPECT_LE(SplitNumbers(noise, 50).size(), 50u);
}

}  // namespace
}  // namespace rys
