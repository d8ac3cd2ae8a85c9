// Job data file: reading and writing a full job of 50 members with 20 load
// rows each and full-width names.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/job_file.h"

namespace {

// Fills both the member count and each member's row count to their maximum, so the benchmarks
// handle the largest job.
rys::Job FullJob() {
    rys::Job job;
    job.Info.MemberCount = rys::MaxMembers;
    job.Info.UnitMode = 3;
    job.Info.ReportTitle = "梁桁断面算定結果　木造２階建住宅";
    job.Info.PageNumbering = 2;
    job.Info.StartPage = 1;
    for (int n = 1; n <= rys::MaxMembers; ++n) {
        rys::BeamRecord& b = job.Beam(n);
        // The names end in the member's number, so no two are equal, and they mix full-width text
        // with half-width digits.
        b.Name = "２階床大梁－" + std::to_string(n);
        b.Width = 105;
        b.Depth = 240;
        b.Span = 3.64f;
        b.Fbo = 95.85f;
        b.Fso = 8.158f;
        b.Eo = 99932.19f;
        b.EffEoLong = 50;
        b.EffEoShort = 100;
        b.EffZ = 80;
        b.EffA = 80;
        b.Cf = 1;
        b.Cb = 1;
        b.ShapeFactor = 1.5f;
        b.CalcPos = 1.82f;
        b.SpeciesClass = 1;
        b.SpeciesName = "べいまつ（特選）";
        b.LoadCount = rys::MaxLoadRows;
        for (int i = 0; i < rys::MaxLoadRows; ++i) {
            b.LoadType[i] = static_cast<int16_t>(1 + i % 6);
            // The values rise from 0.1 to 2.0 over the 20 rows.
            b.LoadValue[i] = 0.1f * static_cast<float>(i + 1);
            b.LoadLen[i] = {0.1f, 1.0f, 0.5f, 0.5f};
            b.LoadHeight[i] = 0.91f;
        }
        job.Factor(n).DurationFactor = 1.1f;
        job.Factor(n).Fsys = 1.0f;
    }
    return job;
}

// The random number keeps runs going on at the same time from writing to one another's file.
std::string BenchPath() {
    return (std::filesystem::temp_directory_path() /
            ("quimrys_bench_job_" + std::to_string(std::random_device{}()) + ".Rys"))
        .string();
}

// The bytes of the file alone (no file system).
void BM_EncodeJob(benchmark::State& state) {
    const rys::Job job = FullJob();
    for (auto _ : state) benchmark::DoNotOptimize(rys::EncodeJob(job));
}
BENCHMARK(BM_EncodeJob);

// WriteJob: encode, temporary file, flush to disk, rename.
void BM_WriteJob(benchmark::State& state) {
    rys::Job job = FullJob();
    job.JobPath = BenchPath();
    for (auto _ : state) {
        // The path stays the same throughout the loop, so after the first pass each write replaces
        // an existing file.
        if (rys::WriteJob(job, "/tmp").status != rys::JobFileStatus::Ok) state.SkipWithError("write failed");
    }
    // The library may call this function several times to settle the pass count, and each call
    // picks a new name, so files left behind would pile up.
    std::filesystem::remove(job.JobPath);
}
BENCHMARK(BM_WriteJob)->Unit(benchmark::kMicrosecond);

// ReadJob: read the whole file, decode into a copy, repairs, commit.
void BM_ReadJob(benchmark::State& state) {
    rys::Job job = FullJob();
    job.JobPath = BenchPath();
    // Written once before the loop, so only reading is timed. An error reported here makes the
    // loop run no passes.
    if (!rys::WriteJob(job, "/tmp").ok()) state.SkipWithError("write failed");
    for (auto _ : state) {
        // Each pass reads into the same job, so the time includes replacing a full job's contents,
        // not filling an empty one.
        if (rys::ReadJob(job, "/tmp").status != rys::JobFileStatus::Ok) state.SkipWithError("read failed");
    }
    std::filesystem::remove(job.JobPath);
}
BENCHMARK(BM_ReadJob)->Unit(benchmark::kMicrosecond);

} // namespace
