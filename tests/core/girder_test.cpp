// Girder library: one load row on a simple beam, against textbook values, an
// independent integration of the point-load deflection formula, and
// superposition of load pieces at many positions, inside loaded lengths too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "model/vf_dll_call.h"

namespace rys {
namespace {

// Results of one VF_CMQGIR call, in the order of its output arguments. EId is deflection times EI:
// no stiffness goes in, so the expected formulas leave EI out too.
struct Girder {
    float resultant, firstMoment, M, RL, RR, EId, shear;
    int32_t status;
};

// Fills slots 2..12 as the calculation driver does for one load row.
Girder Call(float L, int type, float value, std::array<float, 4> len, float H, float x) {
    int32_t status = 0, t = type;
    float span = L, start = len[0];
    float loaded = type == 1 ? 0.0f : float(double(len[1]) + len[2] + len[3]);
    // shape1 is the length of the rising part: everything for type 2, the first of three lengths
    // for type 5, half for type 6, so a 2.8 m symmetric triangle gives 1.4. Type 3 leaves both
    // shapes at 0 and is described by start and loaded alone.
    float shape1 = (type == 2 || type == 5) ? len[1] : type == 6 ? len[1] / 2 : 0.0f;
    float shape2 = type == 4 ? len[1] : type == 5 ? len[2] : 0.0f;
    // Both heights get the same H, and a line load acts with value × H: 0.5 × 2 gives the q = 1 of
    // the uniform test. Point loads pass H = 0 and still act with their full value.
    float v = value, h1 = H, h2 = H, reserved = 0, pos = x;
    Girder g{};
    VF_CMQGIR(status, span, start, loaded, shape1, shape2, v, h1, h2, t, reserved, pos,
              g.resultant, g.firstMoment, g.M, g.RL, g.RR, g.EId, g.shear);
    g.status = status;
    return g;
}

void Near(float actual, double expected, double scale, const char* what, double x) {
    // The tolerance follows a typical size of the quantity, not the expected value, which is often
    // zero at the supports and would then demand exact equality. With P = 3 a reaction may be off
    // by 1.5e-6.
    EXPECT_NEAR(actual, expected, 5e-7 * scale) << what << " at x = " << x;
}

// Positions along a 4 m beam: the ends, the quarter points, the middle, inside
// and at the edges of the loaded lengths used below.
const std::vector<float> kPositions = {0.0f, 0.3f, 0.5f, 1.0f, 1.2f, 1.7f, 2.0f,
                                       2.25f, 2.6f, 3.0f, 3.3f, 3.9f, 4.0f};
constexpr float kL = 4.0f;

TEST(Girder, UniformLoadTextbook) {
    const float w = 0.5f, H = 2.0f;
    const double q = 1.0, L = kL;
    for (float xf : kPositions) {
        const double x = xf;
        const Girder g = Call(kL, 4, w, {0, kL, 0, 0}, H, xf);
        const double scaleM = q * L * L / 8, scaleD = 5 * q * std::pow(L, 4) / 384;
        Near(g.RL, q * L / 2, q * L, "RL", x);
        Near(g.RR, q * L / 2, q * L, "RR", x);
        Near(g.M, q * x * (L - x) / 2, scaleM, "M", x);
        Near(g.EId, q * x * (L * L * L - 2 * L * x * x + x * x * x) / 24, scaleD, "EIdelta", x);
        Near(g.shear, q * (L / 2 - x), q * L, "shear", x);
        EXPECT_EQ(g.status, 0);
    }
    const Girder mid = Call(kL, 4, w, {0, kL, 0, 0}, H, kL / 2);
    EXPECT_FLOAT_EQ(mid.M, 2.0f);                      // qL²/8
    EXPECT_FLOAT_EQ(mid.EId, float(5 * 256.0 / 384));  // 5qL⁴/384
}

TEST(Girder, PointLoadTextbook) {
    const double L = kL, P = 3.0;
    // 0 and 4 put the load on a support: one reaction then takes all of P, and moment and
    // deflection must vanish along the whole beam.
    for (float af : {0.0f, 0.8f, 1.5f, 2.0f, 3.1f, 4.0f}) {
        const double a = af, b = L - a;
        for (float xf : kPositions) {
            const double x = xf;
            const Girder g = Call(kL, 1, float(P), {af, 0, 0, 0}, 0.0f, xf);
            Near(g.RL, P * b / L, P, "RL", x);
            Near(g.RR, P * a / L, P, "RR", x);
            // The moment has a kink at the load, hence two branches. At x = a both give P·a·b/L,
            // so it does not matter which one takes the equality.
            const double M = x <= a ? P * b * x / L : P * a * (L - x) / L;
            Near(g.M, M, P * L / 4, "M", x);
            const double D = x <= a ? P * b * x * (L * L - b * b - x * x) / (6 * L)
                                    : P * a * (L - x) * (L * L - a * a - (L - x) * (L - x)) / (6 * L);
            Near(g.EId, D, P * L * L * L / 48, "EIdelta", x);
        }
        const Girder under = Call(kL, 1, float(P), {af, 0, 0, 0}, 0.0f, af);
        Near(under.M, P * a * b / L, P * L / 4, "M under the load", a);
        Near(under.EId, P * a * a * b * b / (3 * L), P * L * L * L / 48, "EIdelta under the load", a);
        // This mid-span formula holds only for a load at or left of the middle. For a = 0.8 it
        // gives 2.4 × (48 − 2.56) / 48 = 2.272.
        if (a <= L / 2) {
            const Girder mid = Call(kL, 1, float(P), {af, 0, 0, 0}, 0.0f, kL / 2);
            Near(mid.EId, P * a * (3 * L * L - 4 * a * a) / 48, P * L * L * L / 48, "EIdelta mid", a);
        }
    }
}

TEST(Girder, WholeSpanTrianglesTextbook) {
    // The expected values use 1.2 in double while the calls get 1.2f. The relative difference of
    // about 4e-8 stays well inside the tolerance of Near.
    const double L = kL, q = 1.2;
    for (float xf : kPositions) {
        const double x = xf;
        // Rising to the right: zero at 0, q at L.
        const Girder r = Call(kL, 2, 1.2f, {0, kL, 0, 0}, 1.0f, xf);
        Near(r.RL, q * L / 6, q * L, "RL", x);
        Near(r.RR, q * L / 3, q * L, "RR", x);
        Near(r.M, q * x * (L * L - x * x) / (6 * L), q * L * L / 8, "M", x);
        Near(r.EId, q * x * (7 * std::pow(L, 4) - 10 * L * L * x * x + 3 * std::pow(x, 4)) / (360 * L),
             q * std::pow(L, 4) / 77, "EIdelta", x);
        // Falling: the mirror image.
        const Girder f = Call(kL, 3, 1.2f, {0, kL, 0, 0}, 1.0f, xf);
        // Measured from the right support, the falling load follows the rising formulas: x = 1 is
        // evaluated at m = 3.
        const double m = L - x;
        Near(f.RL, q * L / 3, q * L, "RL", x);
        Near(f.M, q * m * (L * L - m * m) / (6 * L), q * L * L / 8, "M", x);
        Near(f.EId, q * m * (7 * std::pow(L, 4) - 10 * L * L * m * m + 3 * std::pow(m, 4)) / (360 * L),
             q * std::pow(L, 4) / 77, "EIdelta", x);
    }
    // Symmetric triangle over the span: M = qL²/12 and EIδ = qL⁴/120 at mid-span.
    const Girder s = Call(kL, 6, 1.2f, {0, kL, 0, 0}, 1.0f, kL / 2);
    Near(s.M, q * L * L / 12, q * L * L / 12, "M", L / 2);
    Near(s.EId, q * std::pow(L, 4) / 120, q * std::pow(L, 4) / 120, "EIdelta", L / 2);
}

TEST(Girder, PartialTriangleResultantAndCentroidThroughTheReactions) {
    // Rising triangle from 1.0 over 2.0 m: resultant q·c/2 at b + 2c/3.
    const double L = kL, q = 0.9, b = 1.0, c = 2.0;
    const double W = q * c / 2, xr = b + 2 * c / 3;
    const Girder r = Call(kL, 2, 0.3f, {1.0f, 2.0f, 0, 0}, 3.0f, 2.0f);
    Near(r.RL, W * (L - xr) / L, W, "RL", 2);
    Near(r.RR, W * xr / L, W, "RR", 2);
    Near(r.resultant, W, W, "resultant", 2);
    // The first moment is taken about the left support, so the quotient is a position on the beam,
    // 2.333, and not a distance from the load's start at 1.0.
    Near(r.firstMoment / r.resultant, xr, L, "resultant position", 2);
    // Falling: centroid at b + c/3.
    const Girder f = Call(kL, 3, 0.3f, {1.0f, 2.0f, 0, 0}, 3.0f, 2.0f);
    Near(f.RR, W * (b + c / 3) / L, W, "RR", 2);
}

// Independent reference: the textbook point-load deflection and moment
// integrated over a line load w(s) on [s0, s1] with composite Simpson, split at
// x so that every segment integrates a polynomial.
struct Reference {
    double M, EId;
};
// Each strip w(s)·ds counts as a point load at s, and its moment and deflection at x are added up.
// For w = 1 on 0.5..2.25 and x = 1, the segment left of x gives M = 0.28125 and the right one
// 0.74219, together 1.02344. The range must lie on the beam.
Reference Integrate(double L, double x, double s0, double s1, const std::function<double(double)>& w) {
    std::vector<double> cuts = {s0, s1};
    // Inserting in the middle keeps the cuts ascending. When x is outside the load or at its edge,
    // one segment is enough.
    if (s0 < x && x < s1) cuts.insert(cuts.begin() + 1, x);
    double M = 0, D = 0;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double a = cuts[k], e = cuts[k + 1];
        // Simpson needs an even n. It is exact up to third degree; a triangular load makes the
        // deflection integrand fourth degree, and 400 intervals push the remaining error far below
        // the 1e-6 allowed.
        const int n = 400;
        const double h = (e - a) / n;
        for (int i = 0; i <= n; ++i) {
            const double s = a + i * h;
            const double f = ((i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2)) * h / 3 * w(s);
            const double bs = L - s;
            if (x <= s) {
                M += f * bs * x / L;
                D += f * bs * x * (L * L - bs * bs - x * x) / (6 * L);
            } else {
                M += f * s * (L - x) / L;
                D += f * s * (L - x) * (L * L - s * s - (L - x) * (L - x)) / (6 * L);
            }
        }
    }
    return {M, D};
}

TEST(Girder, PartialLoadsAgainstIntegratedPointLoadResponse) {
    const double L = kL;
    // Uniform 0.5..2.25, rising 1.0..3.0, falling 0.3..1.7, each q = 1.
    struct Shape {
        int type;
        std::array<float, 4> len;
        std::function<double(double)> w;
    };
    // These starts and lengths are exact in binary, so the float call and the double reference see
    // the same ends. The falling piece runs from 0.25 to 1.75.
    const std::vector<Shape> shapes = {
        {4, {0.5f, 1.75f, 0, 0}, [](double) { return 1.0; }},
        {2, {1.0f, 2.0f, 0, 0}, [](double s) { return (s - 1) / 2; }},
        {3, {0.25f, 1.5f, 0, 0}, [](double s) { return (1.75 - s) / 1.5; }},
    };
    for (const Shape& sh : shapes) {
        const double s0 = sh.len[0], s1 = double(sh.len[0]) + sh.len[1];
        for (float xf : kPositions) {
            const Girder g = Call(kL, sh.type, 1.0f, sh.len, 1.0f, xf);
            const Reference ref = Integrate(L, xf, s0, s1, sh.w);
            EXPECT_NEAR(g.M, ref.M, 1e-6) << "type " << sh.type << " x " << xf;
            EXPECT_NEAR(g.EId, ref.EId, 1e-6) << "type " << sh.type << " x " << xf;
        }
    }
}

TEST(Girder, TrapezoidIsItsThreePieces) {
    const float w = 0.35f, H = 1.82f;
    const std::array<float, 4> trap{0.5f, 0.7f, 1.3f, 0.9f};  // 0.5 | 1.2 | 2.5 | 3.4
    for (float xf : kPositions) {
        const Girder t = Call(kL, 5, w, trap, H, xf);
        const Girder r = Call(kL, 2, w, {0.5f, 0.7f, 0, 0}, H, xf);
        const Girder u = Call(kL, 4, w, {1.2f, 1.3f, 0, 0}, H, xf);
        const Girder f = Call(kL, 3, w, {2.5f, 0.9f, 0, 0}, H, xf);
        // All moments are zero at the supports; the added 1e-3 keeps the allowance above zero
        // there.
        const double scale = std::fabs(double(r.M) + u.M + f.M) + 1e-3;
        EXPECT_NEAR(t.M, double(r.M) + u.M + f.M, 1e-6 * scale) << xf;
        EXPECT_NEAR(t.RL, double(r.RL) + u.RL + f.RL, 1e-6) << xf;
        EXPECT_NEAR(t.RR, double(r.RR) + u.RR + f.RR, 1e-6) << xf;
        EXPECT_NEAR(t.EId, double(r.EId) + u.EId + f.EId, 1e-6) << xf;
    }
}

TEST(Girder, SymmetricTriangleIsItsTwoHalves) {
    for (float xf : kPositions) {
        const Girder s = Call(kL, 6, 1.0f, {0.6f, 2.8f, 0, 0}, 1.0f, xf);  // peak at 2.0
        const Girder r = Call(kL, 2, 1.0f, {0.6f, 1.4f, 0, 0}, 1.0f, xf);
        const Girder f = Call(kL, 3, 1.0f, {2.0f, 1.4f, 0, 0}, 1.0f, xf);
        EXPECT_NEAR(s.M, double(r.M) + f.M, 1e-6) << xf;
        EXPECT_NEAR(s.RL, double(r.RL) + f.RL, 1e-6) << xf;
        EXPECT_NEAR(s.EId, double(r.EId) + f.EId, 1e-6) << xf;
    }
}

TEST(Girder, TrapezoidWithoutSlopesIsUniform) {
    for (float xf : kPositions) {
        // The slopes of zero length must contribute nothing. A NaN from dividing by such a length
        // would fail the comparisons below.
        const Girder t = Call(kL, 5, 0.2f, {0.3f, 0, 3.3f, 0}, 2.0f, xf);
        const Girder u = Call(kL, 4, 0.2f, {0.3f, 3.3f, 0, 0}, 2.0f, xf);
        EXPECT_FLOAT_EQ(t.M, u.M) << xf;
        EXPECT_FLOAT_EQ(t.EId, u.EId) << xf;
        EXPECT_FLOAT_EQ(t.RL, u.RL) << xf;
    }
}

TEST(Girder, UnknownTypeWritesZerosOverThePreviousRow) {
    int32_t status = 0, type = 9;
    float span = 4, start = 1, loaded = 1, s1 = 0, s2 = 1, v = 2, h1 = 1, h2 = 1, res = 0, pos = 2;
    // The helper Call starts from a zeroed Girder, which would hide outputs that were never
    // written, so this test calls directly.
    float o13 = 5, o14 = 5, M = 5, RL = 5, RR = 5, D = 5, o19 = 5;  // left by an earlier row
    VF_CMQGIR(status, span, start, loaded, s1, s2, v, h1, h2, type, res, pos, o13, o14, M, RL, RR, D, o19);
    EXPECT_EQ(status, 1);
    for (float out : {o13, o14, M, RL, RR, D, o19}) EXPECT_EQ(out, 0.0f);
}

TEST(Girder, ZeroSpanGivesNonFiniteResultsWithoutTrapping) {
    // P·b/L becomes 0/0 here. Either NaN or infinity satisfies the test, as long as the call
    // returns.
    const Girder g = Call(0.0f, 1, 1.0f, {0, 0, 0, 0}, 0.0f, 0.0f);
    EXPECT_FALSE(std::isfinite(g.RL));
    EXPECT_FALSE(std::isfinite(g.M));
    EXPECT_FALSE(std::isfinite(g.EId));
}

TEST(Girder, VeryShortPieceHasNoCancellation) {
    // A rising triangle 1 µm long at mid-span: a point load q·c/2 at its centroid.
    const float c = 1e-6f;
    // Floats near 2 are about 2.4e-7 apart, so an end position of 2 + 1e-6 rounded to float would
    // miss the length by nearly 5 %. Results built on such a difference could not meet the
    // tolerance of 2.5e-10.
    const Girder g = Call(kL, 2, 1000.0f, {2.0f, c, 0, 0}, 1.0f, 1.0f);
    const double P = 1000.0 * double(c) / 2, a = 2.0 + 2.0 * double(c) / 3;
    Near(g.RL, P * (kL - a) / kL, P, "RL", 1);
    // x = 1 lies left of the load, so this is the left branch of the point-load formula with L² =
    // 16.
    Near(g.EId, P * (kL - a) * 1.0 * (16.0 - (kL - a) * (kL - a) - 1.0) / (6 * kL), P, "EIdelta", 1);
}

} // namespace
} // namespace rys
