// Load combinations: each combination's rows, duration factor and modulus,
// the checks it is judged for, and the governing combination of each check.
#include <gtest/gtest.h>

#include <random>

#include "materials/default_data_file.h"
#include "model/load_combinations.h"
#include "model/rys_cal.h"
#include "tests/support/sample_members.h"

namespace rys {
namespace {

// Checks CalculateCombinations on one 120 × 300 member over 4 m that carries a fixed, a live and a
// snow load along its whole span. Tests vary the snow area, the snow factor or the rows' cases,
// then compare the list of results, the governing index of each check and the overall judgement
// with values worked out by hand. The last test needs no hand values: it takes random members
// without snow and holds the first combination against CalculateMember, so both ways of
// calculating must agree.
class LoadCombinationsTest : public ::testing::Test {
protected:
    Job job;

    void SetUp() override {
        job.Defaults = BuiltInDefaults();  // 2.0 cm and L/300 long-term
        job.InputUnit = job.OutputUnit = UnitConventional;
        SetUnitFactors(job);
        job.Info.MemberCount = 1;
        // 2.0 is none of the factors expected below, so a mix-up would show: fb would be 190
        // instead of 1.10 · 95 = 104.5 for G+P.
        job.Factor(1) = {2.0f, 1.0f, {}};  // the member's own factor: not used by the combinations
        BeamRecord& b = job.Beam(1);
        b = SampleRectangle("R1", 120, 300, 4.0f);
        AddWholeSpanLoad(b, 0.30f, LoadCaseFixed);
        AddWholeSpanLoad(b, 0.18f, LoadCaseLive);
        AddWholeSpanLoad(b, 0.60f, LoadCaseSnow);
    }
};

void ExpectRelative(double actual, double expected, const char* what) {
    // The tolerance grows with the expected value and would be zero for an expected 0, which is
    // why zero ratios are compared with EXPECT_EQ.
    EXPECT_NEAR(actual, expected, 1e-6 * std::fabs(expected)) << what;
}

// 120 × 300 over 4 m: Z = 1800 cm³, A = 360 cm², I = 27 000 cm⁴. With
// w = G + P + s·S t/m: M = w·L²/8, Q = w·L/2, δ = 5·w·L⁴ / (384·Ee·I).
struct Expected {
    // The rows give 0.30 + 0.18 = 0.48 for G+P, 0.48 + 0.7 · 0.60 = 0.90 with long-term snow and
    // 0.48 + 0.60 = 1.08 with full snow.
    double w;        // t/m
    double factor;   // duration factor
    double ee;       // effective Young's modulus
    bool judgesDeflection;
};

TEST_F(LoadCombinationsTest, EachCombinationAgainstHandValues) {
    struct Case {
        int area;
        std::vector<std::pair<std::string, Expected>> combinations;
    };
    // The order matters, as results are matched by index. The heavy area puts its long-term snow
    // combination in the middle, so the short-term one moves from index 1 to 2.
    const std::vector<Case> cases = {
        {SnowAreaOrdinary, {{"長期 G+P", {0.48, 1.10, 50000, true}}, {"短期積雪 G+P+S", {1.08, 1.60, 100000, false}}}},
        {SnowAreaHeavy,
         {{"長期 G+P", {0.48, 1.10, 50000, true}},
          {"長期積雪 G+P+0.7S", {0.90, 1.43, 50000, true}},
          {"短期積雪 G+P+S", {1.08, 1.60, 100000, false}}}},
    };
    for (const Case& c : cases) {
        job.SnowArea = c.area;
        const CombinationCheck check = CalculateCombinations(job, 1);
        // Must stop here on a difference, since the loop indexes both lists by the same k.
        ASSERT_EQ(check.results.size(), c.combinations.size());
        for (size_t k = 0; k < c.combinations.size(); ++k) {
            const auto& [label, e] = c.combinations[k];
            const CombinationResult& r = check.results[k];
            EXPECT_EQ(CombinationLabel(r.combination), label);
            const double M = e.w * 16 / 8, Q = e.w * 4 / 2;
            // In kg and cm: 1 t/m is 10 kg/cm and 400⁴ is 2.56e10. For w = 0.90 and Ee = 50000
            // this gives 2.222 cm.
            const double delta = 5 * (e.w * 10) * 2.56e10 / (384 * e.ee * 27000);
            ExpectRelative(r.result.M, M, "M");
            ExpectRelative(r.result.QL, Q, "QL");
            ExpectRelative(r.result.fb, e.factor * 95, "fb");
            ExpectRelative(r.result.fs, e.factor * 9, "fs");
            ExpectRelative(r.result.Sigma, M * 1e5 / 1800, "σ");
            ExpectRelative(r.result.Tau, 1.5 * Q * 1e3 / 360, "τ");
            ExpectRelative(r.result.Ee, e.ee, "Ee");
            ExpectRelative(r.result.Delta, delta, "δ");
            ExpectRelative(r.ratios[JudgeBending], M * 1e5 / 1800 / (e.factor * 95), "σ/fb");
            if (e.judgesDeflection) {
                ExpectRelative(r.ratios[JudgeDeflection], delta / 2.0, "δ/δa");
                // 400/δ is the N of L/N, set against the required 300. A deflection of 2.222 cm is
                // L/180, so the ratio is 300/180 = 1.667 and over 1 means failing.
                ExpectRelative(r.ratios[JudgeSpanRatio], 300 / (400 / delta), "N/(L/δ)");
            } else {
                // A check that does not apply leaves a ratio of 0 and a passing judgement, so it
                // can neither govern nor fail the member.
                EXPECT_EQ(r.ratios[JudgeDeflection], 0);
                EXPECT_EQ(r.judgement[JudgeDeflection], 0);
            }
        }
    }
}

TEST_F(LoadCombinationsTest, TheGoverningCombinationOfEachCheck) {
    job.SnowArea = SnowAreaHeavy;
    const CombinationCheck check = CalculateCombinations(job, 1);
    // σ/fb: 0.510, 0.736, 0.789; δ: 1.185 and 2.222 cm (NG over 2.0) long-term.
    EXPECT_EQ(check.governing[JudgeBending], 2);
    // The shear ratios are 0.404, 0.583 and 0.625, so full snow governs despite its higher
    // duration factor.
    EXPECT_EQ(check.governing[JudgeShear], 2);
    // Index 1 although index 2 carries more load, because the short-term combination is not judged
    // for deflection.
    EXPECT_EQ(check.governing[JudgeDeflection], 1);
    EXPECT_EQ(check.governing[JudgeSpanRatio], 1);
    // One failing combination fails the member: the first result passes everything, yet the
    // deflection of the second reaches the overall judgement.
    EXPECT_EQ(check.judgement, (std::array<int16_t, 5>{0, 0, 1, 1, 1}));
    EXPECT_EQ(check.results[1].judgement[JudgeDeflection], 1);
    EXPECT_EQ(check.results[0].judgement[JudgeAny], 0);

    // In an ordinary area the snow is short-term only: the deflection passes.
    job.SnowArea = SnowAreaOrdinary;
    // G+P alone deflects 1.185 cm, under 2.0 cm and about L/337, so both deflection checks pass.
    EXPECT_EQ(CalculateCombinations(job, 1).judgement, (std::array<int16_t, 5>{0, 0, 0, 0, 0}));
}

TEST_F(LoadCombinationsTest, TheLongTermSnowFactorIsTheJobs) {
    job.SnowArea = SnowAreaHeavy;
    job.LongTermSnowFactor = 0.5f;
    const CombinationCheck check = CalculateCombinations(job, 1);
    EXPECT_EQ(CombinationLabel(check.results[1].combination), "長期積雪 G+P+0.5S");
    ExpectRelative(check.results[1].result.M, (0.48 + 0.30) * 2, "M");
}

TEST_F(LoadCombinationsTest, WhoIsCheckedByCombinations) {
    EXPECT_TRUE(HasSnowRows(job.Beam(1)));
    EXPECT_TRUE(ChecksCombinations(job.Beam(1)));
    EXPECT_TRUE(HasLoadCases(job));
    // Rows with fixed and live cases alone do not call for combinations; it takes a snow row or
    // the member's wish.
    job.Beam(1).LoadCase[2] = LoadCaseLive;
    EXPECT_FALSE(ChecksCombinations(job.Beam(1)));
    job.Beam(1).CheckCombinations = 1;
    EXPECT_TRUE(ChecksCombinations(job.Beam(1)));
    EXPECT_FALSE(HasSnowRows(job.Beam(1)));  // the user's wish is no snow row

    Job plain;
    plain.Info.MemberCount = 1;
    plain.Beam(1).LoadCount = 2;
    EXPECT_FALSE(HasLoadCases(plain));
    plain.Beam(1).LoadCase[5] = LoadCaseSnow;  // past LoadCount: not a row
    EXPECT_FALSE(HasSnowRows(plain.Beam(1)));
    EXPECT_FALSE(ChecksCombinations(plain.Beam(1)));
    EXPECT_FALSE(HasLoadCases(plain));
    // The area alone counts as load case data of the job, even with no member checked by
    // combinations.
    plain.SnowArea = SnowAreaHeavy;
    EXPECT_TRUE(HasLoadCases(plain));
}

TEST_F(LoadCombinationsTest, RowsWithoutSnowGiveTheLongTermResultOfTheMemberItself) {
    // The fixed seed repeats the same sequence of members, so the trial number printed on a
    // failure is enough to find the case again.
    std::mt19937 random(29);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int trial = 0; trial < 2000; ++trial) {
        BeamRecord& b = job.Beam(1);
        b.Span = 0.5f + 8 * unit(random);
        b.Support = trial % 3 == 2 ? SupportCantilever : SupportSimple;
        b.CalcPos = b.Span * unit(random);
        b.LoadCount = static_cast<int16_t>(1 + trial % MaxLoadRows);
        for (int i = 0; i < b.LoadCount; ++i) {
            b.LoadType[i] = static_cast<int16_t>(1 + (trial + i) % 6);
            // Values run from -0.5 to 1.5, so upward loads and mixed signs occur too.
            b.LoadValue[i] = 2 * unit(random) - 0.5f;
            const float start = b.Span * unit(random) * 0.5f;
            // The start lies in the first half of the span and the length is at most what remains,
            // so start plus length stays within the member.
            b.LoadLen[i] = {start, (b.Span - start) * unit(random), 0, 0};
            // A trapezoid uses all four lengths, so the two zeros set above would leave it without
            // its later parts.
            if (b.LoadType[i] == LoadTrapezoid) b.LoadLen[i] = {start, 0.1f, 0.1f, 0.1f};
            b.LoadHeight[i] = unit(random);
            b.LoadCase[i] = static_cast<int8_t>(trial % 3);  // none, fixed or live
        }
        b.CheckCombinations = 1;
        job.SnowArea = trial % 2;
        const CombinationCheck check = CalculateCombinations(job, 1);

        Job plain = job;
        // The factor 1.1 and ShortTerm 0 make the ordinary calculation match the G+P combination.
        // They are set on a copy, so job keeps its own values for the next trial.
        plain.Factor(1).DurationFactor = 1.1f;
        plain.Beam(1).ShortTerm = 0;
        CalculateMember(plain, 1);
        const CalcResultRecord& want = plain.CalcResult;
        const CalcResultRecord& got = check.results[0].result;
        // Compared exactly, without a tolerance: the combination must come to the same numbers as
        // the member's own calculation, not merely close ones.
        ASSERT_EQ(got.M, want.M) << trial;
        ASSERT_EQ(got.QL, want.QL) << trial;
        ASSERT_EQ(got.QR, want.QR) << trial;
        ASSERT_EQ(got.Delta, want.Delta) << trial;
        ASSERT_EQ(got.Sigma, want.Sigma) << trial;
        ASSERT_EQ(got.fb, want.fb) << trial;
        // Judgement counts from 0 while Beam and Factor count from 1, so entry 0 belongs to member
        // 1.
        ASSERT_EQ(check.results[0].judgement, plain.Judgement[0]) << trial;
        // Without snow rows every combination carries the same loads.
        for (const CombinationResult& r : check.results) ASSERT_EQ(r.result.M, want.M) << trial;
    }
}

} // namespace
} // namespace rys
