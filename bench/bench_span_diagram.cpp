// The window "断面力図" of a member with 20 load rows: repainting it (the beam
// with its loads and the three lines along the span) against a bare Qt
// window of the same size repainting an empty area, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <memory>

#include "full_job.h"
#include "qt_bench_main.h"
#include "ui/diagram/span_diagram_window.h"

namespace {

using namespace rys;

constexpr QSize WindowSize(760, 600);

void BM_BareWindowRepaint(benchmark::State& state) {
    QWidget bare;
    bare.resize(WindowSize);
    bare.show();
    QApplication::processEvents();
    for (auto _ : state) bare.repaint();
}
BENCHMARK(BM_BareWindowRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpanDiagramRepaint(benchmark::State& state) {
    const Job job = bench::FullJob();
    SpanDiagramWindow window([&job]() -> std::optional<SpanDiagramMember> {
        return SpanDiagramMember{job.Beam(1), job.InputUnitFactor, job.OutputUnit == UnitSI, job.OutputUnitFactor};
    });
    window.resize(WindowSize);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) window.repaint();
}
BENCHMARK(BM_SpanDiagramRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// A member edited: the lines made again and painted.
void BM_SpanDiagramRedraw(benchmark::State& state) {
    Job job = bench::FullJob();
    int n = 1;
    SpanDiagramWindow window([&job, &n]() -> std::optional<SpanDiagramMember> {
        return SpanDiagramMember{job.Beam(n), job.InputUnitFactor, job.OutputUnit == UnitSI, job.OutputUnitFactor};
    });
    window.resize(WindowSize);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        n = n % job.Info.MemberCount + 1;
        window.Refresh();
        window.repaint();
    }
}
BENCHMARK(BM_SpanDiagramRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return rys::bench::RunWithApplication<QApplication>(argc, argv); }
