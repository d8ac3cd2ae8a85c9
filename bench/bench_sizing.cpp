// Speed of the section selection: every standard candidate of every member
// of the 50-member, 20-row job (98 rectangles each), both lists of the
// window for every member, and one member.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "full_job.h"
#include "model/rys_cal.h"
#include "model/section_selection.h"

namespace {

using namespace rys;

void BM_SelectSectionsWholeJob(benchmark::State& state) {
    Job job = bench::FullJob();
    SetUnitFactors(job);
    std::vector<int> members(MaxMembers);
    std::iota(members.begin(), members.end(), 1);
    size_t candidates = 0;
    for (auto _ : state) {
        const std::vector<SectionSelection> s = SelectSections(job, members);
        candidates = 0;
        for (const SectionSelection& one : s) candidates += one.candidates.size();
        benchmark::DoNotOptimize(candidates);
    }
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_SelectSectionsWholeJob)->Unit(benchmark::kMillisecond);

// Both lists the window offers (every width, the member's own width) of
// every member: about the cost of one list, as the own width's sizes serve both.
void BM_WidthChoicesWholeJob(benchmark::State& state) {
    Job job = bench::FullJob();
    SetUnitFactors(job);
    std::vector<int> members(MaxMembers);
    std::iota(members.begin(), members.end(), 1);
    for (auto _ : state) {
        const std::vector<WidthChoices> c = SelectWidthChoices(job, members);
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_WidthChoicesWholeJob)->Unit(benchmark::kMillisecond);

void BM_SelectSectionOneMember(benchmark::State& state) {
    Job job = bench::FullJob();
    SetUnitFactors(job);
    for (auto _ : state) {
        const SectionSelection s = SelectSection(job, 1);
        benchmark::DoNotOptimize(s.chosen);
    }
}
BENCHMARK(BM_SelectSectionOneMember)->Unit(benchmark::kMicrosecond);

} // namespace
