// Moment, shear and deflection of one member along its whole span, and their
// largest values with the positions where they occur.
//
// Conventions (internal units, whatever the job's output units):
//   x      m from the left end (a cantilever's fixed end)
//   M      t·m, sagging positive: a cantilever under downward loads is negative
//   Q      t, Q = dM/dx: a simple beam's Q(0+) is the left reaction
//   δ      cm, downward positive
// The loads are the member's rows split into the pieces of the calculation
// (load_pieces.h), all rows superposed. At any x the values come from the
// same piece evaluator as the calculation; at the member's moment position a
// simple beam's M and δ equal CalculateMember's to the rounding of its Singles,
// and a cantilever's −M(0) and δ(L) are its fixed-end moment and free-end
// deflection.
//
// Between two neighbouring break points (the ends, every point force, every
// end of a line load) the load is linear, so Q is a quadratic, M a cubic and
// δ a quintic in x: each segment keeps their Taylor coefficients, from which
// the lines are drawn and the extremes are found as roots (not by sampling).
// The segments follow on from the values at x = 0; the lines end exactly at
// the evaluator's values at x = L.
#pragma once

#include <vector>

#include "model/load_pieces.h"
#include "model/rys_type.h"

namespace rys {

// Which limit at a point force, where Q steps: just left or just right of x.
enum class SpanSide { Left, Right };

struct SpanValues {
    double M = 0, Q = 0, delta = 0;
};

struct SpanPoint {
    double x = 0, M = 0, Q = 0, delta = 0;
};

// A largest magnitude: the signed value and its position. At a step of Q the
// value is the larger side's.
struct SpanExtreme {
    double value = 0, x = 0;
};

struct SpanMaxima {
    SpanExtreme moment, shear, deflection;
    // The end shears as the calculation gives them: a simple beam's reactions
    // (upward positive), a cantilever's total load at the fixed end and 0.
    double shearLeft = 0, shearRight = 0;
};

// How far the value at the calculation's position falls short of the largest
// along the span, as a fraction of the largest: 1 − |at| / |largest|, 0 when it
// does not fall short. A shortfall above ShortfallToWarn is worth a warning.
inline constexpr double ShortfallToWarn = 0.01;
double Shortfall(double atPosition, double largest);

class SpanLines {
public:
    // Member `beam` with its load values divided by the input unit factor.
    SpanLines(const BeamRecord& beam, float inputUnitFactor);

    // A span that is finite and above 0 on a simple beam or a cantilever; the
    // other calls give zeros and empty lines otherwise.
    bool Valid() const { return valid_; }
    double Span() const { return L_; }
    bool Cantilever() const { return cantilever_; }

    // The values at x, straight from the piece evaluator.
    SpanValues At(double x, SpanSide side = SpanSide::Right) const;

    // 0, L and the load break points inside the span, ascending, each once.
    const std::vector<double>& BreakPoints() const { return breaks_; }

    SpanMaxima Maxima() const;

    // `points` equidistant positions from 0 to L (at least 2) merged with the
    // break points; at a point force inside the span Q's step shows as two
    // points at the same x, the left limit first.
    std::vector<SpanPoint> Sample(int points) const;

private:
    // The lines on [x0, x0 + h]: with t = x − x0, the load is w0 + w1·t and
    //   Q = Q0 − w0 t − w1 t²/2,  M = M0 + Q0 t − w0 t²/2 − w1 t³/6,
    //   EIθ = θ0 − M0 t − Q0 t²/2 + w0 t³/6 + w1 t⁴/24,
    //   EIδ = δ0 + θ0 t − M0 t²/2 − Q0 t³/6 + w0 t⁴/24 + w1 t⁵/120.
    struct Segment {
        double x0 = 0, h = 0;
        double M0 = 0, Q0 = 0, theta0 = 0, eiDelta0 = 0, w0 = 0, w1 = 0;
        double pointAtStart = 0;  // the point forces at x0, by which Q steps down there
        SpanValues At(double t, double deflectionScale) const;
        double EIDeflection(double t) const;
    };

    SpanSums SumsAt(double x) const;

    bool valid_ = false;
    bool cantilever_ = false;
    double L_ = 0;
    double deflectionScale_ = 0;  // cm per t·m³
    double shearLeft_ = 0, shearRight_ = 0;
    std::vector<LoadPiece> pieces_;  // every length positive
    std::vector<double> breaks_;
    std::vector<Segment> segments_;
};

} // namespace rys
