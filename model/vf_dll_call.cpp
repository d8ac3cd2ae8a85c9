// Girder library: one load row on a simple beam.
//
// Every result is an influence integral of the load over the span:
//   reactions   RL = ∫ w(s) (L − s) / L ds,  RR = ∫ w(s) s / L ds
//   moment at x M  = ∫ w(s) G_M(x, s) ds
//   EIδ at x       = ∫ w(s) G_δ(x, s) ds
// with the simple-beam responses to a unit point load at s:
//   G_M(x, s) = s (L − x) / L                         for s ≤ x
//             = x (L − s) / L                         for s ≥ x
//   G_δ(x, s) = s (L − x) (L² − s² − (L − x)²) / 6L   for s ≤ x
//             = x (L − s) (L² − x² − (L − s)²) / 6L   for s ≥ x
// The load is linear on each piece of a row and each piece is split at x, so
// every integrand is a polynomial of degree at most 4 in s on every interval.
// Three-point Gauss–Legendre integration is exact for polynomials up to degree
// 5: the integrals below are exact up to rounding, at every x, without the
// cancellation that closed forms with 1/c suffer for very short pieces.
#include "model/vf_dll_call.h"

#include <cmath>

#include "model/rys_type.h"

namespace rys {
namespace {

// Gauss–Legendre nodes on [0, 1] and their weights.
constexpr double kNodeOffset = 0.38729833462074168852;  // sqrt(3/5) / 2
constexpr double kNode[3] = {0.5 - kNodeOffset, 0.5, 0.5 + kNodeOffset};
constexpr double kWeight[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};

struct Sums {
    double load = 0;       // ∫ w
    double firstMoment = 0; // ∫ w s
    double left = 0;       // ∫ w over s < x
    double reactionL = 0;  // ∫ w (L − s)
    double moment = 0;     // ∫ w G_M · L
    double deflection = 0; // ∫ w G_δ · 6L
};

class Beam {
public:
    Beam(double span, double x) : L_(span), x_(x) {}

    // A concentrated force p at s.
    void Point(double s, double p) { Add(s, p, s < x_); }

    // Line load varying linearly from w0 at s0 to w1 at s0 + len.
    void Linear(double s0, double len, double w0, double w1) {
        if (len == 0) return;
        const double s1 = s0 + len;
        const double lo = std::fmin(s0, s1), hi = std::fmax(s0, s1);
        if (lo < x_ && x_ < hi) {
            const double wx = w0 + (w1 - w0) * ((x_ - s0) / len);
            Interval(s0, x_, w0, wx);
            Interval(x_, s1, wx, w1);
        } else {
            Interval(s0, s1, w0, w1);
        }
    }

    const Sums& sums() const { return sums_; }
    double span() const { return L_; }

private:
    // One oriented interval that lies wholly on one side of x.
    void Interval(double a, double b, double wa, double wb) {
        const double h = b - a;
        const bool left = 0.5 * (a + b) < x_;
        for (int k = 0; k < 3; ++k) {
            const double t = kNode[k];
            const double s = a + h * t;
            const double w = wa + (wb - wa) * t;
            Add(s, kWeight[k] * h * w, left);
        }
    }

    void Add(double s, double f, bool leftOfX) {
        const double L = L_, x = x_;
        sums_.load += f;
        sums_.firstMoment += f * s;
        if (leftOfX) sums_.left += f;
        sums_.reactionL += f * (L - s);
        if (s <= x) {
            const double u = L - x;
            sums_.moment += f * s * u;
            sums_.deflection += f * s * u * (L * L - s * s - u * u);
        } else {
            const double u = L - s;
            sums_.moment += f * x * u;
            sums_.deflection += f * x * u * (L * L - x * x - u * u);
        }
    }

    double L_, x_;
    Sums sums_;
};

// The falling length of a trapezoid is recovered from the loaded length, which
// was rounded to a Single from the sum of the three lengths; a remainder within
// that rounding is no length at all.
double Remainder(float loaded, double used) {
    const double rest = double(loaded) - used;
    return std::fabs(rest) <= std::ldexp(std::fabs(double(loaded)), -23) ? 0.0 : rest;
}

} // namespace

void VF_CMQGIR(int32_t& status, float& span, float& start, float& loaded, float& shape1,
               float& shape2, float& value, float& height1, float& /*height2*/,
               int32_t& loadType, float& /*reserved*/, float& calcPos, float& resultant,
               float& resultantPos, float& moment, float& reactionL, float& reactionR,
               float& eiDeflection, float& shearAtPos) {
    Beam beam(span, calcPos);
    const double a = start;
    const double q = double(value) * double(height1);
    bool known = true;
    switch (loadType) {
    case LoadPoint:
        beam.Point(a, value);
        break;
    case LoadRisingTriangle:
        beam.Linear(a, shape1, 0.0, q);
        break;
    case LoadFallingTriangle:
        beam.Linear(a, loaded, q, 0.0);
        break;
    case LoadUniform:
        beam.Linear(a, shape2, q, q);
        break;
    case LoadTrapezoid: {
        const double rise = shape1, flat = shape2;
        beam.Linear(a, rise, 0.0, q);
        beam.Linear(a + rise, flat, q, q);
        beam.Linear(a + rise + flat, Remainder(loaded, rise + flat), q, 0.0);
        break;
    }
    case LoadSymTriangle: {
        const double rise = shape1;
        beam.Linear(a, rise, 0.0, q);
        beam.Linear(a + rise, Remainder(loaded, rise), q, 0.0);
        break;
    }
    default:
        known = false;
        break;
    }

    if (!known) {
        status = 1;
        resultant = resultantPos = moment = reactionL = reactionR = eiDeflection = shearAtPos = 0.0f;
        return;
    }

    const Sums& s = beam.sums();
    const double L = beam.span();
    const double rl = s.reactionL / L;
    status = 0;
    resultant = static_cast<float>(s.load);
    resultantPos = static_cast<float>(s.load != 0 ? s.firstMoment / s.load : 0.0);
    moment = static_cast<float>(s.moment / L);
    reactionL = static_cast<float>(rl);
    reactionR = static_cast<float>(s.firstMoment / L);
    eiDeflection = static_cast<float>(s.deflection / (6.0 * L));
    shearAtPos = static_cast<float>(rl - s.left);
}

} // namespace rys
