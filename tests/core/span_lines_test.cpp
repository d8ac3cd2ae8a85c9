// Moment, shear and deflection along the span: textbook maxima and their
// positions for every load type on both supports, the calculation's own
// values at its moment position for random members, Q = dM/dx, and the drawn
// lines against the evaluator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "fuzz/random_job.h"
#include "model/rys_cal.h"
#include "model/span_lines.h"

namespace rys {
namespace {

struct Row {
    int type;
    float value;  // t or t/m² (conventional input)
    std::array<float, 4> len;
    float height;
};

BeamRecord Member(int support, float span, const std::vector<Row>& rows) {
    BeamRecord b;
    b.Width = 120, b.Depth = 240, b.Span = span;
    b.Eo = 100000, b.EffEoLong = 100, b.EffEoShort = 100, b.EffZ = 100, b.EffA = 100;
    b.Fbo = 100, b.Fso = 10, b.Cf = 1, b.Cb = 1, b.ShapeFactor = 1.5f;
    b.Support = int16_t(support);
    b.CalcPos = span / 2;
    b.LoadCount = int16_t(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        b.LoadType[i] = int16_t(rows[i].type);
        b.LoadValue[i] = rows[i].value;
        b.LoadLen[i] = rows[i].len;
        b.LoadHeight[i] = rows[i].height;
    }
    return b;
}

struct MaximaCase {
    std::string name;
    int support;  // 0 simple, 1 cantilever
    float span;
    std::vector<Row> rows;
    double M, xM;        // largest |M| (signed, t·m) and its position
    double EIdelta, xD;  // largest |δ| as E·I·δ (t·m³) and its position
    double QL, QR;       // end shears
};

const double kRoot3 = std::sqrt(3.0);

std::vector<MaximaCase> MaximaCases() {
    // P = 1 t, q = w·H = 1 t/m unless named otherwise.
    return {
        // P at L/4: 3PL/16 under the load, a third more than PL/8 at mid-span; the
        // deflection peaks at L − √((L² − a²)/3) with P·a·x'(L² − a² − x'²)/6L.
        {"SimplePointAtQuarter", 0, 4, {{1, 1, {1, 0, 0, 0}, 0}}, 0.75, 1.0,
         std::sqrt(5.0) * 10 / 24, 4 - std::sqrt(5.0), 0.75, 0.25},
        {"SimpleUniform", 0, 4, {{4, 1, {0, 4, 0, 0}, 1}}, 2.0, 2.0, 5 * 256.0 / 384, 2.0, 2, 2},
        // A uniform load on the left half of 6 m: RL = 2.25, the peak at RL/q.
        {"SimplePartialUniform", 0, 6, {{4, 1, {0, 3, 0, 0}, 1}}, 2.25 * 2.25 / 2, 2.25, 0, -1, 2.25, 0.75},
        // A triangle rising to q at the right end: qL²/(9√3) at L/√3.
        {"SimpleRisingTriangle", 0, 3, {{2, 1, {0, 3, 0, 0}, 1}}, 9 / (9 * kRoot3), 3 / kRoot3, 0, -1, 0.5, 1.0},
        {"SimpleFallingTriangle", 0, 3, {{3, 1, {0, 3, 0, 0}, 1}}, 9 / (9 * kRoot3), 3 - 3 / kRoot3, 0, -1, 1.0, 0.5},
        // A symmetric triangle over the span: qL²/12 and qL⁴/120 at mid-span.
        {"SimpleSymmetricTriangle", 0, 4, {{6, 1, {0, 4, 0, 0}, 1}}, 16.0 / 12, 2.0, 256.0 / 120, 2.0, 1, 1},
        // A trapezoid 1 + 2 + 1 on 4 m: RL = 1.5, M(2) = 1.5·2 − (0.5·(2 − 2/3) + 1·0.5).
        {"SimpleTrapezoid", 0, 4, {{5, 1, {0, 1, 2, 1}, 1}}, 3 - (0.5 * (2 - 2.0 / 3) + 0.5), 2.0, 0, -1, 1.5, 1.5},
        // A point load 2 t upward at mid-span under a uniform load: M = x − x²/2
        // on the left half, the largest |M| 0.5 at x = 1 (first of two).
        {"SimpleOppositeRows", 0, 4, {{4, 1, {0, 4, 0, 0}, 1}, {1, -2, {2, 0, 0, 0}, 0}}, 0.5, 1.0, 0, -1, 1, 1},
        // Loads on the supports: no moment and no deflection, only reactions.
        {"SimplePointsOnSupports", 0, 4, {{1, 1, {0, 0, 0, 0}, 0}, {1, 2, {4, 0, 0, 0}, 0}}, 0, 0, 0, 0, 1, 2},
        // A row of zero value changes nothing.
        {"SimpleZeroRow", 0, 4, {{1, 1, {1, 0, 0, 0}, 0}, {4, 0, {0, 4, 0, 0}, 1}}, 0.75, 1.0,
         std::sqrt(5.0) * 10 / 24, 4 - std::sqrt(5.0), 0.75, 0.25},
        // Cantilever, fixed at 0: the tip load's −PL at the fixed end, PL³/3 at the tip.
        {"CantileverPointAtTip", 1, 2, {{1, 1, {2, 0, 0, 0}, 0}}, -2.0, 0.0, 8.0 / 3, 2.0, 1, 0},
        {"CantileverPointAtFixedEnd", 1, 2, {{1, 1, {0, 0, 0, 0}, 0}}, 0, 0, 0, 0, 1, 0},
        {"CantileverUniform", 1, 2, {{4, 1, {0, 2, 0, 0}, 1}}, -2.0, 0.0, 2.0, 2.0, 2, 0},
        {"CantileverRisingTriangle", 1, 2, {{2, 1, {0, 2, 0, 0}, 1}}, -4.0 / 3, 0.0, 11 * 16.0 / 120, 2.0, 1, 0},
        {"CantileverFallingTriangle", 1, 2, {{3, 1, {0, 2, 0, 0}, 1}}, -2.0 / 3, 0.0, 16.0 / 30, 2.0, 1, 0},
        // Downward uniform load and an upward tip load of 0.5 t: M = −(L−x)²/2 +
        // 0.5(L−x), −1 at the fixed end and +0.125 at x = 1.5; δ(L) = qL⁴/8 − PL³/3.
        {"CantileverUpAndDown", 1, 2, {{4, 1, {0, 2, 0, 0}, 1}, {1, -0.5f, {2, 0, 0, 0}, 0}}, -1.0, 0.0,
         2 - 0.5 * 8 / 3, 2.0, 1.5, 0},
        // An upward load alone: everything changes sign.
        {"CantileverUpward", 1, 2, {{1, -1, {2, 0, 0, 0}, 0}}, 2.0, 0.0, -8.0 / 3, 2.0, -1, 0},
    };
}

class SpanMaximaTest : public ::testing::TestWithParam<MaximaCase> {};

TEST_P(SpanMaximaTest, LargestValuesAndPositions) {
    const MaximaCase& c = GetParam();
    const BeamRecord beam = Member(c.support, c.span, c.rows);
    const SpanLines lines(beam, 1.0f);
    ASSERT_TRUE(lines.Valid());
    const SpanMaxima m = lines.Maxima();
    const double scale = MemberDeflectionScale(beam);
    EXPECT_NEAR(m.moment.value, c.M, 1e-6);
    EXPECT_NEAR(m.moment.x, c.xM, 1e-6);
    if (c.xD >= 0) {
        EXPECT_NEAR(m.deflection.value / scale, c.EIdelta, 1e-6);
        EXPECT_NEAR(m.deflection.x, c.xD, 1e-6);
    }
    EXPECT_NEAR(m.shearLeft, c.QL, 1e-6);
    EXPECT_NEAR(m.shearRight, c.QR, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Loads, SpanMaximaTest, ::testing::ValuesIn(MaximaCases()),
                         [](const auto& info) { return info.param.name; });

TEST(SpanLines, PointLoadShowsItsStepAndTheBreakPoints) {
    const BeamRecord beam = Member(0, 4, {{1, 1, {1, 0, 0, 0}, 0}, {4, 1, {2.5f, 1, 0, 0}, 1}});
    const SpanLines lines(beam, 1.0f);
    EXPECT_EQ(lines.BreakPoints(), (std::vector<double>{0, 1, 2.5, 3.5, 4}));
    const std::vector<SpanPoint> points = lines.Sample(5);  // 0, 1, 2, 3, 4 and the breaks
    std::vector<double> xs;
    for (const SpanPoint& p : points) xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<double>{0, 1, 1, 2, 2.5, 3, 3.5, 4}));
    // Q steps by P at x = 1, left limit first; M is continuous there.
    EXPECT_NEAR(points[1].Q - points[2].Q, 1.0, 1e-12);
    EXPECT_EQ(points[1].M, points[2].M);
    EXPECT_NEAR(points[1].Q, lines.At(1, SpanSide::Left).Q, 1e-12);
    EXPECT_NEAR(points[2].Q, lines.At(1, SpanSide::Right).Q, 1e-12);
    EXPECT_EQ(points.back().M, 0.0);
    EXPECT_EQ(points.back().delta, 0.0);
}

TEST(SpanLines, NoLinesWithoutASpanOrASupport) {
    EXPECT_FALSE(SpanLines(Member(0, 0, {{1, 1, {0, 0, 0, 0}, 0}}), 1.0f).Valid());
    EXPECT_FALSE(SpanLines(Member(0, std::nanf(""), {}), 1.0f).Valid());
    EXPECT_FALSE(SpanLines(Member(2, 4, {}), 1.0f).Valid());
    const SpanLines unloaded(Member(0, 4, {}), 1.0f);
    ASSERT_TRUE(unloaded.Valid());
    EXPECT_EQ(unloaded.Maxima().moment.value, 0.0);
    EXPECT_EQ(unloaded.Sample(3).size(), 3u);
}

// The rows of a member one at a time: the scale of the calculation's rounding
// (each row's result is a Single, and so is each partial sum).
struct RowScale {
    double M = 0, delta = 0, Q = 0;
};
RowScale ScaleOfRows(const BeamRecord& beam, float unitFactor, double x) {
    RowScale s;
    for (int i = 0; i < beam.LoadCount; ++i) {
        BeamRecord one = beam;
        one.LoadCount = 1;
        one.LoadType[0] = beam.LoadType[i];
        one.LoadValue[0] = beam.LoadValue[i];
        one.LoadLen[0] = beam.LoadLen[i];
        one.LoadHeight[0] = beam.LoadHeight[i];
        const SpanLines lines(one, unitFactor);
        const SpanValues v = lines.At(x);
        s.M += std::fabs(v.M) + std::fabs(lines.At(0).M);
        s.delta += std::fabs(v.delta) + std::fabs(lines.At(beam.Span).delta);
        s.Q += std::fabs(lines.Maxima().shearLeft) + std::fabs(lines.Maxima().shearRight);
    }
    return s;
}

TEST(SpanLines, EqualTheCalculationAtItsPositionForRandomMembers) {
    fuzz::RandomJobs random(2025);
    Job job;
    int checked = 0;
    for (int seed = 0; seed < 10000; ++seed) {
        job.Beam(1) = random.Beam();
        job.Factor(1) = {1.0f, 1.0f, {}};
        job.InputUnit = random.Int(0, 1);
        SetUnitFactors(job);
        CalculateMember(job, 1);
        const BeamRecord& b = job.Beam(1);
        const SpanLines lines(b, job.InputUnitFactor);
        ASSERT_TRUE(lines.Valid());
        const CalcResultRecord& r = job.CalcResult;
        const RowScale s = ScaleOfRows(b, job.InputUnitFactor, b.CalcPos);
        const double tolerance = 8 * (b.LoadCount + 1) * 0x1.0p-24;
        const SpanMaxima m = lines.Maxima();
        SCOPED_TRACE("member " + std::to_string(seed));
        if (b.Support == SupportSimple) {
            EXPECT_NEAR(lines.At(b.CalcPos).M, r.M, tolerance * s.M + 1e-30);
            EXPECT_NEAR(lines.At(b.CalcPos).delta, r.Delta, tolerance * s.delta + 1e-30);
            EXPECT_NEAR(m.shearLeft, r.QL, tolerance * s.Q + 1e-30);
            EXPECT_NEAR(m.shearRight, r.QR, tolerance * s.Q + 1e-30);
        } else {
            EXPECT_NEAR(-lines.At(0).M, r.M, tolerance * s.M + 1e-30);
            EXPECT_NEAR(lines.At(b.Span).delta, r.Delta, tolerance * s.delta + 1e-30);
            EXPECT_NEAR(m.shearLeft, r.QL, tolerance * s.Q + 1e-30);
        }
        // The largest magnitudes are never below the values anywhere sampled.
        for (const SpanPoint& p : lines.Sample(41)) {
            EXPECT_LE(std::fabs(p.M), std::fabs(m.moment.value) * (1 + 1e-9) + 1e-12 * s.M);
            EXPECT_LE(std::fabs(p.delta), std::fabs(m.deflection.value) * (1 + 1e-9) + 1e-12 * s.delta);
            EXPECT_LE(std::fabs(p.Q), std::fabs(m.shear.value) * (1 + 1e-9) + 1e-12 * s.Q);
        }
        if (::testing::Test::HasFailure()) break;
        ++checked;
    }
    EXPECT_EQ(checked, 10000);
}

TEST(SpanLines, ShearIsTheSlopeOfTheMomentAndTheDrawnLinesAreTheEvaluators) {
    fuzz::RandomJobs random(77);
    std::mt19937 positions(5);
    for (int member = 0; member < 300; ++member) {
        BeamRecord b = random.Beam();
        const SpanLines lines(b, 1.0f);
        const double L = b.Span;
        const RowScale s = ScaleOfRows(b, 1.0f, L / 2);
        const std::vector<double>& breaks = lines.BreakPoints();
        for (int k = 0; k < 10; ++k) {
            const double x = std::uniform_real_distribution<double>(0, L)(positions);
            const double h = 1e-4 * L;
            const double nearest = *std::min_element(breaks.begin(), breaks.end(), [x](double a, double c) {
                return std::fabs(a - x) < std::fabs(c - x);
            });
            if (std::fabs(nearest - x) < 2 * h) continue;
            const double slope = (lines.At(x + h).M - lines.At(x - h).M) / (2 * h);
            EXPECT_NEAR(slope, lines.At(x).Q, 1e-6 * (s.Q + s.M / L) + 1e-12) << "member " << member << " x " << x;
        }
        for (const SpanPoint& p : lines.Sample(33)) {
            const bool step = std::count_if(breaks.begin(), breaks.end(), [&](double x) { return x == p.x; }) > 0;
            const SpanValues v = lines.At(p.x);
            EXPECT_NEAR(p.M, v.M, 1e-9 * s.M + 1e-15) << "member " << member << " x " << p.x;
            EXPECT_NEAR(p.delta, v.delta, 1e-9 * s.delta + 1e-15) << "member " << member << " x " << p.x;
            if (!step) {
                EXPECT_NEAR(p.Q, v.Q, 1e-9 * s.Q + 1e-15) << "member " << member << " x " << p.x;
            }
        }
    }
}

} // namespace
} // namespace rys
