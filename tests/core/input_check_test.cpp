/*
 * Feeds text fields of an InputArea to the input checks and compares the codes they return, then
 * compares the message texts belonging to those codes. CheckMemberInput reports one code for the
 * member fields and the selected load panel, CheckLoadLengths a found flag with the row number
 * counted from 1, and CheckDimensionRange one code for the sizes alone. Member codes and range
 * codes are separate series that overlap: 1 is a missing load value in the first and too long a
 * span in the second. Each code therefore has to go to the message function of its own series.
 */
#include "model/input_check.h"

#include <gtest/gtest.h>

#include <functional>

namespace rys {
namespace {

// An input area that passes every check: a 4 m rectangle 120 × 240 with a
// uniform load of 1.5 m from 1 m, and the default factors and limits.
InputArea Valid() {
    // SectionShape is left at its default, which the tests below rely on being the rectangle. The
    // blank Props do no harm for that shape. The load ends at 1 + 1.5 = 2.5 m, inside the span.
    InputArea a;
    a.Span = "4";
    a.Depth = "240";
    a.Width = "120";
    a.Props = {"", "", ""};
    a.EffRatios = {"50", "100", "80", "80"};
    a.AdjFactors = {"1.00", "1.00"};
    a.DeflLimits = {"2.0", "3.0", "300", "200"};
    a.Fsys = "1.000";
    a.Duration = "1.10 (長期)";
    a.CurrentLoadType = 4;
    a.LoadField(4, 0) = "1500";
    a.LoadField(4, 1) = "1";
    a.LoadField(4, 2) = "1.5";
    a.LoadField(4, 3) = "2.7";
    return a;
}

struct Case {
    const char* what;
    std::function<void(InputArea&)> edit;
    int code;
};

TEST(CheckMemberInput, ReturnsTheFirstFailingCheckInOrder) {
    // Rows with two faults fix the order: span, section, effective ratios, factors, Fsys,
    // deflection limits, load row. A blank depth with a zero ratio gives 91, not 96. Blank depth
    // and width together have their own code, 93. The span 1e-50 is a positive number as text but
    // becomes 0 as a float, hence 99. The first two deflection limits may be zero or blank but not
    // negative; the last two must be above zero.
    const Case cases[] = {
        {"valid", [](InputArea&) {}, 0},
        {"span 0 before a bad section", [](InputArea& a) { a.Span = "0"; a.Depth = ""; a.Width = ""; }, 99},
        {"span not a number", [](InputArea& a) { a.Span = "abc"; }, 99},
        {"span too small for a Single", [](InputArea& a) { a.Span = "1e-50"; }, 99},
        {"rectangle depth blank", [](InputArea& a) { a.Depth = ""; }, 91},
        {"rectangle width blank", [](InputArea& a) { a.Width = ""; }, 92},
        {"rectangle both blank", [](InputArea& a) { a.Depth = ""; a.Width = " "; }, 93},
        {"rectangle negative width", [](InputArea& a) { a.Width = "-120"; }, 92},
        {"round log needs only the diameter", [](InputArea& a) { a.SectionShape = 1; a.Width = ""; }, 0},
        {"round log without diameter", [](InputArea& a) { a.SectionShape = 1; a.Depth = "0"; }, 94},
        {"typed-in properties ignore the sizes",
         [](InputArea& a) { a.SectionShape = 2; a.Depth = a.Width = ""; a.Props = {"13824", "1152", "288"}; }, 0},
        {"typed-in property zero", [](InputArea& a) { a.SectionShape = 2; a.Props = {"13824", "0", "288"}; }, 95},
        {"section before ratios", [](InputArea& a) { a.Depth = ""; a.EffRatios[0] = "0"; }, 91},
        {"effective ratio zero", [](InputArea& a) { a.EffRatios[3] = "0"; }, 96},
        {"ratios before factors", [](InputArea& a) { a.EffRatios[1] = ""; a.AdjFactors[0] = ""; }, 96},
        {"Cb zero", [](InputArea& a) { a.AdjFactors[1] = "0"; }, 97},
        {"factors before Fsys", [](InputArea& a) { a.AdjFactors[0] = "-1"; a.Fsys = "0"; }, 97},
        {"Fsys blank", [](InputArea& a) { a.Fsys = ""; }, 102},
        {"Fsys before limits", [](InputArea& a) { a.Fsys = "0"; a.DeflLimits[2] = "0"; }, 102},
        {"deflection limit zero is fine", [](InputArea& a) { a.DeflLimits[0] = "0"; a.DeflLimits[1] = ""; }, 0},
        {"deflection limit negative", [](InputArea& a) { a.DeflLimits[1] = "-0.5"; }, 98},
        {"span ratio zero", [](InputArea& a) { a.DeflLimits[3] = "0"; }, 98},
        {"limits checked without own limits", [](InputArea& a) { a.OwnDeflLimits = false; a.DeflLimits[2] = ""; }, 98},
        {"member fields before the load row", [](InputArea& a) { a.DeflLimits[2] = ""; a.LoadField(4, 0) = ""; }, 98},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one edit cannot leak into the next.
        InputArea a = Valid();
        c.edit(a);
        EXPECT_EQ(CheckMemberInput(a), c.code) << c.what;
    }
}

TEST(CheckMemberInput, LoadRowCodesByType) {
    auto point = [](InputArea& a, const char* p, const char* x) {
        a.CurrentLoadType = 1;
        a.LoadField(1, 0) = p;
        a.LoadField(1, 1) = x;
    };
    // The panel keeps its height in the last field, unlike the texts in LoadLines, where it
    // follows the value.
    auto uniform = [](InputArea& a, const char* w, const char* start, const char* len, const char* h) {
        a.CurrentLoadType = 4;
        a.LoadField(4, 0) = w;
        a.LoadField(4, 1) = start;
        a.LoadField(4, 2) = len;
        a.LoadField(4, 3) = h;
    };
    auto trapezoid = [](InputArea& a, const char* w, const char* start, const char* rise, const char* flat,
                        const char* fall, const char* h) {
        a.CurrentLoadType = 5;
        a.LoadField(5, 0) = w;
        a.LoadField(5, 1) = start;
        a.LoadField(5, 2) = rise;
        a.LoadField(5, 3) = flat;
        a.LoadField(5, 4) = fall;
        a.LoadField(5, 5) = h;
    };
    // A missing value is 1, a missing length 2, both together 3. A load ending beyond the span
    // gives 4 in place of these: start 4.5 with no value and no length is 4, not 3. A missing
    // height gives 5 only when nothing else is wrong. The end may pass the span by a tiny amount:
    // 2.5 + 1.5000001 is accepted, 2.5 + 1.50001 is not. For the trapezoid the sum of the three
    // lengths counts, so a zero middle part is fine.
    const Case cases[] = {
        {"point load at position 0", [&](InputArea& a) { point(a, "1500", "0"); }, 0},
        {"point load without value", [&](InputArea& a) { point(a, "", "2"); }, 1},
        {"negative point load", [&](InputArea& a) { point(a, "-1500", "2"); }, 0},
        // The position of a point load is not held against the span here.
        {"point load beyond the span", [&](InputArea& a) { point(a, "1500", "9"); }, 0},
        {"uniform without value", [&](InputArea& a) { uniform(a, "0", "1", "1.5", "2.7"); }, 1},
        {"uniform without length", [&](InputArea& a) { uniform(a, "1500", "1", "", "2.7"); }, 2},
        {"uniform without value and length", [&](InputArea& a) { uniform(a, "0", "1", "0", "2.7"); }, 3},
        {"uniform without value and length, too long", [&](InputArea& a) { uniform(a, "0", "4.5", "0", "2.7"); }, 4},
        {"no height code once the value is missing", [&](InputArea& a) { uniform(a, "0", "1", "1", "0"); }, 1},
        {"uniform without height", [&](InputArea& a) { uniform(a, "1500", "1", "1.5", ""); }, 5},
        {"length beyond the span replaces the height code", [&](InputArea& a) { uniform(a, "1500", "3", "1.5", ""); }, 4},
        {"ends exactly at the span", [&](InputArea& a) { uniform(a, "1500", "2.5", "1.5", "1"); }, 0},
        {"ends 1e-7 m beyond", [&](InputArea& a) { uniform(a, "1500", "2.5", "1.5000001", "1"); }, 0},
        {"ends 1e-5 m beyond", [&](InputArea& a) { uniform(a, "1500", "2.5", "1.50001", "1"); }, 4},
        {"trapezoid without constant part and height",
         [&](InputArea& a) { trapezoid(a, "1500", "0", "1", "0", "1", "0"); }, 5},
        {"trapezoid without lengths", [&](InputArea& a) { trapezoid(a, "1500", "1", "", "", "", "1"); }, 2},
        {"trapezoid too long", [&](InputArea& a) { trapezoid(a, "1500", "1", "1", "1", "1.1", "1"); }, 4},
        {"trapezoid ending at the span", [&](InputArea& a) { trapezoid(a, "1500", "1", "1", "1", "1", "1"); }, 0},
        {"no load type selected", [&](InputArea& a) { uniform(a, "", "", "", ""); a.CurrentLoadType = 0; }, 0},
        {"the panel of the selected type is checked",
         [&](InputArea& a) { uniform(a, "", "", "", ""); a.CurrentLoadType = 6; a.LoadField(6, 0) = "10";
                             // This triangle ends at 0 + 4 = 4, exactly the span. The blanked
                             // uniform panel would give a code if it were read.
                             a.LoadField(6, 1) = "0"; a.LoadField(6, 2) = "4"; a.LoadField(6, 3) = "1"; }, 0},
    };
    for (const Case& c : cases) {
        InputArea a = Valid();
        c.edit(a);
        EXPECT_EQ(CheckMemberInput(a), c.code) << c.what;
    }

    // At the longest span the sum of decimal texts still lands on the span.
    InputArea a = Valid();
    // 50 m is also the longest span that CheckDimensionRange accepts.
    a.Span = "50";
    uniform(a, "1500", "0.1", "49.9", "1");
    EXPECT_EQ(CheckMemberInput(a), 0);
}

TEST(CheckLoadLengths, FirstRowEndingBeyondTheSpanField) {
    InputArea a = Valid();
    // A type 1 row holds type, value and position. The others hold type, value, height, start and
    // then the lengths, so the third row ends at 0.5 + 1 + 1 + 1.5 = 4.
    a.LoadLines = {
        "1   1500.0           2.5000",
        "4   1500.0  2.7000 1.0000 3.0000",
        "5    100.0  1.0000 0.5000 1.0000 1.0000 1.5000",
        "6    100.0  1.0000 1.0000 2.9990",
    };
    EXPECT_EQ(CheckLoadLengths(a), std::make_pair(0, 0));  // the rows end at 2.5, 4, 4 and 3.999
    // Rows 2 and 3 both end 1e-5 beyond this span, and the first of them is reported. The next
    // span is only 5e-7 short, which is still tolerated.
    a.Span = "3.99999";
    EXPECT_EQ(CheckLoadLengths(a), std::make_pair(1, 2));
    a.Span = "3.9999995";
    EXPECT_EQ(CheckLoadLengths(a), std::make_pair(0, 0));
    // Rows 2 and 3 now end at 3 and 3.5, which leaves row 4 with its 3.999 as the first one beyond
    // 3.99.
    a.LoadLines[1] = "4   1500.0  2.7000 1.0000 2.0000";
    a.LoadLines[2] = "5    100.0  1.0000 0.5000 1.0000 1.0000 1.0000";
    a.Span = "3.99";
    EXPECT_EQ(CheckLoadLengths(a), std::make_pair(1, 4));
    // The point load at 2.5 is held against the span here, although CheckMemberInput lets such a
    // position pass.
    a.Span = "2";
    EXPECT_EQ(CheckLoadLengths(a), std::make_pair(1, 1));
    a.Span = "4";
    a.LoadLines[3] = "7    100.0  1.0000 9.0000 9.0000";  // no such type: nothing to hold against the span
    EXPECT_EQ(CheckLoadLengths(a), std::make_pair(0, 0));
    a.LoadLines = {"2    100.0  1.0000 0.1000 49.90"};
    a.Span = "50";
    EXPECT_EQ(CheckLoadLengths(a), std::make_pair(0, 0));
    a.Span = "49.99999";
    EXPECT_EQ(CheckLoadLengths(a), std::make_pair(1, 1));
    a.LoadLines.clear();
    EXPECT_EQ(CheckLoadLengths(a), std::make_pair(0, 0));
}

TEST(CheckDimensionRange, BoundariesAndOrder) {
    struct Range {
        const char* span;
        const char* depth;
        const char* width;
        int shape;
        int code;
    };
    // Codes 1 to 4 mean above the maximum for span, depth, width and diameter; adding 10 gives the
    // code for an invalid number in the same field. The maxima themselves pass. Span comes before
    // depth and depth before width, so 1000.5 with width -1 gives 2, not 13. The text 1e999 counts
    // as too large, not as invalid. Zero is refused for the span, while the row with a blank span
    // lets a zero depth and width through.
    const Range cases[] = {
        {"50", "1000", "1000", 0, 0},
        {"50.01", "1000", "1000", 0, 1},
        {"", "", "", 0, 0},       // blank fields pass
        {" ", "0", "0", 0, 0},
        {"0", "", "", 0, 11},     // zero typed in
        {"abc", "", "", 0, 11},   // no number, not blank
        {"-1", "2000", "", 0, 11},
        {"60", "-1", "", 0, 1},   // the span comes first
        {"4", "-1", "2000", 0, 12},
        {"4", "1000.5", "-1", 0, 2},
        {"4", "240", "-5", 0, 13},
        {"4", "240", "1001", 0, 3},
        {"4", "1001", "", 1, 4},  // round log: the depth box is the diameter
        {"4", "-1", "", 1, 14},
        {"4", "240", "5000", 1, 0},  // the width box does not count for a round log
        {"4", "5000", "5000", 2, 0}, // typed-in properties: only the span
        {"51", "", "", 2, 1},
        {"1e999", "", "", 0, 1},
    };
    for (const Range& c : cases) {
        // Starts from a default InputArea, not from Valid, since only these four fields matter to
        // the check.
        InputArea a;
        a.Span = c.span;
        a.Depth = c.depth;
        a.Width = c.width;
        a.SectionShape = c.shape;
        EXPECT_EQ(CheckDimensionRange(a), c.code) << c.span << " " << c.depth << " " << c.width << " " << c.shape;
    }
}

TEST(InputMessages, TextsOfTheCodes) {
    // The written text of every code; lines are separated by a lone CR.
    struct CodeText {
        int code;
        const char* text;
    };
    // Codes 100 and 101 have texts although no check case above expects them. A code without a
    // text must give an empty string, including 11, which has one only among the range messages.
    const CodeText inputErrors[] = {
        {1, "荷重データを入力してください。"},
        {2, "長さデータを入力してください。"},
        {3, "荷重、及び長さデータを入力(訂正)してください。"},
        {4, "スパン長と荷重長さデータに矛盾があります。\r\r  ( スパン長 < 荷重長さの合計 )\r\r"
            "荷重長さデータを修正してください。"},
        {5, "荷重高さデータを入力してください。"},
        {91, "梁せいが入力されていないか、数値に誤りがあります。"},
        {92, "梁幅が入力されていないか、数値に誤りがあります。"},
        {93, "梁せい、梁幅が入力されていないか、数値に誤りがあります。"},
        {94, "梁径が入力されていないか、数値に誤りがあります。"},
        {95, "断面性能の数値に誤りがあります。"},
        {96, "有効率の数値に誤りがあります。"},
        {97, "調整係数の数値に誤りがあります。"},
        {98, "たわみ許容値の数値に誤りがあります。"},
        {99, "スパン長が入力されていないか、数値に誤りがあります。"},
        {100, "入力した数値に誤りがあります。"},
        {101, "入力した数値に誤りがあります。\r\rデフォルト値に戻します。"},
        {102, "割増し係数 Fsys に誤りがあります。"},
        {0, ""}, {6, ""}, {11, ""}, {90, ""}, {103, ""},  // no such code
    };
    for (const auto& c : inputErrors) EXPECT_EQ(InputErrorMessage(c.code), c.text) << c.code;

    const CodeText rangeErrors[] = {
        {1, "スパン長が最大値を超えています。 (Max: 50m)"},
        {11, "スパン長の数値に誤りがあります。"},
        {2, "梁せいが最大値を超えています。 (Max:1000mm)"},
        {3, "梁幅が最大値を超えています。 (Max:1000mm)"},
        {4, "梁径が最大値を超えています。 (Max:1000mm)"},
        {12, "梁せいの数値に誤りがあります。"},
        {13, "梁幅の数値に誤りがあります。"},
        {14, "梁径の数値に誤りがあります。"},
        {0, ""},
    };
    for (const auto& c : rangeErrors) EXPECT_EQ(RangeMessage(c.code), c.text) << c.code;
    // The span codes are 1 and 11, the maximum and the invalid number; 13 belongs to the width.
    EXPECT_TRUE(IsSpanRangeCode(1));
    EXPECT_TRUE(IsSpanRangeCode(11));
    EXPECT_FALSE(IsSpanRangeCode(13));
}

} // namespace
} // namespace rys
