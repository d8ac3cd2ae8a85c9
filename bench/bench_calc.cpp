// Speed of the member calculation: one member with 20 mixed load rows, and a
// whole job of 50 such members (the report calculates every member once);
// the lines along the span: the maxima of one such member, and 201 points of
// its three lines for every member of the job (the report's appendix, the
// batch tool's diagram).
#include <benchmark/benchmark.h>

#include "model/rys_cal.h"
#include "model/span_lines.h"

namespace {

using namespace rys;

// The rows run through load types 1 to 6 in turn, so 20 rows hold types 1 and 2 four times and the
// others three times. The input is the same on each call, which keeps timings comparable.
BeamRecord MemberWithTwentyRows(int support) {
    BeamRecord b;
    b.Name = "G";
    b.Width = 105, b.Depth = 300, b.Span = 4.55f;
    b.Fbo = 95.85f, b.Fso = 7.47f, b.Eo = 99932;
    b.EffEoLong = 50, b.EffEoShort = 100, b.EffZ = 80, b.EffA = 80, b.Cf = 1, b.Cb = 1;
    b.ShapeFactor = 1.5f;
    b.Support = int16_t(support);
    b.CalcPos = 2.0f;
    const float L = b.Span;
    for (int i = 0; i < MaxLoadRows; ++i) {
        const int type = 1 + i % 6;
        // Each row begins 0.05 further on, from 0 in the first row to 0.95 in the twentieth.
        const float start = 0.05f * float(i);
        b.LoadType[i] = int16_t(type);
        b.LoadValue[i] = 0.05f + 0.01f * float(i);
        b.LoadHeight[i] = type == 1 ? 0.0f : 0.91f;
        // For the types other than 1 and 5 the first two lengths add up to L - 0.2, which is 4.35
        // for this span, whatever the row.
        if (type == 1) b.LoadLen[i] = {start + 1.0f, 0, 0, 0};
        else if (type == 5) b.LoadLen[i] = {start, 0.5f, 1.5f, 0.8f};
        else b.LoadLen[i] = {start, L - start - 0.2f, 0, 0};
    }
    b.LoadCount = MaxLoadRows;
    return b;
}

Job MakeJob(int members) {
    Job job;
    job.Defaults.SimpleDeflLimitLong = 2.0f, job.Defaults.SimpleSpanRatioLong = 300;
    job.Defaults.CantDeflLimitLong = 2.5f, job.Defaults.CantSpanRatioLong = 250;
    job.InputUnit = UnitSI;
    job.Info.MemberCount = int16_t(members);
    for (int n = 1; n <= members; ++n) {
        // Members are numbered from 1. A job of 50 gets ten cantilevers, while a job of one gets a
        // simple beam, so a benchmark of a single cantilever sets Support itself.
        job.Beam(n) = MemberWithTwentyRows(n % 5 == 0 ? 1 : 0);  // every fifth a cantilever
        job.Factor(n) = {1.1f, 1.0f, {}};
    }
    SetUnitFactors(job);
    return job;
}

void BM_SimpleBeamTwentyRows(benchmark::State& state) {
    Job job = MakeJob(1);
    for (auto _ : state) {
        CalculateMember(job, 1);
        // Keeps the compiler from dropping a calculation whose result is not read.
        benchmark::DoNotOptimize(job.CalcResult);
    }
}
BENCHMARK(BM_SimpleBeamTwentyRows);

void BM_CantileverTwentyRows(benchmark::State& state) {
    Job job = MakeJob(1);
    job.Beam(1).Support = SupportCantilever;
    for (auto _ : state) {
        CalculateMember(job, 1);
        benchmark::DoNotOptimize(job.CalcResult);
    }
}
BENCHMARK(BM_CantileverTwentyRows);

void BM_WholeJobFiftyMembers(benchmark::State& state) {
    Job job = MakeJob(MaxMembers);
    for (auto _ : state) {
        for (int n = 1; n <= job.Info.MemberCount; ++n) {
            CalculateMember(job, n);
            benchmark::DoNotOptimize(job.CalcResult);
        }
    }
    // Counts members, not passes, so the rate reported is members per second; one pass adds the
    // whole job's count.
    state.SetItemsProcessed(state.iterations() * job.Info.MemberCount);
}
BENCHMARK(BM_WholeJobFiftyMembers)->Unit(benchmark::kMicrosecond);

void BM_SpanMaximaTwentyRows(benchmark::State& state) {
    Job job = MakeJob(1);
    // range(0) is the Arg given at registration, so the benchmark runs once for each of the two
    // supports.
    job.Beam(1).Support = int16_t(state.range(0));
    for (auto _ : state) {
        // Built anew in each pass, so the time covers the constructor as well as Maxima.
        const SpanLines lines(job.Beam(1), job.InputUnitFactor);
        benchmark::DoNotOptimize(lines.Maxima());
    }
}
BENCHMARK(BM_SpanMaximaTwentyRows)->Arg(SupportSimple)->Arg(SupportCantilever)->Unit(benchmark::kMicrosecond);

void BM_SpanLinesWholeJob201Points(benchmark::State& state) {
    Job job = MakeJob(MaxMembers);
    for (auto _ : state) {
        for (int n = 1; n <= job.Info.MemberCount; ++n) {
            const SpanLines lines(job.Beam(n), job.InputUnitFactor);
            benchmark::DoNotOptimize(lines.Sample(201));
        }
    }
}
BENCHMARK(BM_SpanLinesWholeJob201Points)->Unit(benchmark::kMillisecond);

} // namespace
