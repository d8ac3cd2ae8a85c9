// Cantilever statics and the deflection conversion, checked against textbook
// values and against an independent integration of the cantilever's response
// to a point load.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "model/lib_cal.h"

namespace rys {
namespace {

// Tolerance for a Single result that is exact in double: a few ulps.
void ExpectSingleNear(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 4e-7 * std::fabs(expected) + 1e-12) << what;
}

void ExpectEffect(const CantileverEffect& e, double M, double Q, double EId) {
    ExpectSingleNear(e.M, M, "M");
    ExpectSingleNear(e.Q, Q, "Q");
    ExpectSingleNear(e.EIDelta, EId, "EIdelta");
}

// Reference by integration: a line load w(s) on a cantilever of length L gives
// Q = ∫w, M = ∫w·s and a free-end EIδ = ∫w·s²(3L − s)/6 (the textbook point
// load response). Composite Simpson on [b, b + c], exact for these cubic-times-
// linear integrands up to rounding.
CantileverEffect ByIntegration(double L, double b, double c, const std::function<double(double)>& w) {
    const int n = 200;
    const double h = c / n;
    double q = 0, m = 0, d = 0;
    for (int k = 0; k <= n; ++k) {
        const double s = b + k * h;
        const double f = (k == 0 || k == n) ? 1 : (k % 2 ? 4 : 2);
        const double ws = w(s) * f * h / 3;
        q += ws;
        m += ws * s;
        d += ws * s * s * (3 * L - s) / 6;
    }
    return {float(m), float(q), float(d)};
}

TEST(CantileverPieces, TextbookValues) {
    const float L = 3.0f, P = 2.0f, q = 1.5f;
    const double l = L;
    // Point load at the fixed end and at the free end.
    ExpectEffect(CantileverPointLoad(L, P, 0.0f), 0, P, 0);
    ExpectEffect(CantileverPointLoad(L, P, L), P * l, P, P * l * l * l / 3);
    // Whole-span pieces.
    ExpectEffect(CantileverUniform(L, q, 0, L), q * l * l / 2, q * l, q * std::pow(l, 4) / 8);
    ExpectEffect(CantileverRisingTriangle(L, q, 0, L), q * l * l / 3, q * l / 2,
                 11 * q * std::pow(l, 4) / 120);
    ExpectEffect(CantileverFallingTriangle(L, q, 0, L), q * l * l / 6, q * l / 2,
                 q * std::pow(l, 4) / 30);
}

struct PieceCase {
    float L, b, c;
};

class CantileverPieceTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(CantileverPieceTest, MatchesIntegratedPointLoadResponse) {
    const auto [L, b, c] = GetParam();
    const float q = 2.5f;
    const double bd = b, cd = c;
    const CantileverEffect uniform = CantileverUniform(L, q, b, c);
    const CantileverEffect rising = CantileverRisingTriangle(L, q, b, c);
    const CantileverEffect falling = CantileverFallingTriangle(L, q, b, c);
    const CantileverEffect refU = ByIntegration(L, b, c, [&](double) { return q; });
    const CantileverEffect refR = ByIntegration(L, b, c, [&](double s) { return q * (s - bd) / cd; });
    const CantileverEffect refF = ByIntegration(L, b, c, [&](double s) { return q * (bd + cd - s) / cd; });
    ExpectEffect(uniform, refU.M, refU.Q, refU.EIDelta);
    ExpectEffect(rising, refR.M, refR.Q, refR.EIDelta);
    ExpectEffect(falling, refF.M, refF.Q, refF.EIDelta);
    // Rising plus falling over the same length is the uniform piece.
    ExpectSingleNear(rising.EIDelta + falling.EIDelta, uniform.EIDelta, "sum EIdelta");
    ExpectSingleNear(rising.M + falling.M, uniform.M, "sum M");
}

INSTANTIATE_TEST_SUITE_P(Positions, CantileverPieceTest, ::testing::Values(
    PieceCase{3.0f, 0.0f, 3.0f},    // whole span
    PieceCase{3.0f, 0.0f, 1.0f},    // at the support
    PieceCase{3.0f, 1.0f, 2.0f},    // ending at the free end
    PieceCase{3.0f, 0.5f, 1.25f},   // in the middle
    PieceCase{1.82f, 0.91f, 0.455f},
    PieceCase{5.0f, 4.9f, 0.1f}));  // short piece near the tip

TEST(CantileverLoadRow, PointLoadHasNoHeightFactor) {
    const std::array<float, 4> len{1.5f, 0, 0, 0};
    EXPECT_EQ(CantileverLoadRow(3.0f, 1, 2.0f, len, 0.0f), CantileverPointLoad(3.0f, 2.0f, 1.5f));
    EXPECT_EQ(CantileverLoadRow(3.0f, 1, 2.0f, len, 7.0f), CantileverPointLoad(3.0f, 2.0f, 1.5f));
}

TEST(CantileverLoadRow, AreaLoadTimesHeightIsTheLineLoad) {
    const std::array<float, 4> len{0.5f, 2.0f, 0, 0};
    const float w = 0.4f, H = 2.5f, q = float(double(w) * H);
    EXPECT_EQ(CantileverLoadRow(3.0f, 2, w, len, H), CantileverRisingTriangle(3.0f, q, 0.5f, 2.0f));
    EXPECT_EQ(CantileverLoadRow(3.0f, 3, w, len, H), CantileverFallingTriangle(3.0f, q, 0.5f, 2.0f));
    EXPECT_EQ(CantileverLoadRow(3.0f, 4, w, len, H), CantileverUniform(3.0f, q, 0.5f, 2.0f));
}

TEST(CantileverLoadRow, TrapezoidIsItsThreePieces) {
    const float L = 4.0f, w = 0.3f, H = 1.82f, q = float(double(w) * H);
    const std::array<float, 4> len{0.4f, 0.8f, 1.2f, 0.6f};
    const CantileverEffect row = CantileverLoadRow(L, 5, w, len, H);
    const CantileverEffect r = CantileverRisingTriangle(L, q, 0.4f, 0.8f);
    const CantileverEffect u = CantileverUniform(L, q, 1.2f, 1.2f);
    const CantileverEffect f = CantileverFallingTriangle(L, q, 2.4f, 0.6f);
    ExpectEffect(row, double(r.M) + u.M + f.M, double(r.Q) + u.Q + f.Q,
                 double(r.EIDelta) + u.EIDelta + f.EIDelta);
    // Against the integrated response of the trapezoid as one shape.
    const CantileverEffect ref = ByIntegration(L, 0.4, 2.6, [&](double s) {
        if (s < 1.2) return q * (s - 0.4) / 0.8;
        if (s < 2.4) return double(q);
        return q * (3.0 - s) / 0.6;
    });
    EXPECT_NEAR(row.EIDelta, ref.EIDelta, 1e-4 * ref.EIDelta);  // Simpson across the kinks
    EXPECT_NEAR(row.M, ref.M, 1e-4 * ref.M);
}

TEST(CantileverLoadRow, TrapezoidWithoutSlopesIsUniform) {
    const std::array<float, 4> len{0.5f, 0.0f, 2.0f, 0.0f};
    const CantileverEffect trap = CantileverLoadRow(3.0f, 5, 0.2f, len, 2.0f);
    const CantileverEffect uni = CantileverLoadRow(3.0f, 4, 0.2f, {0.5f, 2.0f, 0, 0}, 2.0f);
    EXPECT_EQ(trap, uni);
}

TEST(CantileverLoadRow, SymmetricTriangleIsTwoHalves) {
    const float L = 3.0f, q = 1.0f;
    const CantileverEffect sym = CantileverLoadRow(L, 6, q, {0.6f, 1.8f, 0, 0}, 1.0f);
    const CantileverEffect halves = CantileverLoadRow(L, 5, q, {0.6f, 0.9f, 0, 0.9f}, 1.0f);
    ExpectEffect(sym, halves.M, halves.Q, halves.EIDelta);
    // Resultant q·c/2 at the peak.
    ExpectSingleNear(sym.Q, 0.9, "Q");
    ExpectSingleNear(sym.M, 0.9 * 1.5, "M");
}

TEST(CantileverLoadRow, UnknownTypeContributesNothing) {
    for (int type : {0, 7, -1, 100})
        EXPECT_EQ(CantileverLoadRow(3.0f, type, 5.0f, {1, 1, 1, 0}, 1.0f), CantileverEffect{}) << type;
}

TEST(CantileverLoadRow, UpwardLoadKeepsItsSign) {
    const CantileverEffect up = CantileverLoadRow(2.0f, 1, -1.0f, {2.0f, 0, 0, 0}, 0);
    ExpectEffect(up, -2.0, -1.0, -8.0 / 3);
}

TEST(DeflectionConversion, TonMetreCubedToCentimetres) {
    // 1 t·m³ = 10⁹ kgf·cm³; E = 100000 kgf/cm², I = 10000 cm⁴: δ = 1 cm.
    EXPECT_FLOAT_EQ(DeflectionFromEI(1.0f, 100000.0f, 10000.0f), 1.0f);
    EXPECT_FLOAT_EQ(DeflectionFromEI(-0.5f, 50000.0f, 13824.0f), float(-0.5e9 / (50000.0 * 13824.0)));
}

TEST(DeflectionConversion, ZeroStiffnessGivesInfinityOrNaN) {
    EXPECT_EQ(DeflectionFromEI(1.0f, 0.0f, 100.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(DeflectionFromEI(-1.0f, 100.0f, 0.0f), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(DeflectionFromEI(0.0f, 0.0f, 100.0f)));
}

} // namespace
} // namespace rys
