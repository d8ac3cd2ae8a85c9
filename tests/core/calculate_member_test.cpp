// Calculation driver and section check: one member into CalcResult and its
// judgement flags.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "model/lib_cal.h"
#include "model/rys_cal.h"
#include "model/section_check.h"
#include "model/span_forms.h"
#include "model/vf_dll_call.h"
#include "tests/support/sample_members.h"

namespace rys {
namespace {

// The exact comparisons for the round log need this constant: π in full double precision differs
// from it by about 3 parts in 10⁸, far more than EXPECT_DOUBLE_EQ allows.
constexpr double kPi = 3.1415927410125732;  // π rounded to a Single

// Flattens a result so that two can be compared whole or by index. Tests below rely on the
// positions: 1 is Ee, 9 is M and the first load effect, 14 is Delta, 17 is SpanRatio. A new field
// in the middle would shift them.
std::array<double, 18> Fields(const CalcResultRecord& r) {
    return {r.E, r.Ee, r.I, r.Z, r.Ze, r.A, r.Ae, r.fb, r.fs, r.M, r.QL, r.QR,
            r.AlphaQL, r.AlphaQR, r.Delta, r.Sigma, r.Tau, r.SpanRatio};
}

// Gives each test a fresh job with two members without loads. A test changes a member, runs Calc
// and reads the result and Flags of the same member.
class CalculateMemberTest : public ::testing::Test {
protected:
    Job job;

    void SetUp() override {
        // Default deflection limits of a new default data file.
        DefaultData& d = job.Defaults;
        d.SimpleDeflLimitLong = 2.0f;
        d.SimpleDeflLimitShort = 3.0f;
        d.SimpleSpanRatioLong = 300;
        d.SimpleSpanRatioShort = 200;
        d.CantDeflLimitLong = 2.5f;
        d.CantDeflLimitShort = 3.5f;
        d.CantSpanRatioLong = 250;
        d.CantSpanRatioShort = 170;
        job.InputUnit = UnitConventional;
        job.OutputUnit = UnitConventional;
        // The factors are derived from the units just set, so a test that changes a unit has to
        // call this again before it calculates.
        SetUnitFactors(job);
        job.Info.MemberCount = 2;
        job.Beam(1) = Rectangle(105, 300, 3.64f);
        job.Beam(2) = Rectangle(120, 240, 2.0f);
        // With these factors the long-term limits of the sample become fb = 1.1 × 95 = 104.5 and
        // fs = 1.1 × 9 = 9.9, the figures the golden tests judge against.
        job.Factor(1) = {1.1f, 1.0f, {}};
        job.Factor(2) = {1.1f, 1.0f, {}};
    }

    // The sample rectangle with the default limits as its own, 80 % of its
    // section effective, of species class 1.
    static BeamRecord Rectangle(float width, float depth, float span) {
        BeamRecord b = SampleRectangle("G1", width, depth, span);
        b.DeflLimitLong = 2.0f;
        b.DeflLimitShort = 3.0f;
        b.SpanRatioLong = 300;
        b.SpanRatioShort = 200;
        b.EffZ = 80;
        b.EffA = 80;
        b.SpeciesClass = 1;
        return b;
    }

    // Appends one load row, its value in the job's input unit, and raises LoadCount. The count is
    // used as the index without a check, so a test may add at most MaxLoadRows rows.
    static void AddLoad(BeamRecord& b, int type, float value, std::array<float, 4> len, float H) {
        const int i = b.LoadCount++;
        b.LoadType[i] = int16_t(type);
        b.LoadValue[i] = value;
        b.LoadLen[i] = len;
        b.LoadHeight[i] = H;
    }

    // Returns a reference to the job's single result record, which the next call overwrites. A
    // test that compares two calculations must copy the first, as a record or through Fields.
    const CalcResultRecord& Calc(int n = 1) {
        CalculateMember(job, n);
        return job.CalcResult;
    }
    // The five flags are bending stress, shear stress, deflection, span ratio and the overall
    // verdict, 1 meaning NG.
    const std::array<int16_t, 5>& Flags(int n = 1) { return job.Judgement[n - 1]; }
};

// The added 1e-9 keeps the tolerance above zero when the expected value is 0.
void ExpectRel(double actual, double expected, double rel, const char* what) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected) + 1e-9) << what;
}

// The conversion constant applies to input and output separately, so all four pairings are tried.
// Each factor must equal the Single nearest 9.80665 exactly, not just come close.
TEST(SetUnitFactors, ConventionalOneSiConversionConstant) {
    struct Case { int in, out; float inF, outF; };
    for (const Case& c : {Case{0, 0, 1.0f, 1.0f}, Case{1, 0, 9.80665f, 1.0f},
                          Case{0, 1, 1.0f, 9.80665f}, Case{1, 1, 9.80665f, 9.80665f}}) {
        Job job;
        job.InputUnit = c.in;
        job.OutputUnit = c.out;
        SetUnitFactors(job);
        EXPECT_EQ(job.InputUnitFactor, c.inF) << c.in << c.out;
        EXPECT_EQ(job.OutputUnitFactor, c.outF) << c.in << c.out;
    }
}

