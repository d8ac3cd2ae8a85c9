// A beam's loads as elementary pieces: point forces and line loads that vary
// linearly over an interval. The closed forms and the finite-element model
// both start from these; they read the load rows on their own, from the
// meaning of the six load types, and never through the program's statics.
#pragma once

#include <vector>

#include "tools/verify/beam_set.h"

namespace rys::verify {

struct PointForce {
    double at = 0;      // m from the left end
    double force = 0;   // t, downward positive
};

// A line load from w0 at `from` to w1 at `to` (t/m, downward positive).
struct LinearLoad {
    double from = 0, to = 0;
    double w0 = 0, w1 = 0;

    double At(double x) const { return w0 + (w1 - w0) * (x - from) / (to - from); }
};

struct Loading {
    std::vector<PointForce> points;
    std::vector<LinearLoad> lines;
};

// Every row split into its pieces. The Single inputs are read as they are
// stored; lengths are added and the line load w × H is formed in double.
// Pieces of zero length are left out; a row of an unknown type adds nothing.
Loading PiecesOf(const Beam& beam);

// The positions a mesh must have nodes at: both ends, every point force,
// every end of a line load and the beam's moment positions; sorted, each once.
std::vector<double> BreakPoints(const Beam& beam, const Loading& loading);

} // namespace rys::verify
