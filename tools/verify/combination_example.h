// The section of the verification document on the load combinations: a
// roof beam in a heavy-snow area with fixed, live and snow rows, each
// combination's stresses and deflection worked out by hand beside the
// program's, and the governing combination of each check.
#pragma once

#include <array>
#include <ostream>
#include <vector>

#include "model/job.h"
#include "tools/verify/document.h"

namespace rys::verify {

// The hand values of one combination, internal units (t, m, cm, kgf/cm²).
struct CombinationHand {
    double durationFactor = 0, snowFactor = 0;
    bool longTerm = true;
    double q = 0, M = 0, Q = 0, EIDelta = 0, Ee = 0, delta = 0, spanRatio = 0;
    double sigma = 0, tau = 0, fb = 0, fs = 0;
    std::array<double, 4> ratios{};  // σ/fb, τ/fs, δ/δa, N/(L/δ); the last two 0 when not judged
};

// The example's job: member 1 the roof beam, its rows G, P and S.
Job CombinationExampleJob();

// The combinations of the example by hand: 長期 G+P, 長期積雪 G+P+0.7S,
// 短期積雪 G+P+S, and the governing one of each check (-1 for none).
std::vector<CombinationHand> CombinationHandValues(const Job& job);
std::array<int, 4> HandGoverning(const std::vector<CombinationHand>& hand);

void CombinationExample(std::ostream& d, const DocumentInput& in);

} // namespace rys::verify