TEST_F(CalculateMemberTest, SectionPropertiesByShape) {
    BeamRecord& b = job.Beam(1);
    b = Rectangle(120, 240, 3.0f);
    // In centimetres the section is 12 × 24: I = 12·24³/12 = 13824, Z = 12·24²/6 = 1152, A = 288.
    // The 80 % ratios then give Ze = 921.6 and Ae = 230.4.
    const CalcResultRecord rect = Calc();
    EXPECT_DOUBLE_EQ(rect.I, 13824);
    EXPECT_DOUBLE_EQ(rect.Z, 1152);
    EXPECT_DOUBLE_EQ(rect.A, 288);
    EXPECT_DOUBLE_EQ(rect.Ze, 921.6);
    EXPECT_DOUBLE_EQ(rect.Ae, 230.4);

    b.SectionShape = ShapeRoundLog;
    // The depth serves as the diameter, 20 cm: A = π·20²/4 = 100π, I = π·20⁴/64 = 2500π, Z =
    // π·20³/32 = 250π. The width is still 120 and must have no effect.
    b.Depth = 200;
    const CalcResultRecord log = Calc();
    EXPECT_NEAR(log.A, 314.159, 5e-4);
    EXPECT_DOUBLE_EQ(log.A, kPi * 100);
    EXPECT_DOUBLE_EQ(log.I, kPi * 2500);
    EXPECT_DOUBLE_EQ(log.Z, kPi * 250);
    EXPECT_DOUBLE_EQ(log.Ze, kPi * 250 * 80 / 100);

    // Typed-in properties must come through unchanged, hence the exact comparisons, while the
    // effective ratios still apply to Z and A.
    b.SectionShape = ShapeTypedIn;
    b.Io = 12345.678;
    b.Zo = 987.654;
    b.Ao = 210.5;
    b.EffZ = 75;
    b.EffA = 60;
    const CalcResultRecord typed = Calc();
    EXPECT_EQ(typed.I, 12345.678);
    EXPECT_EQ(typed.Z, 987.654);
    EXPECT_EQ(typed.A, 210.5);
    EXPECT_DOUBLE_EQ(typed.Ze, 987.654 * 75 / 100);
    EXPECT_DOUBLE_EQ(typed.Ae, 210.5 * 60 / 100);
}

TEST_F(CalculateMemberTest, AllowableStressesAndYoungsModulus) {
    BeamRecord& b = job.Beam(1);
    b.Cf = 0.96f;
    b.Cb = 0.9f;
    job.Factor(1) = {1.43f, 1.25f, {}};
    const CalcResultRecord& r = Calc();
    // Cf and Cb reduce bending only; fs leaves them out. They are stored as Singles, so the
    // expected value widens 0.96f and 0.9f rather than using the decimal constants. It comes to
    // about 146.72, and fs to about 16.09.
    EXPECT_EQ(r.fb, float(1.43 * 95.0 * double(0.96f) * double(0.9f) * 1.25));
    EXPECT_EQ(r.fs, float(1.43 * 9.0 * 1.25));
    EXPECT_EQ(r.E, 100000.0);
    // Half of E, because the member is long-term here; the short-term case is tested further down.
    EXPECT_EQ(r.Ee, 50000.0);
}

TEST_F(CalculateMemberTest, NoLoadsGiveZeroForcesAndRatioTenMillion) {
    for (int support : {0, 1}) {
        job.Beam(1).Support = int16_t(support);
        const CalcResultRecord& r = Calc();
        for (float v : {r.M, r.QL, r.QR, r.AlphaQL, r.AlphaQR, r.Delta, r.Sigma, r.Tau})
            EXPECT_EQ(v, 0.0f) << support;
        // Without deflection L/δ has no finite value, so the calculation gives a fixed large ratio
        // that clears the limits N used here and leaves the flags at 0.
        EXPECT_EQ(r.SpanRatio, 1.0e7f) << support;
        EXPECT_EQ(Flags(), (std::array<int16_t, 5>{0, 0, 0, 0, 0})) << support;
    }
}

TEST_F(CalculateMemberTest, CantileverTipLoad) {
    BeamRecord& b = job.Beam(2);
    b.Support = SupportCantilever;
    // Tip load of 1 t on a 2 m arm: M = 1 × 2 = 2 t·m, and the shear at the fixed end is 1 t, or
    // 1.5 with the shape factor of a rectangle.
    AddLoad(b, 1, 1.0f, {2.0f, 0, 0, 0}, 0);
    const CalcResultRecord& r = Calc(2);
    EXPECT_FLOAT_EQ(r.M, 2.0f);
    EXPECT_FLOAT_EQ(r.QL, 1.0f);
    EXPECT_EQ(r.QR, 0.0f);
    EXPECT_FLOAT_EQ(r.AlphaQL, 1.5f);
    // The 10⁶ turns m³ into cm³, so the modulus enters as 50, a thousandth of Ee. The result is
    // about 3.858 cm.
    EXPECT_FLOAT_EQ(r.Delta, float(8.0 / 3 * 1e6 / (50.0 * 13824)));  // PL³/3EI
    EXPECT_FLOAT_EQ(r.Sigma, float(2.0e5 / 921.6));
    EXPECT_FLOAT_EQ(r.Tau, float(1.5e3 / 230.4));
}

