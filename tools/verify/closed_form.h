// The textbook solutions of a statically determinate Euler–Bernoulli beam
// under point forces and linearly varying line loads, written with
// singularity (Macaulay) functions ⟨x − a⟩ⁿ, which are 0 for x < a:
//
//   F(x) = Σ P⟨x − a⟩ + Σ [w0⟨x − s0⟩²/2 + k⟨x − s0⟩³/6 − w1⟨x − s1⟩²/2 − k⟨x − s1⟩³/6]
//   G(x) = Σ P⟨x − a⟩³/6 + Σ [w0⟨x − s0⟩⁴/24 + k⟨x − s0⟩⁵/120 − w1⟨x − s1⟩⁴/24 − k⟨x − s1⟩⁵/120]
//
// for a line load from w0 at s0 to w1 at s1 with slope k = (w1 − w0)/(s1 − s0):
// F is the moment about x of the load left of x, G its second integral.
// With W the total load and S its moment about the left end:
//
//   simple beam  RR = S / L, RL = W − RR
//                M(x)   = RL·x − F(x)                       (sagging positive)
//                EIδ(x) = C·x − RL·x³/6 + G(x), C = (RL·L³/6 − G(L)) / L
//   cantilever   Q = W, fixed at x = 0
//                M(x)   = S − W·x + F(x)                    (hogging positive)
//                EIδ(x) = S·x²/2 − W·x³/6 + G(x)
//
// δ is downward positive. Everything is evaluated in double.
#pragma once

#include "tools/verify/beam_set.h"
#include "tools/verify/load_pieces.h"

namespace rys::verify {

class ClosedForm {
public:
    ClosedForm(Support support, double span, const Loading& loading);

    // Simple beam: the reactions, upward positive. Cantilever: the shear at
    // the fixed end (left) and 0 (right).
    double ReactionLeft() const { return reactionL_; }
    double ReactionRight() const { return reactionR_; }
    double Moment(double x) const;
    double EIDeflection(double x) const;

private:
    double F(double x) const;
    double G(double x) const;

    Support support_;
    double L_;
    Loading loading_;
    double total_ = 0, firstMoment_ = 0;
    double reactionL_ = 0, reactionR_ = 0, slopeTerm_ = 0;
};

} // namespace rys::verify
