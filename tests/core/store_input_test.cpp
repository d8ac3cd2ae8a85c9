#include "model/store_input.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/numbers.h"
#include "model/load_line.h"

namespace rys {
namespace {

InputArea Filled() {
    InputArea a;
    a.Name = "  G1 大梁 ";
    a.Span = "3.64";
    a.Depth = "240";
    a.Width = "120";
    a.Props = {"1000", "200", "50"};
    a.EffRatios = {"50", "100", "80", "75.5"};
    a.AdjFactors = {"0.90", "1.00"};
    a.DeflLimits = {"1.5", "2.5", "250.5", "201.5"};
    a.CalcPos = "1.2";
    a.Fsys = "1.250";
    a.Duration = "1.10 (長期)";
    a.Species = "ひのき";
    a.ClassOption = 1;
    a.NoCalc = true;
    a.OwnDeflLimits = true;
    return a;
}

class StoreInput : public ::testing::Test {
protected:
    void SetUp() override {
        job_ = std::make_unique<Job>();
        job_->CurrentMember = 3;
        BeamRecord& b = job_->Beam(3);
        b.Io = 11;
        b.Zo = 22;
        b.Ao = 33;
        b.Fbo = 95.5f;
        b.Eo = 99000;
    }
    BeamRecord& Member() { return job_->Beam(3); }
    std::unique_ptr<Job> job_;
};

TEST_F(StoreInput, FieldsGoIntoTheCurrentMember) {
    ASSERT_TRUE(StoreInputToMember(*job_, Filled()));
    const BeamRecord& b = Member();
    EXPECT_EQ(b.Name, "G1 大梁");
    EXPECT_EQ(b.Span, 3.64f);
    EXPECT_EQ(b.Depth, 240.0f);
    EXPECT_EQ(b.Width, 120.0f);
    EXPECT_EQ(b.EffA, 75.5f);
    EXPECT_EQ(b.Cf, 0.9f);
    EXPECT_EQ(b.NoCalc, 1);
    EXPECT_EQ(b.ShortTerm, 0);
    EXPECT_EQ(b.OwnDeflLimits, 1);
    EXPECT_EQ(b.DeflLimitShort, 2.5f);
    EXPECT_EQ(b.SpanRatioLong, 250);  // halves to even
    EXPECT_EQ(b.SpanRatioShort, 202);
    EXPECT_EQ(b.SpeciesClass, 2);
    EXPECT_EQ(b.SpeciesName, "ひのき");
    EXPECT_EQ(b.SectionShape, 0);
    EXPECT_EQ(b.ShapeFactor, 1.5f);
    // Shapes other than typed-in properties keep the stored properties.
    EXPECT_EQ(b.Io, 11);
    EXPECT_EQ(b.Ao, 33);
    // The material values are not fields of the input area.
    EXPECT_EQ(b.Fbo, 95.5f);
    EXPECT_EQ(b.Eo, 99000.0f);
    EXPECT_EQ(b.CalcPos, 1.82f);  // mid-span: the position option is "梁中央"
    EXPECT_EQ(job_->Factor(3).DurationFactor, 1.1f);
    EXPECT_EQ(job_->Factor(3).Fsys, 1.25f);
    EXPECT_EQ(job_->Beam(2), BeamRecord{});  // no other member touched
}

TEST_F(StoreInput, ShapeSupportAndPositionRules) {
    struct Case {
        int shape, support, posMode;
        float shapeFactor;
        double io;
        float calcPos;
    };
    const Case cases[] = {
        {0, 0, 1, 1.5f, 11, 1.2f},                // simple beam, given position
        {1, 0, 0, 4.0f / 3.0f, 11, 1.82f},       // round log, mid-span
        {2, 0, 1, 1.0f, 1000, 1.2f},             // typed-in properties are read
        {0, 1, 1, 1.5f, 11, 1.82f},              // a cantilever always uses half its length
    };
    for (const Case& c : cases) {
        SetUp();
        InputArea a = Filled();
        a.SectionShape = c.shape;
        a.Support = c.support;
        a.CalcPosMode = c.posMode;
        ASSERT_TRUE(StoreInputToMember(*job_, a));
        EXPECT_EQ(Member().ShapeFactor, c.shapeFactor) << c.shape;
        EXPECT_EQ(Member().Io, c.io) << c.shape;
        EXPECT_EQ(Member().CalcPos, c.calcPos) << c.shape << c.support << c.posMode;
        EXPECT_EQ(Member().Support, c.support);
        EXPECT_EQ(Member().CalcPosMode, c.posMode);
    }
}

// A member whose values have more decimals than the input area shows.
void FineValues(BeamRecord& b, BeamFactors& f) {
    b.Name = "G2 小梁";
    b.Span = 3.64159f;
    b.Depth = 240.25f;
    b.Width = 105.5f;
    b.EffEoLong = 50.55f;
    b.EffEoShort = 99.875f;
    b.EffZ = 80.125f;
    b.EffA = 77.7777f;
    b.Cf = 0.987654f;
    b.Cb = 1.013579f;
    b.OwnDeflLimits = 1;
    b.DeflLimitLong = 1.2345f;
    b.DeflLimitShort = 2.34567f;
    b.SpanRatioLong = 300;
    b.SpanRatioShort = 200;
    b.SpeciesClass = 2;
    b.SpeciesName = "ひのき";
    b.SectionShape = ShapeTypedIn;
    b.ShapeFactor = 1.0f;
    b.Io = 12345.678901;
    b.Zo = 987.6543219;
    b.Ao = 123.4567891;
    b.CalcPosMode = CalcPosGiven;
    b.CalcPos = 1.23456f;
    b.LoadCount = 3;
    b.LoadType = {LoadPoint, LoadUniform, LoadTrapezoid};
    b.LoadValue = {1.23456f, 0.987654f, 2.5f};
    b.LoadLen[0] = {0.12345f, 0, 0, 0};
    b.LoadLen[1] = {0.11111f, 3.33333f, 0, 0};
    b.LoadLen[2] = {0.5f, 1.11111f, 1.22222f, 0.25f};
    b.LoadHeight = {0, 1.23456f, 0.98765f};
    f = {1.4321f, 1.0375f, {}};
}

std::vector<std::string> LinesOf(const BeamRecord& b) {
    std::vector<std::string> lines;
    for (int k = 0; k < b.LoadCount; ++k) lines.push_back(LoadLineFromRecord(b, k, b.LoadType[k]));
    return lines;
}

// An area filled from the member and stored back unchanged leaves every
// value exactly as it was, though the patterns show many of them rounded;
// the same texts typed for a new member are read as they stand.
TEST_F(StoreInput, TextsAsShownKeepTheStoredValues) {
    FineValues(Member(), job_->Factor(3));
    const BeamRecord before = Member();
    const BeamFactors factorsBefore = job_->Factor(3);
    InputArea shown = MemberInputArea(before, factorsBefore);
    shown.LoadLines = LinesOf(before);
    EXPECT_EQ(shown.AdjFactors[0], "0.99");
    EXPECT_EQ(shown.Fsys, "1.038");

    ASSERT_TRUE(StoreInputArea(*job_, shown, AreaTexts::FromMember));
    EXPECT_EQ(Member(), before);
    EXPECT_EQ(job_->Factor(3), factorsBefore);

    ASSERT_TRUE(StoreInputArea(*job_, shown, AreaTexts::Typed));
    EXPECT_EQ(Member().Cf, 0.99f);
    EXPECT_EQ(Member().DeflLimitLong, 1.2f);
    EXPECT_EQ(Member().LoadValue[0], 1234.6f / 1000.0f);
    EXPECT_EQ(Member().LoadLen[0][0], 0.1235f);
    EXPECT_EQ(job_->Factor(3).DurationFactor, 1.43f);  // the first four characters
    EXPECT_EQ(job_->Factor(3).Fsys, 1.038f);
}

// A load row's case travels in its list line: a row whose case alone is
// changed keeps its stored numbers, and every row takes the case its line shows.
TEST_F(StoreInput, ALoadCaseChangedAloneKeepsTheRowAsStored) {
    FineValues(Member(), job_->Factor(3));
    const BeamRecord before = Member();
    InputArea area = MemberInputArea(before, job_->Factor(3));
    area.LoadLines = LinesOf(before);
    area.LoadLines[0] = WithLoadCase(area.LoadLines[0], LoadCaseSnow);
    ASSERT_TRUE(StoreInputArea(*job_, area, AreaTexts::FromMember));
    BeamRecord expected = before;
    expected.LoadCase[0] = LoadCaseSnow;
    EXPECT_EQ(Member(), expected);  // 1.23456 stays 1.23456, not the shown 1234.6
    EXPECT_EQ(LoadLineFromRecord(Member(), 0, Member().LoadType[0]), area.LoadLines[0]);

    area.LoadLines[0] = std::string(WithoutLoadCase(area.LoadLines[0]));
    ASSERT_TRUE(StoreInputArea(*job_, area, AreaTexts::FromMember));
    EXPECT_EQ(Member(), before);
}

// A real edit stores the field edited and nothing else; the moment position
// follows a span edited, and a load line edited or removed touches only its
// row.
TEST_F(StoreInput, AnEditChangesOnlyWhatWasEdited) {
    FineValues(Member(), job_->Factor(3));
    const BeamRecord before = Member();
    InputArea area = MemberInputArea(before, job_->Factor(3));
    area.LoadLines = LinesOf(before);
    area.AdjFactors[0] = "0.95";
    area.LoadLines.erase(area.LoadLines.begin());      // the point load removed
    area.LoadLines[1] = "5    100.0  1.0000 0.5000 1.0000 1.0000 1.5000";  // the trapezoid retyped
    ASSERT_TRUE(StoreInputArea(*job_, area, AreaTexts::FromMember));
    BeamRecord expected = before;
    expected.Cf = 0.95f;
    expected.LoadCount = 2;
    expected.LoadType[0] = LoadUniform;
    expected.LoadValue[0] = before.LoadValue[1];
    expected.LoadLen[0] = before.LoadLen[1];
    expected.LoadHeight[0] = before.LoadHeight[1];
    expected.LoadType[1] = LoadTrapezoid;
    expected.LoadValue[1] = 0.1f;
    expected.LoadLen[1] = {0.5f, 1, 1, 1.5f};
    expected.LoadHeight[1] = 1;
    EXPECT_EQ(Member(), expected);

    // A span edited: a mid-span position follows it, a given one stays.
    area = MemberInputArea(Member(), job_->Factor(3));
    area.Span = "4";
    area.CalcPosMode = CalcPosMidSpan;
    ASSERT_TRUE(StoreInputToMember(*job_, area, AreaTexts::FromMember));
    EXPECT_EQ(Member().CalcPos, 2.0f);
    EXPECT_EQ(Member().Cb, before.Cb);
}

TEST(DurationFactor, FirstFourCharactersOfTheTrimmedText) {
    EXPECT_EQ(DurationFactorFromText("1.43 (長期雪)"), 1.43f);
    EXPECT_EQ(DurationFactorFromText("  2.00 (短期)"), 2.0f);
    EXPECT_EQ(DurationFactorFromText("1.5"), 1.5f);
    EXPECT_EQ(DurationFactorFromText("12.345"), 12.3f);
    EXPECT_EQ(DurationFactorFromText("長期1.1"), 0.0f);  // characters, not bytes
    EXPECT_EQ(DurationFactorFromText(""), 0.0f);
}

TEST(DurationFactor, ListedFactorsShowTheirEntryOthersTheirNumber) {
    EXPECT_EQ(DurationFactorText(1.1f), "1.10 (長期)");
    EXPECT_EQ(DurationFactorText(1.43f), "1.43 (長期雪)");
    EXPECT_EQ(DurationFactorText(1.6f), "1.60 (短期雪)");
    EXPECT_EQ(DurationFactorText(2.0f), "2.00 (短期)");
    EXPECT_EQ(DurationFactorText(1.5f), "1.5");
    EXPECT_EQ(DurationFactorText(1.1000001f), "1.1");  // not exactly 1.1: no entry, 7 digits
    // Each text reads back as its factor.
    for (float f : {1.1f, 1.43f, 1.6f, 2.0f, 1.5f, 0.9f}) EXPECT_EQ(DurationFactorFromText(DurationFactorText(f)), f);
}

TEST_F(StoreInput, LoadRowsFromTheListLines) {
    Member().LoadType[4] = 4;
    Member().LoadValue[4] = 9;
    std::vector<std::string> lines = {
        "1   1500.0           2.5000",
        "4    123.5  2.7000 1.0000 12.50",
        "5    100.0 10.000 0.5000 1.0000 1.0000 1.5000",
        "6  1000000  1.0000 0.0000 3.0000",
        "8    100.0  1.0000 0.0000 3.0000",  // no such type
    };
    ASSERT_TRUE(StoreLoadListToMember(*job_, lines));
    const BeamRecord& b = Member();
    EXPECT_EQ(b.LoadCount, 5);
    EXPECT_EQ(b.LoadType[0], 1);
    EXPECT_EQ(b.LoadValue[0], 1.5f);
    EXPECT_EQ(b.LoadLen[0], (std::array<float, 4>{2.5f, 0, 0, 0}));
    EXPECT_EQ(b.LoadHeight[0], 0.0f);
    EXPECT_EQ(b.LoadValue[1], 0.1235f);
    EXPECT_EQ(b.LoadLen[1], (std::array<float, 4>{1.0f, 12.5f, 0, 0}));
    EXPECT_EQ(b.LoadHeight[1], 2.7f);
    EXPECT_EQ(b.LoadLen[2], (std::array<float, 4>{0.5f, 1, 1, 1.5f}));
    EXPECT_EQ(b.LoadHeight[2], 10.0f);
    EXPECT_EQ(b.LoadValue[3], 1000.0f);
    EXPECT_EQ(b.LoadType[4], 8);
    EXPECT_EQ(b.LoadValue[4], 9.0f);  // the rest of the row stays

    // Every line past the twentieth is ignored; an empty list empties the member.
    std::vector<std::string> many(25, "1 1000.0 1.0000");
    ASSERT_TRUE(StoreLoadListToMember(*job_, many));
    EXPECT_EQ(Member().LoadCount, MaxLoadRows);
    ASSERT_TRUE(StoreLoadListToMember(*job_, {}));
    EXPECT_EQ(Member().LoadCount, 0);
}

TEST_F(StoreInput, OutOfRangeCurrentMemberChangesNothing) {
    InputArea a = Filled();
    a.LoadLines = {"1 1000.0 1.0000"};
    for (int member : {0, -1, MaxMembers + 1}) {
        job_->CurrentMember = member;
        EXPECT_FALSE(StoreInputArea(*job_, a));
    }
    for (int n = 1; n <= MaxMembers; ++n) EXPECT_TRUE(job_->Beam(n).Name.empty());

    job_->CurrentMember = MaxMembers;
    EXPECT_TRUE(StoreInputArea(*job_, a));
    EXPECT_EQ(job_->Beam(MaxMembers).Name, "G1 大梁");
    EXPECT_EQ(job_->Beam(MaxMembers).LoadCount, 1);
}

} // namespace
} // namespace rys
