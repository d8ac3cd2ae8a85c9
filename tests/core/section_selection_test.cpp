// Section selection: the candidates of a member's shape, the smallest passing
// one, the governing check, and what happens when nothing passes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "materials/default_data_file.h"
#include "model/rys_cal.h"
#include "model/section_selection.h"
#include "tests/support/sample_members.h"

namespace rys {
namespace {

// Each test starts from the same one-member job and replaces what it needs through Member().
// Members count from 1 in job.Beam and job.Factor, while the vectors of results count from 0.
class SectionSelectionTest : public ::testing::Test {
protected:
    Job job;

    void SetUp() override {
        job.Defaults = BuiltInDefaults();  // 2.0 cm and L/300 for a simple beam, long-term
        job.InputUnit = UnitConventional;
        job.OutputUnit = UnitConventional;
        // SetUnitFactors is given only the job, so both units have to be in place before it runs.
        SetUnitFactors(job);
        job.Info.MemberCount = 1;
        job.Beam(1) = Member(105, 240, 3.64f, 1.2f);
        // The 1.1 raises the allowable bending stress: the ratio test below expects fb = 1.1 × 95
        // = 104.5.
        job.Factor(1) = {1.1f, 1.0f, {}};
    }

    // The sample rectangle under a uniform area load of w t/m² over the
    // whole span, 1 m wide: w t/m.
    static BeamRecord Member(float width, float depth, float span, float w) {
        BeamRecord b = SampleRectangle("G1", width, depth, span);
        AddWholeSpanLoad(b, w);
        return b;
    }