TEST_F(CalculateMemberTest, SiInputGivesTheSameResultAsConventional) {
    // 9806.65 N is stored as 9.80665 (kN), 1000 kg as 1 (t): the same tonne.
    // 2941.995 N/m² and 300 kg/m² agree to single precision.
    struct Load { int type; float conventional, si; std::array<float, 4> len; float H; };
    const std::vector<std::vector<Load>> jobs = {
        {{1, 1.0f, 9.80665f, {1.2f, 0, 0, 0}, 0}},
        {{1, 1.0f, 9.80665f, {1.2f, 0, 0, 0}, 0}, {4, 0.3f, 2.941995f, {0, 3.64f, 0, 0}, 1.82f}},
    };
    for (int support : {0, 1}) {
        for (size_t j = 0; j < jobs.size(); ++j) {
            BeamRecord conventional = Rectangle(105, 300, 3.64f);
            conventional.Support = int16_t(support);
            BeamRecord si = conventional;
            for (const Load& l : jobs[j]) {
                AddLoad(conventional, l.type, l.conventional, l.len, l.H);
                AddLoad(si, l.type, l.si, l.len, l.H);
            }
            job.Beam(1) = conventional;
            // The previous pass leaves the job in SI, so the unit and its factors are set back
            // before each conventional run.
            job.InputUnit = UnitConventional;
            SetUnitFactors(job);
            const auto expected = Fields(Calc());
            // Plain auto drops the reference and copies the flags; a reference would show the
            // second calculation's flags and the comparison below would prove nothing.
            const auto expectedFlags = Flags();

            job.Beam(1) = si;
            job.InputUnit = UnitSI;
            SetUnitFactors(job);
            const auto actual = Fields(Calc());
            // 9.80665 divided by itself is exactly 1, so the point load must agree to the last
            // bit. The area load 2.941995 only rounds to nearly 0.3, hence the relative tolerance
            // for the second job.
            if (j == 0) {
                EXPECT_EQ(actual, expected) << "point load, support " << support;
            } else {
                for (size_t k = 0; k < actual.size(); ++k)
                    ExpectRel(actual[k], expected[k], 1e-6, ("field " + std::to_string(k)).c_str());
            }
            EXPECT_EQ(Flags(), expectedFlags);
        }
    }
}

TEST_F(CalculateMemberTest, ShortTermSwitchesOnlyTheEffectiveModulus) {
    BeamRecord& b = job.Beam(1);
    AddLoad(b, 4, 0.3f, {0, 3.64f, 0, 0}, 1.82f);
    AddLoad(b, 1, 1.2f, {1.2f, 0, 0, 0}, 0);
    const auto longTerm = Fields(Calc());
    b.ShortTerm = 1;
    const auto shortTerm = Fields(Calc());
    EXPECT_EQ(longTerm[1], 50000.0);
    EXPECT_EQ(shortTerm[1], 100000.0);
    // The list leaves out Ee (1), Delta (14) and SpanRatio (17), the fields that depend on the
    // modulus. The remaining ones must not change by a single bit.
    for (size_t k : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16})
        EXPECT_EQ(shortTerm[k], longTerm[k]) << "field " << k;
    // Exact equality is fair here because doubling the modulus only changes a power of two, which
    // costs no rounding.
    EXPECT_EQ(shortTerm[14], longTerm[14] / 2);  // δ at twice the modulus
}

TEST_F(CalculateMemberTest, SimpleBeamLoadTypesThroughTheGirderLibrary) {
    // 4 m span, line load 1 t/m (w = 0.5 t/m², H = 2 m), evaluated at mid-span.
    struct Case {
        int type;
        std::array<float, 4> len;
        float value;
        double M, QL, QR, EId;
    };
    // Type 1 checks by hand: a load of 1 t at 1 m gives QL = 3/4, QR = 1/4 and M = 1·1·2/4 = 0.5.
    // Types 2 and 3 mirror each other and add up to type 4: 1 + 1 = 2 for M, 5/3 + 5/3 = 10/3 for
    // EIδ. Type 6, with its peak at mid-span, gives wL²/12 = 4/3.
    const std::vector<Case> cases = {
        {1, {1.0f, 0, 0, 0}, 1.0f, 0.5, 0.75, 0.25, 22.0 / 24},
        {2, {0, 4.0f, 0, 0}, 0.5f, 1.0, 4.0 / 6, 4.0 / 3, 5.0 / 3},
        {3, {0, 4.0f, 0, 0}, 0.5f, 1.0, 4.0 / 3, 4.0 / 6, 5.0 / 3},
        {4, {0, 4.0f, 0, 0}, 0.5f, 2.0, 2.0, 2.0, 10.0 / 3},
        {5, {0, 1.0f, 2.0f, 1.0f}, 0.5f, 11.0 / 6, 1.5, 1.5, 361.0 / 120},
        {6, {0, 4.0f, 0, 0}, 0.5f, 4.0 / 3, 1.0, 1.0, 256.0 / 120},
    };
    for (const Case& c : cases) {
        BeamRecord& b = job.Beam(2);
        // Built anew for every case; otherwise the loads of earlier types would pile up on the
        // same member.
        b = Rectangle(120, 240, 4.0f);
        AddLoad(b, c.type, c.value, c.len, 2.0f);
        const CalcResultRecord& r = Calc(2);
        const std::string what = "type " + std::to_string(c.type);
        ExpectRel(r.M, c.M, 3e-7, (what + " M").c_str());
        ExpectRel(r.QL, c.QL, 3e-7, (what + " QL").c_str());
        ExpectRel(r.QR, c.QR, 3e-7, (what + " QR").c_str());
        ExpectRel(r.Delta, c.EId * 1e6 / (50.0 * 13824), 5e-7, (what + " delta").c_str());
    }
}

