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

GoverningCheck LargestRatio(const std::array<double, 4>& ratios) {
    size_t largest = 0;
    for (size_t i = 1; i < ratios.size(); ++i) {
        const bool nanHere = std::isnan(ratios[i]), nanThere = std::isnan(ratios[largest]);
        if (nanThere) break;
        if (nanHere || ratios[i] > ratios[largest]) largest = i;
    }
    return static_cast<GoverningCheck>(largest);
}

// Calculates member n of the working copy as it stands.
CandidateResult Evaluate(Job& work, int n) {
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

SectionSelection SelectInCopy(Job& work, int n, const SelectionOptions& options) {
    SectionSelection s;
    if (n < 1 || n > MaxMembers) return s;
    const BeamRecord original = work.Beam(n);
    s.current = Evaluate(work, n);
    const int shape = original.SectionShape;
    if (shape != ShapeRectangle && shape != ShapeRoundLog) {
        work.Beam(n) = original;
        return s;
    }
    const std::vector<float> depths = options.depths.empty() ? StandardDepthValues() : options.depths;
    std::vector<float> widths = options.widths.empty() ? StandardWidthValues() : options.widths;
    if (shape == ShapeRoundLog || options.keepWidth) widths = {original.Width};
    for (const float w : widths) {
        for (const float d : depths) {
            BeamRecord& beam = work.Beam(n);
            beam.Width = w;
            beam.Depth = d;
            s.candidates.push_back(Evaluate(work, n));
        }
    }
    work.Beam(n) = original;
    std::stable_sort(s.candidates.begin(), s.candidates.end(), [](const CandidateResult& a, const CandidateResult& b) {
        return std::tie(a.Area, a.Depth, a.Width) < std::tie(b.Area, b.Depth, b.Width);
    });
    const auto passing = std::find_if(s.candidates.begin(), s.candidates.end(),
                                      [](const CandidateResult& c) { return c.Passes(); });
    if (passing == s.candidates.end()) {
        s.status = SelectionStatus::NonePasses;
    } else {
        s.status = SelectionStatus::Selected;
        s.chosen = static_cast<size_t>(passing - s.candidates.begin());
    }
    return s;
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
    Job work = job;
    std::vector<SectionSelection> selections;
    selections.reserve(members.size());
    for (const int n : members) selections.push_back(SelectInCopy(work, n, options));
    return selections;
}

const char* CheckName(GoverningCheck check) {
    switch (check) {
    case GoverningCheck::Bending: return "曲げ";
    case GoverningCheck::Shear: return "せん断";
    case GoverningCheck::Deflection: return "たわみ";
    case GoverningCheck::SpanRatio: return "変形角";
    }
    return "";
}

} // namespace rys
