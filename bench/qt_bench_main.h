// The main routine of the benchmarks that need a Qt application: the
// offscreen platform unless another is asked for, then Google Benchmark's
// usual run.
#pragma once

#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace rys::bench {

template <typename Application>
int RunWithApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace rys::bench