TEST_F(CalculateMemberTest, TrapezoidRowEqualsItsThreePiecesAsRows) {
    BeamRecord& one = job.Beam(1);
    AddLoad(one, 5, 0.25f, {0.3f, 0.8f, 1.5f, 0.6f}, 1.82f);
    // The position must be set before the record is copied below, so that both members are
    // evaluated at the same point.
    one.CalcPos = 1.5f;  // inside the constant part
    const auto trapezoid = Fields(Calc(1));
    BeamRecord pieces = one;
    pieces.LoadCount = 0;
    // The pieces join without a gap: rising from 0.3 to 1.1, constant to 2.6, falling to 3.2. The
    // position 1.5 cuts the middle one.
    AddLoad(pieces, 2, 0.25f, {0.3f, 0.8f, 0, 0}, 1.82f);
    AddLoad(pieces, 4, 0.25f, {1.1f, 1.5f, 0, 0}, 1.82f);
    AddLoad(pieces, 3, 0.25f, {2.6f, 0.6f, 0, 0}, 1.82f);
    job.Beam(1) = pieces;
    const auto sum = Fields(Calc(1));
    // Starts at M, index 9; the earlier fields come from section and material, which the two
    // members share.
    for (size_t k = 9; k < sum.size(); ++k) ExpectRel(trapezoid[k], sum[k], 1e-6, std::to_string(k).c_str());
}

// The row loop works out both halves of a piece cut at the moment position
// at once; row by row it must give what the girder routine gives, summed as
// the calculation sums them: every load type, positions inside a piece, at its
// ends, at a point load and at the supports, a damaged negative length, a zero
// length and an unknown type.
TEST_F(CalculateMemberTest, SimpleBeamRowsAddUpAsTheGirderRoutineGivesThem) {
    BeamRecord& b = job.Beam(1);
    b = Rectangle(105, 300, 4.55f);
    AddLoad(b, 1, 1.25f, {1.5f, 0, 0, 0}, 0);
    AddLoad(b, 2, 0.35f, {0.2f, 2.9f, 0, 0}, 0.91f);
    AddLoad(b, 3, 0.45f, {1.0f, 3.1f, 0, 0}, 1.82f);
    AddLoad(b, 4, 0.3f, {0, 4.55f, 0, 0}, 1.82f);
    AddLoad(b, 5, 0.25f, {0.3f, 0.8f, 1.5f, 0.6f}, 1.82f);
    AddLoad(b, 6, 0.15f, {0.5f, 3.0f, 0, 0}, 0.91f);
    AddLoad(b, 1, -0.5f, {4.0f, 0, 0, 0}, 0);
    AddLoad(b, 2, 0.2f, {3.0f, -1.2f, 0, 0}, 1.0f);  // a damaged file: negative length
    AddLoad(b, 2, 0.2f, {2.0f, 0, 0, 0}, 1.0f);      // no length
    AddLoad(b, 8, 0.7f, {0.5f, 1.0f, 0, 0}, 1.0f);   // unknown type: no load
    AddLoad(b, 5, 0.1f, {2.5f, 0.5f, 0, 1.0f}, 0.91f);
    // The scale depends on modulus and inertia only, not on the position, so one value serves the
    // whole loop.
    const double scale = DeflectionScale(ToSingle(Calc(1).Ee), ToSingle(Calc(1).I));
    // The positions hit the special points of the rows: 0 and 4.55 are the supports, 1.5 and 4.0
    // the point loads, 0.2 the start of a triangle and 3.1 its end, 1.1 and 2.6 the corners of the
    // trapezoid, 2.0 the peak of the type 6 row.
    for (const float x : {0.0f, 0.2f, 1.1f, 1.5f, 1.75f, 2.0f, 2.6f, 3.1f, 4.0f, 4.1f, 4.55f}) {
        b.CalcPos = x;
        float M = 0, QL = 0, QR = 0, delta = 0;
        for (int i = 0; i < b.LoadCount; ++i) {
            const auto& len = b.LoadLen[i];
            int32_t status = 0, type = b.LoadType[i];
            float span = b.Span, start = len[0], reserved = 0, pos = x, value = b.LoadValue[i];
            // The routine takes the whole loaded length plus the rising and the constant part; the
            // falling part is what remains. For the row {0.3, 0.8, 1.5, 0.6} that is 2.9 loaded,
            // 0.8 rising and 1.5 constant, leaving 0.6. Type 3 passes zero for both parts, so all
            // of it falls.
            float loaded = type == 1 ? 0.0f : ToSingle(double(len[1]) + double(len[2]) + double(len[3]));
            float shape1 = type == 2 || type == 5 ? len[1] : type == 6 ? ToSingle(double(len[1]) / 2.0) : 0.0f;
            float shape2 = type == 4 ? len[1] : type == 5 ? len[2] : 0.0f;
            float h1 = b.LoadHeight[i], h2 = h1, resultant, firstMoment, m, rl, rr, eid, shear;
            VF_CMQGIR(status, span, start, loaded, shape1, shape2, value, h1, h2, type, reserved, pos, resultant,
                      firstMoment, m, rl, rr, eid, shear);
            // Rounded to Single after every row, as the calculation does. A sum kept in double
            // could differ in the last bits and fail the exact comparisons below.
            M = ToSingle(double(M) + double(m));
            QL = ToSingle(double(QL) + double(rl));
            QR = ToSingle(double(QR) + double(rr));
            delta = ToSingle(double(delta) + double(ToSingle(double(eid) * scale)));
        }
        const CalcResultRecord& r = Calc(1);
        EXPECT_EQ(r.M, M) << "x = " << x;
        EXPECT_EQ(r.QL, QL) << "x = " << x;
        EXPECT_EQ(r.QR, QR) << "x = " << x;
        // The routine divides E·I·δ by L and then by 6, the loop by 6L once.
        EXPECT_NEAR(r.Delta, delta, 1e-6 * std::fabs(delta)) << "x = " << x;
    }
}

