// Load combinations of a member whose load rows have load cases: fixed (G),
// live (P) and snow (S) loads checked together as the building's snow area
// asks, each combination with its own duration factor.
//
//   一般 (ordinary):       長期 G+P (1.10), 短期積雪 G+P+S (1.60)
//   多雪区域 (heavy snow): 長期 G+P (1.10), 長期積雪 G+P+0.7S (1.43),
//                          短期積雪 G+P+S (1.60)
//
// Bending and shear are judged for every combination; deflection and span
// ratio for the long-term ones, with the long-term effective Young's modulus
// and the long-term limits. A short-term combination's deflection is shown,
// with the short-term modulus, and not judged.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/job.h"

namespace rys {

enum class CombinationKind : int8_t { LongTerm = 0, LongTermSnow = 1, ShortTermSnow = 2 };

struct LoadCombination {
    CombinationKind kind = CombinationKind::LongTerm;
    float durationFactor = 1.1f;  // of F/3
    float snowFactor = 0;         // the snow rows' factor; 0: left out
    bool longTerm = true;         // deflection and span ratio judged
};

// "長期 G+P", "長期積雪 G+P+0.7S" (with the job's factor), "短期積雪 G+P+S".
std::string CombinationLabel(const LoadCombination& c);

// The combinations of the job's snow area, in the order above.
std::vector<LoadCombination> CombinationsOf(const Job& job);

// True when one of the member's load rows is a snow load.
bool HasSnowRows(const BeamRecord& beam);

// True when the member is checked by combinations: the user asked for it,
// or it has snow rows.
bool ChecksCombinations(const BeamRecord& beam);

// True when any member of the job has a load case or asks for the
// combinations, or the job's snow settings differ from a new job's: only
// then has the job anything for the side file.
bool HasLoadCases(const Job& job);

struct CombinationResult {
    LoadCombination combination;
    CalcResultRecord result;
    std::array<int16_t, 5> judgement{};  // deflection and span ratio 0 when not judged
    std::array<double, 4> ratios{};      // σ/fb, τ/fs, δ/δa, N/(L/δ); the last two 0 when not judged
};

struct CombinationCheck {
    std::vector<CombinationResult> results;  // one a combination, in order
    // Per check (bending, shear, deflection, span ratio): the combination
    // with the largest ratio among those the check judges; -1 for none.
    std::array<int, 4> governing{-1, -1, -1, -1};
    std::array<int16_t, 5> judgement{};  // a check is NG when any combination is
};

// Calculates member n (1..MaxMembers) of `job` (unit factors set) under
// every combination of the job's snow area. The job is not changed.
[[nodiscard]] CombinationCheck CalculateCombinations(const Job& job, int n);

} // namespace rys
