// The members of the design check: every section shape, both unit systems in
// and out, long and short term, each species class and a user class with its
// own allowable stresses, the member's own and the default deflection limits,
// upward loads, and members loaded to just under and just over each limit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/rys_type.h"

namespace rys::verify {

struct DesignMember {
    std::string id;            // "W1" (worked out in full), "D01", "R-σ-"…
    std::string note;          // what the member shows
    int inputUnit = UnitConventional, outputUnit = UnitConventional;
    BeamRecord beam;           // as stored; Fbo, Fso and Eo are taken from its class when the job is made
    BeamFactors factors;
    // The allowable stress editor's values of the member's class (kgf/cm²),
    // 0 for none.
    float classFbo = 0, classFso = 0, classEo = 0;
};

// The base strengths of a species class (N/mm²) as the timber tables give
// them, and the values a member takes from them: Fb / 3, Fs / 3 and E in
// kgf/cm² (÷ 9.80665 × 100).
struct BaseStrengths {
    double Fb = 0, Fs = 0, E = 0;
};
BaseStrengths ClassBaseStrengths(int speciesClass);  // 1..8

// The members, in the document's order.
std::vector<DesignMember> DesignMembers();

// The three members worked out step by step.
inline constexpr std::array<const char*, 3> kWorkedMembers = {"W1", "W2", "W3"};

} // namespace rys::verify