// The calculation takes a simple beam's moment and deflection from the paired
// sums in one go; they must be the bits of the span forms taken one by one.
TEST(SimpleBeamForms, PairedGiveTheBitsOfTheSpanForms) {
    // The fixed seed repeats the same sequence on each run, so a failing case can be reproduced;
    // the trace prints its L and x.
    std::mt19937 rng(24);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int n = 0; n < 2000; ++n) {
        const double L = 0.1 + 20 * unit(rng);
        // Every tenth position is the left support and the next one the right support. The others
        // range from −0.1 L to 1.1 L, so points outside the span are covered too.
        const double x = n % 10 == 0 ? 0.0 : n % 10 == 1 ? L : (1.2 * unit(rng) - 0.1) * L;
        SimpleBeamSums paired;
        for (int k = 0; k < 3; ++k) {
            // The length runs from −0.25 L to 1.25 L, which brings in negative lengths and pieces
            // reaching past the support. The second piece is uniform and the third a point load,
            // whose length is passed as zero.
            const double from = L * unit(rng), length = (1.5 * unit(rng) - 0.25) * L;
            const double w0 = 10 * unit(rng) - 5, w1 = k == 1 ? w0 : 10 * unit(rng) - 5;
            AddPieceAt(LoadPiece{k == 2, from, k == 2 ? 0.0 : length, w0, w1}, L, x, paired);
        }
        const SpanSums s = paired.Sums();
        const auto both = span::SimpleMomentAndDeflectionAt(L, x).TimesL(paired);
        SCOPED_TRACE("L = " + std::to_string(L) + ", x = " + std::to_string(x));
        // Compared as bit patterns because == would accept −0 for +0 and reject a NaN equal to
        // itself.
        EXPECT_EQ(std::bit_cast<uint64_t>(both[0]), std::bit_cast<uint64_t>(span::SimpleMomentTimesL(s, L, x)));
        EXPECT_EQ(std::bit_cast<uint64_t>(both[1]),
                  std::bit_cast<uint64_t>(span::SimpleEIDeflectionTimes6L(s, L, x)));
    }
}

// One realistic member per support, values worked by hand from the textbook
// formulas of a simple beam and a cantilever.
TEST_F(CalculateMemberTest, GoldenSimpleBeam) {
    // 105 × 300, span 3.64 m, floor load 300 kg/m² over a 1.82 m strip (q =
    // 0.546 t/m) and 1.2 t at 1.2 m; moment and deflection at mid-span.
    //   M  = qL²/8 + P·a·(L − x)/L = 0.904285 + 0.72           = 1.624285 t·m
    //   QL = qL/2 + P·b/L = 0.99372 + 0.804396                  = 1.798116 t
    //   QR = qL/2 + P·a/L = 0.99372 + 0.395604                  = 1.389324 t
    //   EIδ = 5qL⁴/384 + P·a·(L−x)·(L² − a² − (L−x)²)/6L         = 2.267728 t·m³
    //   δ = EIδ·10⁶ / (50 × 23625)                              = 1.919770 cm
    //   σ = M·10⁵ / 1260 = 128.9115, τ = 1.5·QL·10³ / 252 = 10.70307, L/δ = 189.606
    BeamRecord& b = job.Beam(1);
    AddLoad(b, 4, 0.3f, {0, 3.64f, 0, 0}, 1.82f);
    AddLoad(b, 1, 1.2f, {1.2f, 0, 0, 0}, 0);
    const CalcResultRecord& r = Calc(1);
    // From 10.5 × 30 cm: I = 10.5·30³/12 = 23625, Ze = 0.8 × 1575 = 1260 and Ae = 0.8 × 315 = 252.
    EXPECT_DOUBLE_EQ(r.I, 23625);
    EXPECT_DOUBLE_EQ(r.Ze, 1260);
    EXPECT_DOUBLE_EQ(r.Ae, 252);
    EXPECT_FLOAT_EQ(r.fb, 104.5f);
    EXPECT_FLOAT_EQ(r.fs, 9.9f);
    ExpectRel(r.M, 1.624285, 1e-6, "M");
    ExpectRel(r.QL, 1.798116, 1e-6, "QL");
    ExpectRel(r.QR, 1.389324, 1e-6, "QR");
    ExpectRel(r.AlphaQL, 1.5 * 1.798116, 1e-6, "AlphaQL");
    ExpectRel(r.Delta, 1.919770, 1e-6, "Delta");
    ExpectRel(r.Sigma, 128.9115, 1e-6, "Sigma");
    ExpectRel(r.Tau, 10.70307, 1e-6, "Tau");
    // The expected ratio is given to six digits only, so its tolerance is wider than that of the
    // other values.
    ExpectRel(r.SpanRatio, 189.606, 1e-5, "SpanRatio");
    // σ > 104.5 NG, τ > 9.9 NG, δ ≤ 2.0 OK, L/δ < 300 NG.
    EXPECT_EQ(Flags(1), (std::array<int16_t, 5>{1, 1, 0, 1, 1}));
}

