// Forces and deflection at x from the load moments on both sides of x
// (load_pieces.h): l[k] = ∫left w s^k, r[k] = ∫right w (L − s)^k, u = L − x.
// Loads and deflections are downward positive, moments sagging positive,
// Q = dM/dx, EI·δ'' = −M. Units t, m, t·m, t·m³.
//
// Simple beam, pinned at both ends (unit load at s: G_M = s·u/L left of x,
// x·(L − s)/L right of x, and the textbook G_δ):
//   L·RL     = L·l0 − l1 + r1            L·RR = l1 + L·r0 − r1
//   L·M      = u·l1 + x·r1
//   6L·EIδ   = u·((L² − u²)·l1 − l3) + x·((L² − x²)·r1 − r3)
//   6L·EIδ'  = (3u² − L²)·l1 + l3 + (L² − 3x²)·r1 − r3
//   Q(x+)    = RL − l0                   (a point force at x is left of x)
// Cantilever, fixed at x = 0, free at x = L:
//   M        = r1 − u·r0                 (hogging: negative for downward loads)
//   Q(x+)    = r0
//   6·EIδ    = 3x·l2 − l3 + x²·((3L − x)·r0 − 3·r1)
//   2·EIδ'   = l2 + x·(2L − x)·r0 − 2x·r1
#pragma once

#include "model/load_pieces.h"

namespace rys::span {

inline double SimpleReactionLTimesL(const SpanSums& s, double L) { return L * s.left[0] - s.left[1] + s.right[1]; }
inline double SimpleReactionRTimesL(const SpanSums& s, double L) { return s.left[1] + L * s.right[0] - s.right[1]; }
inline double SimpleMomentTimesL(const SpanSums& s, double L, double x) {
    return (L - x) * s.left[1] + x * s.right[1];
}
inline double SimpleEIDeflectionTimes6L(const SpanSums& s, double L, double x) {
    const double u = L - x;
    return u * ((L * L - u * u) * s.left[1] - s.left[3]) + x * ((L * L - x * x) * s.right[1] - s.right[3]);
}
inline double SimpleEISlopeTimes6L(const SpanSums& s, double L, double x) {
    const double u = L - x;
    return (3.0 * u * u - L * L) * s.left[1] + s.left[3] + (L * L - 3.0 * x * x) * s.right[1] - s.right[3];
}

// A simple beam's L·M and 6L·EIδ at x, both at once from a row's
// SimpleBeamSums: lane by lane the forms above, the same operations in the
// same order, with what depends on L and x alone worked out once a member.
class SimpleMomentAndDeflectionAt {
public:
    using Pair = SimpleBeamSums::Pair;
    SimpleMomentAndDeflectionAt(double L, double x) : ux_{L - x, x}, c_{L * L - (L - x) * (L - x), L * L - x * x} {}
    // {L·M, 6L·EIδ}
    Pair TimesL(const SimpleBeamSums& s) const {
        const Pair m = ux_ * s.First(), d = ux_ * (c_ * s.First() - s.Third());
        return Pair{m[0], d[0]} + Pair{m[1], d[1]};
    }

private:
    Pair ux_, c_;  // {u, x}, {L² − u², L² − x²}
};

inline double CantileverMoment(const SpanSums& s, double L, double x) { return s.right[1] - (L - x) * s.right[0]; }
inline double CantileverEIDeflection(const SpanSums& s, double L, double x) {
    return (3.0 * x * s.left[2] - s.left[3] + x * x * ((3.0 * L - x) * s.right[0] - 3.0 * s.right[1])) / 6.0;
}
inline double CantileverEISlope(const SpanSums& s, double L, double x) {
    return 0.5 * (s.left[2] + x * (2.0 * L - x) * s.right[0] - 2.0 * x * s.right[1]);
}

} // namespace rys::span
