#include "model/load_line.h"

#include <gtest/gtest.h>

namespace rys {
namespace {

// type, value (as listed: ÷ 1000 when stored), then per type: the position and
// height of a point load, or the height and lengths of the other loads.
TEST(DecodeLoadLine, TakesEachTypesNumbersInTheirPlaces) {
    const LoadRow point = DecodeLoadLine("  1  1500.00    2.500   0.000");
    EXPECT_EQ(point.type, 1);
    EXPECT_EQ(point.value, 1.5f);
    EXPECT_EQ(point.len, (std::array<float, 4>{2.5f, 0, 0, 0}));
    EXPECT_EQ(point.height, 0.0f);

    const LoadRow trapezoid = DecodeLoadLine("5 300 1.5 1 2 3 4");
    EXPECT_EQ(trapezoid.height, 1.5f);
    EXPECT_EQ(trapezoid.len, (std::array<float, 4>{1, 2, 3, 4}));

    const LoadRow uniform = DecodeLoadLine("4 200 2 0.5 3");
    EXPECT_EQ(uniform.height, 2.0f);
    EXPECT_EQ(uniform.len, (std::array<float, 4>{0.5f, 3, 0, 0}));

    const LoadRow blank = DecodeLoadLine("");
    EXPECT_EQ(blank.type, 0);
    EXPECT_EQ(blank.len, (std::array<float, 4>{}));
}

TEST(LoadEndOf, SumsTheShownLengthsOfEachType) {
    EXPECT_DOUBLE_EQ(LoadEndOf(DecodeLoadLine("1 1000 2.5")), 2.5);
    EXPECT_DOUBLE_EQ(LoadEndOf(DecodeLoadLine("6 100 1 0.5 2")), 2.5);
    EXPECT_DOUBLE_EQ(LoadEndOf(DecodeLoadLine("5 100 1 0.1 0.2 0.3 0.4")), 1.0);
    // 0.1 + 49.9 in Singles lands past 50; the shown values end exactly there.
    EXPECT_EQ(LoadEndOf(DecodeLoadLine("4 100 1 0.1 49.9")), 50.0);
    EXPECT_EQ(LoadEndOf(DecodeLoadLine("7 100 1 5 5")), 0.0);
}

}  // namespace
}  // namespace rys