TEST_F(CalculateMemberTest, GoldenCantileverInSiUnits) {
    // 105 × 240 cantilever 0.91 m, 3000 N/m² over a 1.82 m strip and 5000 N at
    // the tip; SI input: q = 3/9.80665 × 1.82 t/m, P = 5/9.80665 t.
    //   M = qL²/2 + PL = 0.6944994 t·m, QL = qL + P = 1.016514 t
    //   EIδ = qL⁴/8 + PL³/3 = 0.1757966 t·m³, δ = EIδ·10⁶ / (50 × 12096) = 0.290669 cm
    //   σ = M·10⁵ / 806.4 = 86.12344, τ = 1.5·QL·10³ / 201.6 = 7.56335, L/δ = 313.0709
    job.InputUnit = UnitSI;
    // SetUp worked out the factors for conventional units; without this call the kN values would
    // be read as tonnes.
    SetUnitFactors(job);
    BeamRecord& b = job.Beam(1);
    b = Rectangle(105, 240, 0.91f);
    b.Support = SupportCantilever;
    AddLoad(b, 4, 3.0f, {0, 0.91f, 0, 0}, 1.82f);
    AddLoad(b, 1, 5.0f, {0.91f, 0, 0, 0}, 0);
    const CalcResultRecord& r = Calc(1);
    ExpectRel(r.M, 0.6944994, 1e-6, "M");
    ExpectRel(r.QL, 1.016514, 1e-6, "QL");
    EXPECT_EQ(r.QR, 0.0f);
    ExpectRel(r.Delta, 0.290669, 2e-6, "Delta");
    ExpectRel(r.Sigma, 86.12344, 1e-6, "Sigma");
    ExpectRel(r.Tau, 7.56335, 1e-6, "Tau");
    ExpectRel(r.SpanRatio, 313.0709, 2e-6, "SpanRatio");
    // The margins are 86.1 against 104.5, 7.56 against 9.9, 0.29 cm against 2.5 cm, and 313
    // against a required 250.
    EXPECT_EQ(Flags(1), (std::array<int16_t, 5>{0, 0, 0, 0, 0}));  // cantilever limits 2.5 cm, L/250
}

TEST(SelectDeflectionLimits, OwnOrDefaultBySupportAndDuration) {
    DefaultData d;
    d.SimpleDeflLimitLong = 2.0f, d.SimpleDeflLimitShort = 3.0f;
    d.SimpleSpanRatioLong = 300, d.SimpleSpanRatioShort = 200;
    d.CantDeflLimitLong = 2.5f, d.CantDeflLimitShort = 3.5f;
    d.CantSpanRatioLong = 250, d.CantSpanRatioShort = 170;
    struct Case { int own, shortTerm, support; float limit; int32_t n; };
    for (const Case& c : {Case{1, 0, 0, 1.1f, 401}, Case{1, 1, 0, 1.2f, 402}, Case{1, 0, 1, 1.1f, 401},
                          Case{1, 1, 1, 1.2f, 402}, Case{0, 0, 0, 2.0f, 300}, Case{0, 1, 0, 3.0f, 200},
                          Case{0, 0, 1, 2.5f, 250}, Case{0, 1, 1, 3.5f, 170}}) {
        BeamRecord b;
        // The member's own limits differ from each other and from all the defaults, so picking the
        // wrong source, duration or support shows up as a wrong number.
        b.DeflLimitLong = 1.1f, b.DeflLimitShort = 1.2f, b.SpanRatioLong = 401, b.SpanRatioShort = 402;
        b.OwnDeflLimits = int16_t(c.own), b.ShortTerm = int16_t(c.shortTerm), b.Support = int16_t(c.support);
        const DeflectionLimits l = SelectDeflectionLimits(b, d);
        EXPECT_EQ(l.Limit, c.limit) << c.own << c.shortTerm << c.support;
        EXPECT_EQ(l.N, c.n) << c.own << c.shortTerm << c.support;
    }
}

TEST_F(CalculateMemberTest, OwnLongTermLimitsIgnoreTheShortTermOnes) {
    BeamRecord& b = job.Beam(1);
    AddLoad(b, 4, 0.1f, {0, 3.64f, 0, 0}, 1.82f);
    b.OwnDeflLimits = 1;
    b.DeflLimitLong = 10.0f, b.SpanRatioLong = 1;         // generous
    // The two sets are opposites, so the same small load must pass as long-term and fail as
    // short-term. Reading the wrong pair would turn a verdict around.
    b.DeflLimitShort = 0.0001f, b.SpanRatioShort = 1000000;  // impossible
    Calc(1);
    EXPECT_EQ(Flags(1)[JudgeDeflection], 0);
    EXPECT_EQ(Flags(1)[JudgeSpanRatio], 0);
    b.ShortTerm = 1;
    Calc(1);
    EXPECT_EQ(Flags(1)[JudgeDeflection], 1);
    EXPECT_EQ(Flags(1)[JudgeSpanRatio], 1);
}

