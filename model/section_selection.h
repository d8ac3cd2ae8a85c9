// Section selection: every candidate size of a member's section shape
// calculated with the member's own loads, support, material, factors and
// limits, and the smallest one that passes every check.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/job.h"

namespace rys {

// The four checks of a member, in the order of its judgement flags.
enum class GoverningCheck : int8_t { Bending = 0, Shear = 1, Deflection = 2, SpanRatio = 3 };

// One candidate section and how it fares. A ratio of 1 stands at its limit;
// above 1 fails. The span ratio's is N / |L/δ| (its limit over the value).
struct CandidateResult {
    float Width = 0;   // mm; for a round log the member's width, unused
    float Depth = 0;   // mm; the diameter of a round log
    double Area = 0;   // cm², of the whole section
    std::array<double, 4> Ratios{};  // σ/fb, τ/fs, δ/δa, N/(L/δ)
    std::array<int16_t, 5> Judgement{};  // as the calculation judges it (1 = NG)
    GoverningCheck Governing = GoverningCheck::Bending;  // the largest ratio
    bool Passes() const { return Judgement[JudgeAny] == 0; }
};

struct SelectionOptions {
    bool keepWidth = false;     // only the member's own width
    std::vector<float> widths;  // mm; empty: the standard widths
    std::vector<float> depths;  // mm; empty: the standard depths
};

enum class SelectionStatus : int8_t {
    Selected,       // `chosen` names the smallest passing candidate
    NonePasses,     // every candidate fails at least one check
    NotApplicable,  // typed-in section properties: there are no sizes to choose
};

struct SectionSelection {
    SelectionStatus status = SelectionStatus::NotApplicable;
    std::vector<CandidateResult> candidates;  // by area, then depth, then width
    std::optional<size_t> chosen;             // index into candidates
    CandidateResult current;                  // the member's section as it is
};

// The candidates of member n (1..MaxMembers) of `job`, whose unit factors
// are set (SetUnitFactors). The job is not changed.
[[nodiscard]] SectionSelection SelectSection(const Job& job, int n, const SelectionOptions& options = {});

// The same for several members at once, sharing one working copy of the job.
[[nodiscard]] std::vector<SectionSelection> SelectSections(const Job& job, const std::vector<int>& members,
                                                           const SelectionOptions& options = {});

// A member's selection among every width and among its own width only.
struct WidthChoices {
    SectionSelection free;       // options.keepWidth left out
    SectionSelection keptWidth;  // as with options.keepWidth
};

// Both selections of several members; each size of a member is calculated
// once, for both lists. options.keepWidth is not used.
[[nodiscard]] std::vector<WidthChoices> SelectWidthChoices(const Job& job, const std::vector<int>& members,
                                                           const SelectionOptions& options = {});

// The standard sizes as numbers.
std::vector<float> StandardWidthValues();
std::vector<float> StandardDepthValues();

// A short Japanese name of a check: "曲げ", "せん断", "たわみ", "変形角".
const char* CheckName(GoverningCheck check);

} // namespace rys
