// The calculation report of a full job: 50 members with 20 load rows each,
// 25 pages, composed and written to PDF.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include <QGuiApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "full_job.h"
#include "qt_bench_main.h"
#include "model/rys_cal.h"
#include "report/calc_sheet.h"
#include "report/qt/pdf_export.h"
#include "report/qt/report_fonts.h"

namespace {

using namespace rys;
using rys::bench::FullJob;

// Each run measures with a new measurer, as each report does: none of the
// widths a run measured is known to the next.
void BM_ComposeReport(benchmark::State& state) {
    Job job = FullJob();
    int pages = 0;
    for (auto _ : state) {
        auto sheet = report::ComposeReport(job, report::HighResolutionMeasurer());
        pages = sheet->PageCount;
        benchmark::DoNotOptimize(sheet);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ComposeReport)->Unit(benchmark::kMillisecond);

void BM_ComposeAndWritePdf(benchmark::State& state) {
    Job job = FullJob();
    const std::string path = (std::filesystem::temp_directory_path() / "quimrys_bench_report.pdf").string();
    int pages = 0;
    for (auto _ : state) {
        auto sheet = report::ComposeReport(job, report::HighResolutionMeasurer());
        pages = sheet->PageCount;
        if (!report::WriteReportPdf(sheet->Doc, path).ok) state.SkipWithError("the PDF could not be written");
    }
    state.counters["pages"] = pages;
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ComposeAndWritePdf)->Unit(benchmark::kMillisecond);

// The yardstick: a bare QPdfWriter writing 25 pages of the two 29-row
// calculation tables of the same members: each cell a rectangle with its
// text aligned in it (labels left, values right), without any composition.
void BM_BareQPdfWriterTables(benchmark::State& state) {
    Job job = FullJob();
    std::vector<report::CalcTableTexts> tables;
    for (int m = 1; m <= job.Info.MemberCount; ++m) {
        CalculateMember(job, m);
        tables.push_back(report::CalcTableText(job, m));
    }
    const QFont font = report::ReportFontInTwips({"ＭＳ 明朝", 9, false});
    for (auto _ : state) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        painter.setFont(font);
        constexpr double left = 1418, label = 2000, value = 2700, rowHeight = 250;
        for (size_t t = 0; t < tables.size(); ++t) {
            if (t > 0 && t % 2 == 0) writer.newPage();
            const double top = 1134 + (t % 2) * 7144;
            for (int r = 0; r < 29; ++r) {
                const QRectF labelCell(left, top + r * rowHeight, label, rowHeight);
                const QRectF valueCell(left + label, top + r * rowHeight, value, rowHeight);
                painter.drawRect(labelCell);
                painter.drawRect(valueCell);
                painter.drawText(labelCell.adjusted(30, 10, -30, -10), Qt::AlignLeft | Qt::AlignVCenter,
                                 QString::fromStdString(tables[t].label[size_t(r)]));
                painter.drawText(valueCell.adjusted(30, 10, -30, -10), Qt::AlignRight | Qt::AlignVCenter,
                                 QString::fromStdString(tables[t].value[size_t(r)]));
            }
        }
        painter.end();
        benchmark::DoNotOptimize(pdf);
        state.counters["pdf_bytes"] = static_cast<double>(pdf.size());
    }
}
BENCHMARK(BM_BareQPdfWriterTables)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return rys::bench::RunWithApplication<QGuiApplication>(argc, argv); }