TEST_F(CalculateMemberTest, DeflectionExactlyAtTheLimitIsOk) {
    BeamRecord& b = job.Beam(1);
    AddLoad(b, 4, 0.3f, {0, 3.64f, 0, 0}, 1.82f);
    const float delta = Calc(1).Delta;
    // The member judges by the defaults, so the calculated deflection can itself be made the
    // limit. Equal must still pass.
    job.Defaults.SimpleDeflLimitLong = delta;
    Calc(1);
    EXPECT_EQ(Flags(1)[JudgeDeflection], 0);
    // The next Single below is the smallest possible step over the limit. The load alone gives σ ≈
    // 71.8, τ ≈ 5.9 and L/δ ≈ 345, all within limits, so the overall flag must come from the
    // deflection.
    job.Defaults.SimpleDeflLimitLong = std::nextafter(delta, 0.0f);
    Calc(1);
    EXPECT_EQ(Flags(1)[JudgeDeflection], 1);
    EXPECT_EQ(Flags(1)[JudgeAny], 1);
}

TEST(JudgeResult, LimitsAndMagnitudes) {
    CalcResultRecord base;
    // Each value starts exactly at its limit, so every case below changes just what it names and
    // the remaining flags must stay 0.
    base.fb = 100.0f, base.fs = 10.0f;
    base.Sigma = 100.0f, base.Tau = 10.0f, base.Delta = 2.0f, base.SpanRatio = 300.0f;
    const DeflectionLimits limits{2.0f, 300};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // The lambdas capture nothing, which lets them convert to a plain function pointer; NaN
        // and infinity therefore come in as arguments.
        void (*change)(CalcResultRecord&, float, float);
        std::array<int16_t, 5> flags;
    };
    const std::vector<Case> cases = {
        {"all exactly at their limits", [](CalcResultRecord&, float, float) {}, {0, 0, 0, 0, 0}},
        {"sigma one ulp over", [](CalcResultRecord& r, float, float) { r.Sigma = std::nextafter(100.0f, 200.0f); }, {1, 0, 0, 0, 1}},
        {"negative sigma beyond fb", [](CalcResultRecord& r, float, float) { r.Sigma = -100.5f; }, {1, 0, 0, 0, 1}},
        {"negative sigma within fb", [](CalcResultRecord& r, float, float) { r.Sigma = -99.0f; }, {0, 0, 0, 0, 0}},
        {"tau over", [](CalcResultRecord& r, float, float) { r.Tau = 10.001f; }, {0, 1, 0, 0, 1}},
        {"upward deflection beyond the limit", [](CalcResultRecord& r, float, float) { r.Delta = -2.5f; }, {0, 0, 1, 0, 1}},
        {"upward ratio below N", [](CalcResultRecord& r, float, float) { r.SpanRatio = -299.0f; }, {0, 0, 0, 1, 1}},
        {"upward ratio beyond N", [](CalcResultRecord& r, float, float) { r.SpanRatio = -301.0f; }, {0, 0, 0, 0, 0}},
        {"ratio just under N", [](CalcResultRecord& r, float, float) { r.SpanRatio = std::nextafter(300.0f, 0.0f); }, {0, 0, 0, 1, 1}},
        {"NaN sigma", [](CalcResultRecord& r, float n, float) { r.Sigma = n; }, {1, 0, 0, 0, 1}},
        {"NaN tau", [](CalcResultRecord& r, float n, float) { r.Tau = n; }, {0, 1, 0, 0, 1}},
        {"NaN deflection and ratio", [](CalcResultRecord& r, float n, float) { r.Delta = n, r.SpanRatio = n; }, {0, 0, 1, 1, 1}},
        {"infinite sigma", [](CalcResultRecord& r, float, float i) { r.Sigma = i; }, {1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        CalcResultRecord r = base;
        c.change(r, nan, inf);
        // NaN compares false with everything, so a test written as "value > limit" would let it
        // pass. These cases hold the judgement to NG for NaN, and to magnitudes for negative
        // values: a ratio of −299 fails N = 300, −301 passes.
        EXPECT_EQ(JudgeResult(r, limits), c.flags) << c.what;
    }
}

TEST_F(CalculateMemberTest, UpwardLoadIsNgByMagnitude) {
    BeamRecord& b = job.Beam(1);
    // An uplift of 1.82 t/m gives a deflection of about −3.52 cm and L/δ of about −103. The signs
    // survive in the result, while the flags go by size.
    AddLoad(b, 4, -1.0f, {0, 3.64f, 0, 0}, 1.82f);  // wind uplift
    const CalcResultRecord& r = Calc(1);
    EXPECT_LT(r.M, 0);
    EXPECT_LT(r.Delta, -2.0f);
    EXPECT_LT(r.SpanRatio, 0);
    EXPECT_GT(r.SpanRatio, -300.0f);
    EXPECT_EQ(Flags(1), (std::array<int16_t, 5>{1, 1, 1, 1, 1}));
}

TEST_F(CalculateMemberTest, CantileverUpwardLoadKeepsTheSign) {
    BeamRecord& b = job.Beam(2);
    b.Support = SupportCantilever;
    AddLoad(b, 1, -0.2f, {2.0f, 0, 0, 0}, 0);
    const CalcResultRecord& r = Calc(2);
    // M = −0.2 × 2 = −0.4; the shear and the deflection keep the load's sign as well.
    EXPECT_FLOAT_EQ(r.M, -0.4f);
    EXPECT_FLOAT_EQ(r.QL, -0.2f);
    EXPECT_LT(r.Delta, 0);
    EXPECT_GT(r.Tau, 0);  // τ is a magnitude
}

TEST_F(CalculateMemberTest, MemberOutsideTheTableDoesNothing) {
    AddLoad(job.Beam(1), 4, 0.3f, {0, 3.64f, 0, 0}, 1.82f);
    Calc(1);
    const auto result = Fields(job.CalcResult);
    const auto judgement = job.Judgement;
    // The smallest int is included because n − 1 would overflow on it, so the range has to be
    // checked before the index is formed.
    for (int n : {0, -1, 51, 1000, std::numeric_limits<int>::min()}) {
        CalculateMember(job, n);
        EXPECT_EQ(Fields(job.CalcResult), result) << n;
        EXPECT_EQ(job.Judgement, judgement) << n;
    }
}

TEST_F(CalculateMemberTest, ChangesNothingButTheResultAndTheMembersFlags) {
    AddLoad(job.Beam(1), 4, 0.3f, {0, 3.64f, 0, 0}, 1.82f);
    job.Beam(2).Support = SupportCantilever;
    AddLoad(job.Beam(2), 2, 0.3f, {0, 2.0f, 0, 0}, 1.82f);
    // Set to NG beforehand, so that the calculation of member 2 has to write its flags for the
    // last expectation to hold.
    job.Judgement[1] = {1, 1, 1, 1, 1};
    const Job before = job;
    for (int n : {1, 2}) {
        CalculateMember(job, n);
        EXPECT_EQ(job.Beams, before.Beams);
        EXPECT_EQ(job.Factors, before.Factors);
        EXPECT_EQ(job.Defaults, before.Defaults);
        EXPECT_EQ(job.Info, before.Info);
        EXPECT_EQ(job.InputUnitFactor, before.InputUnitFactor);
        EXPECT_EQ(job.ClassFbo, before.ClassFbo);
        // Starts at 3 because the first two rows belong to the members being calculated and may
        // change.
        for (int m = 3; m <= MaxMembers; ++m) EXPECT_EQ(job.Judgement[m - 1], before.Judgement[m - 1]);
    }
    EXPECT_EQ(job.Judgement[0], (std::array<int16_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_NE(job.Judgement[1], before.Judgement[1]);
}

TEST_F(CalculateMemberTest, DegenerateInputGivesInfinityOrNaNAndNg) {
    struct Case {
        const char* what;
        void (*change)(BeamRecord&);
    };
    // The changes run after a point load has been added as row 0, so they may alter that row. The
    // zero span also moves the position and the load to 0.
    const std::vector<Case> cases = {
        {"zero span", [](BeamRecord& b) { b.Span = 0; b.CalcPos = 0; b.LoadLen[0] = {0, 0, 0, 0}; }},
        {"zero Young's modulus", [](BeamRecord& b) { b.Eo = 0; }},
        {"zero effective ratios", [](BeamRecord& b) { b.EffZ = 0, b.EffA = 0, b.EffEoLong = 0; }},
        {"zero typed-in properties", [](BeamRecord& b) { b.SectionShape = ShapeTypedIn, b.Io = b.Zo = b.Ao = 0; }},
        {"huge load", [](BeamRecord& b) { b.LoadValue[0] = 3e38f; }},
    };
    for (const Case& c : cases) {
        BeamRecord& b = job.Beam(1);
        b = Rectangle(105, 300, 3.64f);
        AddLoad(b, 1, 1.0f, {1.0f, 0, 0, 0}, 0);
        c.change(b);
        // Copied after the damage is done, to show that the calculation leaves bad input as it
        // found it instead of correcting it in place.
        const BeamRecord stored = b;
        const auto r = Fields(Calc(1));
        bool nonFinite = false;
        for (double v : r) nonFinite |= !std::isfinite(v);
        EXPECT_TRUE(nonFinite) << c.what;
        // At least one field is infinite or NaN, and such a member must not come out as OK.
        EXPECT_EQ(Flags(1)[JudgeAny], 1) << c.what;
        EXPECT_EQ(job.Beam(1), stored) << c.what;
    }
}

TEST_F(CalculateMemberTest, LoadCountOutsideTheRowTableIsBounded) {
    BeamRecord& b = job.Beam(1);
    for (int i = 0; i < MaxLoadRows; ++i) AddLoad(b, 1, 0.01f, {1.0f, 0, 0, 0}, 0);
    const auto full = Fields(Calc(1));
    // A count beyond the table must give the same result as a full table, with no row read past
    // its end; a negative count must act as no loads.
    b.LoadCount = 30000;
    EXPECT_EQ(Fields(Calc(1)), full);
    b.LoadCount = -3;
    EXPECT_EQ(Calc(1).M, 0.0f);
    EXPECT_EQ(job.CalcResult.SpanRatio, 1.0e7f);
}

TEST_F(CalculateMemberTest, UnknownSupportHasNoLoadEffects) {
    BeamRecord& b = job.Beam(1);
    AddLoad(b, 4, 0.3f, {0, 3.64f, 0, 0}, 1.82f);
    // Only 0 and 1 are supports the calculation knows. Any load effect is then zero and the ratio
    // takes its no-deflection value, but the section properties are still worked out.
    b.Support = 2;
    const CalcResultRecord& r = Calc(1);
    EXPECT_EQ(r.M, 0.0f);
    EXPECT_EQ(r.QL, 0.0f);
    EXPECT_EQ(r.Delta, 0.0f);
    EXPECT_EQ(r.SpanRatio, 1.0e7f);
    EXPECT_DOUBLE_EQ(r.I, 23625);
}

} // namespace
} // namespace rys
