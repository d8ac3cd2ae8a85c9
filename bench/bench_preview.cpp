// The preview of a full job (50 members, 20 load rows each, 25 pages): from
// "計算書" to the first page on the screen, and repainting a page when the
// user pages or zooms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>

#include <memory>

#include "full_job.h"
#include "qt_bench_main.h"
#include "ui/preview/prt_paper.h"
#include "ui/preview/report_view.h"

namespace {

using namespace rys;

PreviewOptions Options() {
    PreviewOptions options;
    options.noCloseConfirm = true;
    options.screenSize = QSize(1280, 1024);
    return options;
}

// Opening the preview: the report composed (every member recalculated), the
// window shown and its first page painted.
void BM_ReportToFirstPage(benchmark::State& state) {
    auto job = std::make_unique<Job>(bench::FullJob());
    QPrinter printer(QPrinter::HighResolution);
    int pages = 0;
    for (auto _ : state) {
        bool painted = false;
        PrtPaper preview(*job, printer, Options());
        QObject::connect(preview.Paper(), &ReportView::PagePainted, [&painted] { painted = true; });
        preview.show();
        while (!painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
        pages = preview.PageCount();
        state.PauseTiming();
        preview.hide();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportToFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();

struct OpenPreview {
    std::unique_ptr<Job> job = std::make_unique<Job>(bench::FullJob());
    QPrinter printer{QPrinter::HighResolution};
    PrtPaper preview{*job, printer, Options()};
    OpenPreview() {
        preview.show();
        QApplication::processEvents();
    }
    void Repaint() { preview.Paper()->viewport()->repaint(); }
};

// Paging: the next page (never painted before at this zoom) painted.
void BM_PageRepaint(benchmark::State& state) {
    OpenPreview open;
    for (auto _ : state) {
        if (open.preview.CurrentPage() == open.preview.PageCount()) open.preview.GoToPage(1);
        else open.preview.GoToPage(3);
        open.Repaint();
    }
}
BENCHMARK(BM_PageRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// Zooming: the shown page painted at the next zoom choice, in turn page
// width, 150 %, 200 %, whole page, two pages.
void BM_ZoomRepaint(benchmark::State& state) {
    OpenPreview open;
    const ZoomChoice choices[] = {ZoomPageWidth, Zoom150, Zoom200, ZoomWholePage, ZoomTwoPages};
    size_t i = 0;
    for (auto _ : state) {
        // A page never painted at that zoom: the paging lands on a new page
        // now and then, so that no picture of it is kept.
        state.PauseTiming();
        if (i % 5 == 0) open.preview.GoToPage(open.preview.CurrentPage() == open.preview.PageCount() ? 1 : 3);
        state.ResumeTiming();
        QMetaObject::invokeMethod(&open.preview, "ZoomChosen", Q_ARG(int, choices[i++ % 5]));
        open.Repaint();
    }
}
BENCHMARK(BM_ZoomRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return rys::bench::RunWithApplication<QApplication>(argc, argv); }
