// The program's own results for a verification beam: the beam is entered as
// member 1 of a job in conventional units and calculated by CalculateMember,
// exactly as the result window and the report do it.
#pragma once

#include "model/rys_type.h"
#include "tools/verify/beam_set.h"

namespace rys::verify {

struct EngineResult {
    double M = 0;        // t·m at the position (simple beam) or at the fixed end
    double QL = 0, QR = 0;  // t
    double EIDelta = 0;  // t·m³ at the position (simple beam) or at the free end
};

// The beam as member 1 of a job enters it: a 100 % effective rectangle of
// species class 1, its moment position `position` (mid-span is "梁中央").
BeamRecord EngineMember(const Beam& beam, float position);

// The member's stiffness E·I in t·m², from its effective Young's modulus and
// moment of inertia as the calculation rounds them.
double EngineStiffness(const Beam& beam);

// A simple beam evaluated at `position` (m from the left end; mid-span is
// entered as "梁中央"); a cantilever ignores it. E·I·δ is formed back from the
// deflection in cm with the member's E and I.
EngineResult RunEngine(const Beam& beam, float position);

} // namespace rys::verify