    // The member calculated with the given size, as the report would.
    std::array<int16_t, 5> JudgedAs(float width, float depth) {
        // CalculateMember writes its judgement into the job it is given, so it works on a copy and
        // the fixture's member stays as the trial set it. Entry 0 of Judgement belongs to member
        // 1.
        Job copy = job;
        copy.Beam(1).Width = width;
        copy.Beam(1).Depth = depth;
        CalculateMember(copy, 1);
        return copy.Judgement[0];
    }
};

TEST_F(SectionSelectionTest, TheChosenSectionPassesAndEverySmallerOneFails) {
    // The fixed seed repeats the same trials on every run with one standard library. Another
    // library's distributions may yield other values, which the loose bounds on the tallies at the
    // end allow for.
    std::mt19937 random(20261219);
    std::uniform_real_distribution<float> span(0.9f, 6.5f), load(0.05f, 2.5f), at(0.0f, 1.0f);
    int selected = 0, nonePassed = 0;
    for (int trial = 0; trial < 300; ++trial) {
        BeamRecord& b = job.Beam(1);
        b = Member(105, 240, span(random), load(random));
        // The periods 4, 5 and 3 (support, load duration, kept width) share no factor, so every
        // combination turns up within 60 trials. Trial 39, for one, is a short-term cantilever of
        // kept width.
        b.Support = trial % 4 == 3 ? SupportCantilever : SupportSimple;
        b.ShortTerm = trial % 5 == 4;
        // The span is halved before the point load is placed: the load's position is a fraction of
        // b.Span, and taken from the full span it could land beyond the tip.
        if (b.Support == SupportCantilever) b.Span /= 2;
        b.LoadCount = 2;
        b.LoadType[1] = LoadPoint;
        b.LoadValue[1] = load(random);
        b.LoadLen[1] = {at(random) * b.Span, 0, 0, 0};
        const bool keepWidth = trial % 3 == 0;
        // Empty lists stand for the standard sizes: 14 depths, times 7 widths unless the member's
        // own width is kept, hence 14 or 98 candidates.
        const SectionSelection s = SelectSection(job, 1, {.keepWidth = keepWidth, .widths = {}, .depths = {}});
        ASSERT_EQ(s.candidates.size(), keepWidth ? 14u : 98u);
        if (s.status == SelectionStatus::NonePasses) {
            ++nonePassed;
            for (const CandidateResult& c : s.candidates) EXPECT_FALSE(c.Passes());
            continue;
        }
        ASSERT_EQ(s.status, SelectionStatus::Selected);
        ++selected;
        const CandidateResult& chosen = s.candidates[*s.chosen];
        EXPECT_TRUE(chosen.Passes());
        // Recalculating at the chosen size ties the selection to the ordinary calculation: all
        // five flags must agree, not just the overall pass.
        EXPECT_EQ(JudgedAs(chosen.Width, chosen.Depth), chosen.Judgement);
        // Whatever stands ahead of the chosen candidate fails and is no larger, so the first that
        // passes was taken. Equal areas are allowed because different sizes can share one: 105 ×
        // 240 and 120 × 210 are both 252 cm².
        for (size_t i = 0; i < *s.chosen; ++i) {
            EXPECT_FALSE(s.candidates[i].Passes()) << trial << ": " << s.candidates[i].Width << "x" << s.candidates[i].Depth;
            EXPECT_LE(s.candidates[i].Area, chosen.Area);
        }
        if (keepWidth) {
            for (const CandidateResult& c : s.candidates) EXPECT_EQ(c.Width, 105.0f);
        }
        EXPECT_EQ(job.Beam(1).Depth, 240.0f);  // the job itself is not changed
    }
    // Both outcomes must occur among the trials, or one of the branches above would have checked
    // nothing.
    EXPECT_GT(selected, 100);
    EXPECT_GT(nonePassed, 0);
}

TEST_F(SectionSelectionTest, RatiosAndTheGoverningCheckFollowTheJudgement) {
    // 105 × 240 over 3.0 m with 1.0 t/m and the full Young's modulus:
    // M = 1.125 t·m, Z = 1008 cm³, σ = 111.6 against fb = 1.1 × 95 = 104.5;
    // τ = 1.5 × 1500 / 252 = 8.93 against 9.9; L/δ = 344 against 300.
    job.Beam(1) = Member(105, 240, 3.0f, 1.0f);
    job.Beam(1).EffEoLong = 100;
    const SectionSelection s = SelectSection(job, 1);
    // current is the member at its own size. Its ratios are 111.6 / 104.5 = 1.068 for bending,
    // 8.93 / 9.9 = 0.90 for shear and 300 / 344 = 0.87 for the span ratio, so bending, the
    // largest, governs.
    EXPECT_FALSE(s.current.Passes());
    EXPECT_EQ(s.current.Governing, GoverningCheck::Bending);
    // 1.125 t·m is 1.125e5 kg·cm, which over 1008 cm³ gives kg/cm²; the shear line likewise takes
    // the end reaction of 1.5 t as 1500 kg.
    EXPECT_NEAR(s.current.Ratios[0], 1.125e5 / 1008.0 / 104.5, 1e-4);
    EXPECT_NEAR(s.current.Ratios[1], 1.5 * 1500.0 / 252.0 / 9.9, 1e-4);
    EXPECT_LT(s.current.Ratios[3], 1.0);
    for (const CandidateResult& c : s.candidates) {
        // A flag of 1 means failed. Ratios within 1e-6 of the limit are left out, since rounding
        // may tip the flag either way there; a NaN ratio meets neither condition.
        for (int check = 0; check < 4; ++check) {
            if (c.Ratios[check] > 1.0 + 1e-6) {
                EXPECT_EQ(c.Judgement[check], 1) << c.Width << "x" << c.Depth;
            }
            if (c.Ratios[check] < 1.0 - 1e-6) {
                EXPECT_EQ(c.Judgement[check], 0) << c.Width << "x" << c.Depth;
            }
        }
    }
}

TEST_F(SectionSelectionTest, ASpanRatioLimitCanGovern) {
    BeamRecord& b = job.Beam(1);
    b = Member(120, 240, 3.0f, 0.3f);
    // The member's own limits take the place of the job's 2.0 cm and L/300. At 3.0 m, L/1000
    // allows 0.3 cm, far under the 10 cm below.
    b.OwnDeflLimits = 1;
    b.DeflLimitLong = 10.0f;  // δ never governs
    b.SpanRatioLong = 1000;   // L/δ ≥ 1000: strict
    const SectionSelection s = SelectSection(job, 1);
    ASSERT_EQ(s.status, SelectionStatus::Selected);
    const CandidateResult& chosen = s.candidates[*s.chosen];
    EXPECT_EQ(chosen.Governing, GoverningCheck::SpanRatio);
    EXPECT_STREQ(CheckName(chosen.Governing), "変形角");
    // The candidate just before it fails on the span ratio alone.
    ASSERT_GT(*s.chosen, 0u);
    const CandidateResult& before = s.candidates[*s.chosen - 1];
    EXPECT_EQ(before.Judgement[JudgeSpanRatio], 1);
}

TEST_F(SectionSelectionTest, NothingPassesUnderALoadNoStandardSectionCarries) {
    // M = 6 × 8² / 8 = 48 t·m, which at 104.5 kg/cm² asks for Z of about 45 900 cm³: a depth of
    // some 1.5 m at 120 mm width. The failed candidates are still listed, but chosen stays empty.
    job.Beam(1) = Member(105, 240, 8.0f, 6.0f);
    const SectionSelection s = SelectSection(job, 1);
    EXPECT_EQ(s.status, SelectionStatus::NonePasses);
    EXPECT_FALSE(s.chosen.has_value());
    EXPECT_EQ(s.candidates.size(), 98u);
}

TEST_F(SectionSelectionTest, ARoundLogVariesItsDiameterOnly) {
    // 0.6 t/m over 3.64 m: bending asks for d ≥ 213 mm, L/δ ≥ 300 for
    // I ≥ 22 611 cm⁴, so d ≥ 261 mm.
    job.Beam(1) = Member(105, 240, 3.64f, 0.6f);
    job.Beam(1).SectionShape = ShapeRoundLog;
    // The depths given replace the standard list and serve as diameters. The required 261 mm falls
    // between the last two, so 270 has to be the answer.
    const SectionSelection s = SelectSection(job, 1, {.keepWidth = false, .widths = {}, .depths = {150, 180, 210, 240, 270}});
    ASSERT_EQ(s.candidates.size(), 5u);
    for (const CandidateResult& c : s.candidates) EXPECT_EQ(c.Width, 105.0f);
    ASSERT_EQ(s.status, SelectionStatus::Selected);
    EXPECT_EQ(s.candidates[*s.chosen].Depth, 270.0f);
    EXPECT_EQ(s.candidates[*s.chosen - 1].Judgement[JudgeSpanRatio], 1);
    EXPECT_EQ(s.candidates[*s.chosen - 1].Judgement[JudgeBending], 0);
}

TEST_F(SectionSelectionTest, TypedInPropertiesHaveNoSizesToChoose) {
    BeamRecord& b = job.Beam(1);
    b.SectionShape = ShapeTypedIn;
    b.Io = 20000;
    b.Zo = 1500;
    b.Ao = 300;
    const SectionSelection s = SelectSection(job, 1);
    EXPECT_EQ(s.status, SelectionStatus::NotApplicable);
    EXPECT_TRUE(s.candidates.empty());
    // The member itself is still calculated, from the typed-in Ao: its 105 × 240 would have given
    // 252.
    EXPECT_DOUBLE_EQ(s.current.Area, 300.0);
}

TEST_F(SectionSelectionTest, SeveralMembersAtOnceEqualOneByOne) {
    job.Info.MemberCount = 3;
    job.Beam(2) = Member(120, 300, 5.0f, 0.8f);
    job.Beam(3) = Member(90, 150, 1.8f, 0.4f);
    job.Factor(2) = job.Factor(3) = job.Factor(1);
    const std::vector<SectionSelection> all = SelectSections(job, {1, 2, 3});
    ASSERT_EQ(all.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const SectionSelection one = SelectSection(job, n);
        ASSERT_EQ(all[n - 1].chosen, one.chosen);
        // The loads must leave each member a passing size, because *one.chosen is dereferenced
        // here.
        EXPECT_EQ(all[n - 1].candidates[*one.chosen].Depth, one.candidates[*one.chosen].Depth);
    }
}

void ExpectSameCandidates(const SectionSelection& a, const SectionSelection& b, const std::string& what) {
    EXPECT_EQ(a.status, b.status) << what;
    EXPECT_EQ(a.chosen, b.chosen) << what;
    // The sizes must match before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(a.candidates.size(), b.candidates.size()) << what;
    // NaN never equals itself, so two ratios that are both NaN need their own test to count as the
    // same.
    auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    for (size_t i = 0; i < a.candidates.size(); ++i) {
        const CandidateResult &x = a.candidates[i], &y = b.candidates[i];
        EXPECT_EQ(x.Width, y.Width) << what << i;
        EXPECT_EQ(x.Depth, y.Depth) << what << i;
        EXPECT_EQ(x.Area, y.Area) << what << i;
        EXPECT_EQ(x.Judgement, y.Judgement) << what << i;
        EXPECT_EQ(x.Governing, y.Governing) << what << i;
        for (size_t k = 0; k < x.Ratios.size(); ++k) EXPECT_TRUE(same(x.Ratios[k], y.Ratios[k])) << what << i;
    }
    EXPECT_EQ(a.current.Area, b.current.Area) << what;
    EXPECT_EQ(a.current.Judgement, b.current.Judgement) << what;
}

// Both lists of one pass equal the two selections made apart: for a standard
// width, a width no standard size has, a round log and typed-in properties.
TEST_F(SectionSelectionTest, BothWidthListsOfOnePassEqualTheSelectionsMadeApart) {
    job.Info.MemberCount = 4;
    job.Beam(2) = Member(100, 270, 5.0f, 0.8f);
    job.Beam(3) = Member(0, 180, 2.7f, 0.5f);
    job.Beam(3).SectionShape = ShapeRoundLog;
    job.Beam(4) = Member(105, 240, 3.0f, 1.0f);
    job.Beam(4).SectionShape = ShapeTypedIn;
    job.Beam(4).Io = 12000, job.Beam(4).Zo = 1000, job.Beam(4).Ao = 250;
    job.Factor(2) = job.Factor(3) = job.Factor(4) = job.Factor(1);
    const std::vector<WidthChoices> both = SelectWidthChoices(job, {1, 2, 3, 4});
    ASSERT_EQ(both.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        const std::string what = "member " + std::to_string(n) + " ";
        ExpectSameCandidates(both[n - 1].free, SelectSection(job, n), what + "free");
        ExpectSameCandidates(both[n - 1].keptWidth,
                             SelectSection(job, n, {.keepWidth = true, .widths = {}, .depths = {}}), what + "kept");
    }
    // Had the own width been added to the list, there would be 8 × 14 = 112 candidates.
    EXPECT_EQ(both[1].free.candidates.size(), 7u * 14u);  // the member's own 100 is no standard width
    EXPECT_EQ(both[1].keptWidth.candidates.size(), 14u);
    EXPECT_EQ(both[3].free.status, SelectionStatus::NotApplicable);
}

} // namespace
} // namespace rys
