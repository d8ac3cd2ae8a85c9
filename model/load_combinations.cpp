/*
 * Recalculates one member once for each load combination and merges the outcomes into one verdict.
 * CombinationsOf lists what the job's snow area asks for; CalculateCombinations then works on a
 * copy of the job, where ApplyCombination rewrites the member's rows before CalculateMember runs.
 * The results are collected first, and a second pass over them picks the governing combination of
 * each check. The remaining functions tell from load cases and settings whether combinations
 * matter for a member or a job.
 */
#include "model/load_combinations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/numbers.h"
#include "model/rys_cal.h"
#include "model/section_check.h"

namespace rys {
namespace {

constexpr float LongTermFactor = 1.10f;
// A duration factor for the strength check; job.LongTermSnowFactor is a different number, which
// multiplies the snow rows' loads.
constexpr float LongTermSnowFactor = 1.43f;
constexpr float ShortTermSnowFactor = 1.60f;

// Member n of `work` with only the rows of the combination, the snow rows
// scaled by its factor, checked long- or short-term as it is.
void ApplyCombination(BeamRecord& beam, BeamFactors& factors, const LoadCombination& c) {
    const BeamRecord original = beam;
    // The stored count is clamped so that a bad value can't index past the row arrays.
    const int rows = std::clamp<int>(original.LoadCount, 0, MaxLoadRows);
    int kept = 0;
    for (int i = 0; i < rows; ++i) {
        const bool snow = original.LoadCase[i] == LoadCaseSnow;
        // Dropped rows are closed up: rows G, S, P with snowFactor 0 become G, P with a count of
        // 2.
        if (snow && c.snowFactor == 0) continue;
        beam.LoadType[kept] = original.LoadType[i];
        beam.LoadValue[kept] =
            snow ? ToSingle(double(original.LoadValue[i]) * double(c.snowFactor)) : original.LoadValue[i];
        beam.LoadLen[kept] = original.LoadLen[i];
        beam.LoadHeight[kept] = original.LoadHeight[i];
        beam.LoadCase[kept] = original.LoadCase[i];
        ++kept;
    }
    // Rows from `kept` on still hold their old data; only the count excludes them.
    beam.LoadCount = static_cast<int16_t>(kept);
    beam.ShortTerm = c.longTerm ? 0 : 1;
    factors.DurationFactor = c.durationFactor;
}

// True when the case of one of the member's load rows (those its load count
// holds) is one `wanted` accepts.
bool AnyRowCase(const BeamRecord& beam, auto wanted) {
    const int rows = std::clamp<int>(beam.LoadCount, 0, MaxLoadRows);
    return std::any_of(beam.LoadCase.begin(), beam.LoadCase.begin() + rows, wanted);
}

} // namespace

std::string CombinationLabel(const LoadCombination& c) {
    switch (c.kind) {
    case CombinationKind::LongTerm: return "長期 G+P";
    case CombinationKind::LongTermSnow: {
        // At least three characters stay, so 1.00 becomes 1.0 and 0.35 is left as it is.
        std::string factor = FormatPattern(double(c.snowFactor), "#0.00", Precision::Single);
        while (factor.size() > 3 && factor.back() == '0') factor.pop_back();  // 0.70 → 0.7
        return "長期積雪 G+P+" + factor + "S";
    }
    case CombinationKind::ShortTermSnow: return "短期積雪 G+P+S";
    }
    return "";
}

std::vector<LoadCombination> CombinationsOf(const Job& job) {
    // The long-term combination comes first, so result 0 is judged in all four checks and gives
    // each one its starting value.
    std::vector<LoadCombination> list = {{CombinationKind::LongTerm, LongTermFactor, 0.0f, true}};
    if (job.SnowArea == SnowAreaHeavy)
        list.push_back({CombinationKind::LongTermSnow, LongTermSnowFactor, job.LongTermSnowFactor, true});
    list.push_back({CombinationKind::ShortTermSnow, ShortTermSnowFactor, 1.0f, false});
    return list;
}

bool HasSnowRows(const BeamRecord& beam) {
    return AnyRowCase(beam, [](int8_t c) { return c == LoadCaseSnow; });
}

bool ChecksCombinations(const BeamRecord& beam) { return beam.CheckCombinations || HasSnowRows(beam); }

bool HasLoadCases(const Job& job) {
    // The job's own settings are enough for a yes, so the members are searched only when both are
    // at their defaults.
    if (job.SnowArea != SnowAreaOrdinary || job.LongTermSnowFactor != DefaultLongTermSnowFactor) return true;
    const int members = std::clamp<int>(job.Info.MemberCount, 0, MaxMembers);
    for (int n = 1; n <= members; ++n) {
        const BeamRecord& b = job.Beam(n);
        if (b.CheckCombinations || AnyRowCase(b, [](int8_t c) { return c != LoadCaseNone; })) return true;
    }
    return false;
}

CombinationCheck CalculateCombinations(const Job& job, int n) {
    CombinationCheck check;
    // An n out of range gives an empty result list, with each governing index still -1.
    if (n < 1 || n > MaxMembers) return check;
    Job work = job;
    for (const LoadCombination& c : CombinationsOf(job)) {
        // The member is restored before each combination, because ApplyCombination has removed or
        // scaled its rows. Without this the snow rows dropped for G+P would also be missing from
        // G+P+S.
        work.Beam(n) = job.Beam(n);
        work.Factor(n) = job.Factor(n);
        ApplyCombination(work.Beam(n), work.Factor(n), c);
        CalculateMember(work, n);
        CombinationResult r;
        r.combination = c;
        // Result and judgement are copied out here, since the next combination is calculated in
        // the same `work`.
        r.result = work.CalcResult;
        r.judgement = work.Judgement[n - 1];
        r.ratios = CheckRatios(work.CalcResult, SelectDeflectionLimits(work.Beam(n), work.Defaults));
        if (!c.longTerm) {
            r.judgement[JudgeDeflection] = r.judgement[JudgeSpanRatio] = 0;
            r.ratios[JudgeDeflection] = r.ratios[JudgeSpanRatio] = 0;
            // The total is formed again from bending and shear, so that a deflection flag just
            // cleared can't linger in it.
            r.judgement[JudgeAny] = r.judgement[JudgeBending] | r.judgement[JudgeShear];
        }
        check.results.push_back(r);
    }
    for (size_t k = 0; k < check.results.size(); ++k) {
        const CombinationResult& r = check.results[k];
        for (int flag = JudgeBending; flag <= JudgeSpanRatio; ++flag) {
            // Skips the zeros stored for the short-term deflection and span ratio, which are
            // placeholders and not results.
            const bool judged = r.combination.longTerm || flag == JudgeBending || flag == JudgeShear;
            if (!judged) continue;
            int& g = check.governing[flag];
            const double ratio = r.ratios[flag];
            // The comparison is strict, so the earlier combination keeps a tie: ratios 0.8, 0.95,
            // 0.95 give index 1. A NaN ratio displaces a number and then stays, as no comparison
            // with NaN is true and the inner test stops a second NaN from replacing the first:
            // 0.8, NaN, 1.2 also gives index 1.
            if (g < 0 || std::isnan(ratio) || ratio > check.results[g].ratios[flag]) {
                if (g < 0 || !std::isnan(check.results[g].ratios[flag])) g = static_cast<int>(k);
            }
            // Flags are merged by OR, separately from the governing index, so a failure in any
            // judged combination is kept.
            check.judgement[flag] = static_cast<int16_t>(check.judgement[flag] | r.judgement[flag]);
        }
    }
    check.judgement[JudgeAny] = static_cast<int16_t>(check.judgement[JudgeBending] | check.judgement[JudgeShear] |
                                                     check.judgement[JudgeDeflection] |
                                                     check.judgement[JudgeSpanRatio]);
    return check;
}

} // namespace rys
