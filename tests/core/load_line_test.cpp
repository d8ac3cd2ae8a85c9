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

// The lines of the two builders, column by column: the type, then the value
// in 9 columns, 高さ in 8, 長さ1..長さ4 in 7 each.
struct BuiltLine {
    const char* what;
    int type;
    std::array<std::string, 6> fields;  // typed into the panel
    const char* fromInput;
    const char* fromRecord;             // the same row once stored and shown again
};

class LoadLineBuilders : public ::testing::TestWithParam<BuiltLine> {};

TEST_P(LoadLineBuilders, ListTheRowInItsColumns) {
    const BuiltLine& c = GetParam();
    const std::string typed = LoadLineFromInput(c.type, c.fields);
    EXPECT_EQ(typed, c.fromInput) << c.what;
    // The row as the list stores it, listed again from the member.
    BeamRecord beam;
    const LoadRow row = DecodeLoadLine(typed);
    beam.LoadType[3] = static_cast<int16_t>(row.type);
    beam.LoadValue[3] = row.value;
    beam.LoadHeight[3] = row.height;
    beam.LoadLen[3] = row.len;
    const std::string listed = LoadLineFromRecord(beam, 3, c.type);
    EXPECT_EQ(listed, c.fromRecord) << c.what;
    // Once listed from the member the line is stable.
    EXPECT_EQ(DecodeLoadLine(listed).len, row.len) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Examples, LoadLineBuilders, ::testing::Values(
    BuiltLine{"1500 at 2.5 m", 1, {"1500", "2.5"}, "1   1500.0         2.5000", "1   1500.0         2.5000"},
    BuiltLine{"a million has no decimals", 1, {"1000000", "0"}, "1  1000000         0.0000",
              "1  1000000         0.0000"},
    BuiltLine{"123.45 is listed as 123.5", 4, {"123.45", "0", "3", "1"}, "4    123.5  1.0000 0.0000 3.0000",
              "4    123.5  1.0000 0.0000 3.0000"},
    BuiltLine{"12.5 m: two decimals typed, three listed again", 4, {"200", "12.5", "12.5", "12.5"},
              "4    200.0   12.50  12.50  12.50", "4    200.0  12.500 12.500 12.500"},
    BuiltLine{"trapezoid fills every column, 長さ4 keeps three decimals", 5,
              {"-300", "0.5", "10", "11", "12", "1.25"}, "5   -300.0  1.2500 0.5000  10.00  11.00 12.000",
              "5   -300.0  1.2500 0.5000 10.000 11.000 12.000"},
    BuiltLine{"above 99.994 one decimal, from 100000 none", 6, {"5", "99.995", "150", "100000"},
              "6      5.0  100000  100.0  150.0", "6      5.0  100000  100.0  150.0"},
    BuiltLine{"empty fields read as 0", 2, {"", "", "", ""}, "2      0.0  0.0000 0.0000 0.0000",
              "2      0.0  0.0000 0.0000 0.0000"}));

TEST(LoadLineFromRecord, StoresTheValueDividedBy1000AndShowsIt) {
    const LoadRow row = DecodeLoadLine(LoadLineFromInput(4, {"123.45", "0", "3", "1"}));
    EXPECT_FLOAT_EQ(row.value, 0.1235f);
    // A row outside the member's 20 gives no line.
    EXPECT_EQ(LoadLineFromRecord(BeamRecord{}, MaxLoadRows, 1), "");
}

}  // namespace
}  // namespace rys
