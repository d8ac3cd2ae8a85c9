/*
 * Finds the smallest section that passes the member check by running the full calculation for each
 * width and depth to be tried. The work is done in a copy of the job: a size is written into the
 * member, CalculateMember fills the copy's result and flags, and these are gathered into a
 * candidate before the next size overwrites them. The member is put back after each run of depths,
 * which lets one copy serve several members. The candidates are then sorted by area and the first
 * that passes is chosen, either with the widths free or with the member's own width kept.
 */
#include "model/section_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "model/rys_cal.h"
#include "model/section_check.h"
#include "model/standard_sizes.h"

namespace rys {
namespace {

// NaN ranks above every number and the first NaN ends the search, so {0.6, NaN, 1.2, 0.4} gives
// index 1. Equal ratios keep the earlier check.
GoverningCheck LargestRatio(const std::array<double, 4>& ratios) {
    size_t largest = 0;
    for (size_t i = 1; i < ratios.size(); ++i) {
        const bool nanHere = std::isnan(ratios[i]), nanThere = std::isnan(ratios[largest]);
        if (nanThere) break;
        if (nanHere || ratios[i] > ratios[largest]) largest = i;
    }
    // Relies on GoverningCheck being numbered in the order of CheckRatios.
    return static_cast<GoverningCheck>(largest);
}

// Calculates member n of the working copy as it stands.
CandidateResult Evaluate(Job& work, int n) {
    // Load values are divided by the copy's InputUnitFactor, which is not set here: SetUnitFactors
    // must have run on the job handed in.
    CalculateMember(work, n);
    const BeamRecord& beam = work.Beam(n);
    const CalcResultRecord& r = work.CalcResult;
    const DeflectionLimits limits = SelectDeflectionLimits(beam, work.Defaults);
    CandidateResult c;
    c.Width = beam.Width;
    c.Depth = beam.Depth;
    c.Area = r.A;
    c.Ratios = CheckRatios(r, limits);
    c.Judgement = work.Judgement[n - 1];
    c.Governing = LargestRatio(c.Ratios);
    return c;
}

std::vector<float> Numbers(const auto& texts) {
    std::vector<float> values;
    for (const char* t : texts) values.push_back(std::strtof(t, nullptr));
    return values;
}

// A typed-in section takes its properties from Io, Zo and Ao, so changing Width and Depth would
// give the same result for each size.
bool Sizable(const BeamRecord& beam) {
    return beam.SectionShape == ShapeRectangle || beam.SectionShape == ShapeRoundLog;
}

// The member's section as it is, calculated in the working copy.
CandidateResult Current(Job& work, int n) {
    const BeamRecord original = work.Beam(n);
    const CandidateResult c = Evaluate(work, n);
    work.Beam(n) = original;
    return c;
}

// Appends member n calculated at width w with every depth, in order; the
// member is left as it was.
void AddDepths(Job& work, int n, float w, const std::vector<float>& depths, std::vector<CandidateResult>& to) {
    // A copy, not a reference, since the loop overwrites the member itself; the callers go on
    // using that member afterwards.
    const BeamRecord original = work.Beam(n);
    for (const float d : depths) {
        BeamRecord& beam = work.Beam(n);
        beam.Width = w;
        beam.Depth = d;
        to.push_back(Evaluate(work, n));
    }
    work.Beam(n) = original;
}

// Orders the candidates and chooses the smallest passing one.
void Choose(SectionSelection& s) {
    // Equal areas are settled by the smaller depth: 150 × 120 comes before 120 × 150, both 180
    // cm².
    std::stable_sort(s.candidates.begin(), s.candidates.end(), [](const CandidateResult& a, const CandidateResult& b) {
        return std::tie(a.Area, a.Depth, a.Width) < std::tie(b.Area, b.Depth, b.Width);
    });
    const auto passing = std::find_if(s.candidates.begin(), s.candidates.end(),
                                      [](const CandidateResult& c) { return c.Passes(); });
    if (passing == s.candidates.end()) {
        s.status = SelectionStatus::NonePasses;
    } else {
        s.status = SelectionStatus::Selected;
        // An index into the sorted list, so the candidates must not be reordered after this.
        s.chosen = static_cast<size_t>(passing - s.candidates.begin());
    }
}

std::vector<float> DepthsOf(const SelectionOptions& options) {
    return options.depths.empty() ? StandardDepthValues() : options.depths;
}

// The widths tried for the member: a round log has only its own.
std::vector<float> WidthsOf(const BeamRecord& beam, const SelectionOptions& options) {
    // The properties of a round log depend on Depth alone; further widths would only repeat its
    // candidates.
    if (beam.SectionShape == ShapeRoundLog || options.keepWidth) return {beam.Width};
    return options.widths.empty() ? StandardWidthValues() : options.widths;
}

SectionSelection SelectInCopy(Job& work, int n, const SelectionOptions& options) {
    SectionSelection s;
    if (n < 1 || n > MaxMembers) return s;
    // Calculated before the shape is looked at, so a typed-in section still reports its present
    // state, with no candidates.
    s.current = Current(work, n);
    const BeamRecord& beam = work.Beam(n);
    if (!Sizable(beam)) return s;
    const std::vector<float> depths = DepthsOf(options);
    for (const float w : WidthsOf(beam, options)) AddDepths(work, n, w, depths, s.candidates);
    Choose(s);
    return s;
}

// Both selections of member n; a size both have is calculated once.
WidthChoices ChoicesInCopy(Job& work, int n, const SelectionOptions& options) {
    WidthChoices c;
    if (n < 1 || n > MaxMembers) return c;
    c.free.current = c.keptWidth.current = Current(work, n);
    const BeamRecord& beam = work.Beam(n);
    if (!Sizable(beam)) return c;
    const float own = beam.Width;
    const std::vector<float> depths = DepthsOf(options);
    bool ownTried = false;
    // keepWidth is forced off here, whatever the caller's options say, because the kept width gets
    // its own list below.
    for (const float w : WidthsOf(beam, {.keepWidth = false, .widths = options.widths, .depths = {}})) {
        // An index rather than an iterator, as appending may reallocate the vector. With widths
        // 105 and 120, ten depths and an own width of 120, the kept list is entries 10 to 19.
        const size_t first = c.free.candidates.size();
        AddDepths(work, n, w, depths, c.free.candidates);
        // The flag keeps a width listed twice from being copied again.
        if (w == own && !ownTried) {
            c.keptWidth.candidates.assign(c.free.candidates.begin() + static_cast<std::ptrdiff_t>(first),
                                          c.free.candidates.end());
            ownTried = true;
        }
    }
    // The own width is not among those tried, so its sizes are calculated for the kept list and
    // stay out of the free one.
    if (!ownTried) AddDepths(work, n, own, depths, c.keptWidth.candidates);
    // Sorting has to wait until the kept list is filled, since that copy relies on the candidates
    // still standing in runs by width.
    Choose(c.free);
    Choose(c.keptWidth);
    return c;
}

// `select` of every member in turn, all in one working copy of the job.
template <class Select>
auto EachInOneCopy(const Job& job, const std::vector<int>& members, const SelectionOptions& options, Select select) {
    // Copied once for the whole list; this works because `select` leaves each member's record as
    // it found it. Results follow the order of `members`, repeats included.
    Job work = job;
    std::vector<decltype(select(work, 0, options))> results;
    results.reserve(members.size());
    for (const int n : members) results.push_back(select(work, n, options));
    return results;
}

} // namespace

std::vector<float> StandardWidthValues() { return Numbers(StandardWidths); }
std::vector<float> StandardDepthValues() { return Numbers(StandardDepths); }

SectionSelection SelectSection(const Job& job, int n, const SelectionOptions& options) {
    Job work = job;
    return SelectInCopy(work, n, options);
}

std::vector<SectionSelection> SelectSections(const Job& job, const std::vector<int>& members,
                                             const SelectionOptions& options) {
    return EachInOneCopy(job, members, options, SelectInCopy);
}

std::vector<WidthChoices> SelectWidthChoices(const Job& job, const std::vector<int>& members,
                                             const SelectionOptions& options) {
    return EachInOneCopy(job, members, options, ChoicesInCopy);
}

const char* CheckName(GoverningCheck check) {
    switch (check) {
    case GoverningCheck::Bending: return "曲げ";
    case GoverningCheck::Shear: return "せん断";
    case GoverningCheck::Deflection: return "たわみ";
    case GoverningCheck::SpanRatio: return "変形角";
    }
    // Reached by a value outside the four checks.
    return "";
}

} // namespace rys
