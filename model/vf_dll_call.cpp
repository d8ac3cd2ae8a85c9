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

// Load integrals, split by the side of x on which the load lies. With
// u = L − x and v = L − s:
//   L·M    = u·∫left w s + x·∫right w v
//   6L·EIδ = u·∫left w s (L² − u² − s²) + x·∫right w v (L² − x² − v²)
struct Sums {
    double load = 0;        // ∫ w
    double firstMoment = 0; // ∫ w s
    double reactionL = 0;   // ∫ w (L − s)
    double left = 0;        // ∫ w over s < x (for the shear at x)
    double leftS1 = 0;      // ∫ w s    over s ≤ x
    double leftS3 = 0;      // ∫ w s³   over s ≤ x
    double rightV1 = 0;     // ∫ w v    over s ≥ x
    double rightV3 = 0;     // ∫ w v³   over s ≥ x
};

class Beam {
public:
    Beam(double span, double x) : L_(span), x_(x) {}

    // A concentrated force p at s.
    void Point(double s, double p) {
        if (s < x_) sums_.left += p;
        if (s <= x_) AddLeft(s, p);
        else AddRight(s, p);
    }

    // Line load varying linearly from w0 at s0 to w1 at s0 + len.
    void Linear(double s0, double len, double w0, double w1) {
        if (len == 0) return;
        const double s1 = s0 + len;
        const bool inside = len > 0 ? (s0 < x_ && x_ < s1) : (s1 < x_ && x_ < s0);
        if (inside) {
            const double wx = w0 == w1 ? w0 : w0 + (w1 - w0) * ((x_ - s0) / len);
            Interval(s0, x_, w0, wx, len > 0);
            Interval(x_, s1, wx, w1, len < 0);
        } else {
            Interval(s0, s1, w0, w1, 0.5 * (s0 + s1) < x_);
        }
    }

    double span() const { return L_; }
    double Load() const { return sums_.load; }
    double FirstMoment() const { return sums_.firstMoment; }
    double ReactionLTimesL() const { return sums_.reactionL; }
    double LoadLeftOfX() const { return sums_.left; }
    double MomentTimesL() const {
        return (L_ - x_) * sums_.leftS1 + x_ * sums_.rightV1;
    }
    double EIDeflectionTimes6L() const {
        const double u = L_ - x_;
        return u * ((L_ * L_ - u * u) * sums_.leftS1 - sums_.leftS3) +
               x_ * ((L_ * L_ - x_ * x_) * sums_.rightV1 - sums_.rightV3);
    }

private:
    // One oriented interval that lies wholly on one side of x.
    void Interval(double a, double b, double wa, double wb, bool leftOfX) {
        const double h = b - a;
        for (int k = 0; k < 3; ++k) {
            const double t = kNode[k];
            const double s = a + h * t;
            const double f = kWeight[k] * h * (wa + (wb - wa) * t);
            if (leftOfX) {
                sums_.left += f;
                AddLeft(s, f);
            } else {
                AddRight(s, f);
            }
        }
    }

    void AddLeft(double s, double f) {
        const double fs = f * s;
        sums_.load += f;
        sums_.firstMoment += fs;
        sums_.reactionL += f * (L_ - s);
        sums_.leftS1 += fs;
        sums_.leftS3 += fs * s * s;
    }

    void AddRight(double s, double f) {
        const double v = L_ - s, fv = f * v;
        sums_.load += f;
        sums_.firstMoment += f * s;
        sums_.reactionL += fv;
        sums_.rightV1 += fv;
        sums_.rightV3 += fv * v * v;
    }

    double L_, x_;
    Sums sums_;
};

// The falling length of a trapezoid is recovered from the loaded length, which
// was rounded to a Single from the sum of the three lengths; a remainder within
// that rounding is no length at all.
double Remainder(float loaded, double used) {
    const double rest = double(loaded) - used;
    return std::fabs(rest) <= 0x1.0p-23 * std::fabs(double(loaded)) ? 0.0 : rest;
}

} // namespace

void VF_CMQGIR(int32_t& status, float& span, float& start, float& loaded, float& shape1,
               float& shape2, float& value, float& height1, float& /*height2*/,
               int32_t& loadType, float& /*reserved*/, float& calcPos, float& resultant,
               float& firstMoment, float& moment, float& reactionL, float& reactionR,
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
        resultant = firstMoment = moment = reactionL = reactionR = eiDeflection = shearAtPos = 0.0f;
        return;
    }

    const double invL = 1.0 / beam.span();
    const double load = beam.Load(), rl = beam.ReactionLTimesL() * invL;
    status = 0;
    resultant = static_cast<float>(load);
    firstMoment = static_cast<float>(beam.FirstMoment());
    moment = static_cast<float>(beam.MomentTimesL() * invL);
    reactionL = static_cast<float>(rl);
    reactionR = static_cast<float>(beam.FirstMoment() * invL);
    eiDeflection = static_cast<float>(beam.EIDeflectionTimes6L() * invL / 6.0);
    shearAtPos = static_cast<float>(rl - beam.LoadLeftOfX());
}

} // namespace rys
