// Resident memory over a long day of use of the real main window: the
// report of a full job (50 members, 20 load rows each) previewed and closed
// again and again, and the example jobs opened one after the other. Each run
// notes the resident set at its start, after a warm-up (the caches of fonts,
// glyphs and pictures filled) and at its end; growth_pct is the growth from
// the warm-up to the end, which a leak of a window or of a job makes climb
// with the count of runs.
//
//   bench_memory --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/job_file.h"
#include "full_job.h"
#include "qt_bench_main.h"
#include "ui/main/main_form.h"
#include "ui/preview/prt_paper.h"
#include "ui/preview/report_view.h"

namespace {

using namespace rys;

// The resident set in KiB (Linux); 0 where the system does not tell.
double ResidentKiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

// A main window in an installation folder of its own, with the program's
// pictures; the preview closes without its question.
struct Program {
    QTemporaryDir install;
    std::unique_ptr<Job> job = std::make_unique<Job>();
    std::unique_ptr<MainForm> form;

    Program() {
        QDir pictures(QStringLiteral(QUIMRYS_INSTALL_DIR));
        for (const QString& name : pictures.entryList({"*.JPG"}, QDir::Files))
            QFile::copy(pictures.filePath(name), QDir(install.path()).filePath(name));
        form = std::make_unique<MainForm>(*job, MainFormOptions{install.path(), 1280});
        form->findChild<QCheckBox*>(QStringLiteral("Check2_1"))->setChecked(true);
        form->show();
    }

    // Reads a job file as the open command does and shows it.
    void Open(const std::string& path) {
        job->JobPath = path;
        const JobFileResult read = ReadJob(*job, install.path().toStdString());
        if (!read.Replaced()) qFatal("cannot read %s: %s", path.c_str(), read.problem.c_str());
        form->RefreshAfterJobRead();
    }

    QAction* Command(const char* name) const { return form->findChild<QAction*>(QString::fromUtf8(name)); }
};

// The preview as the user leaves it: the first page painted, then the last
// page, then closed.
class PreviewCloser : public QObject {
public:
    PreviewCloser() { qApp->installEventFilter(this); }
    ~PreviewCloser() override { qApp->removeEventFilter(this); }
    int pages = 0;
    int previews = 0;  // preview windows shown

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* preview = qobject_cast<PrtPaper*>(watched);
        if (!preview || event->type() != QEvent::Show) return false;
        pages = preview->PageCount();
        ++previews;
        auto painted = std::make_shared<int>(0);
        connect(preview->Paper(), &ReportView::PagePainted, preview, [preview, painted] {
            if ((*painted)++ == 0)
                QTimer::singleShot(0, preview, [preview] { preview->GoToPage(4); });
            else
                QTimer::singleShot(0, preview, &QWidget::close);
        });
        return false;
    }
};

// Notes the resident set at the start, after `warmUp` iterations and at the
// end.
struct Footprint {
    double start = ResidentKiB(), warm = 0;
    void Step(int64_t done, int64_t warmUp) {
        if (done == warmUp) warm = ResidentKiB();
    }
    void Report(benchmark::State& state) const {
        const double end = ResidentKiB();
        state.counters["rss_start_MiB"] = start / 1024;
        state.counters["rss_warm_MiB"] = warm / 1024;
        state.counters["rss_end_MiB"] = end / 1024;
        state.counters["growth_pct"] = warm > 0 ? 100.0 * (end - warm) / warm : 0;
    }
};

constexpr int64_t WarmUp = 50;

void BM_PreviewOpenedAndClosed(benchmark::State& state) {
    Program program;
    QTemporaryDir folder;
    auto full = std::make_unique<Job>(bench::FullJob());
    full->JobPath = folder.filePath(QStringLiteral("full.Rys")).toStdString();
    if (WriteJob(*full, folder.path().toStdString()).status != JobFileStatus::Ok) qFatal("cannot write the full job");
    program.Open(full->JobPath);
    PreviewCloser closer;
    QAction* report = program.Command("MenuJob_Go");

    Footprint footprint;
    int64_t done = 0;
    for (auto _ : state) {
        if (!report->isEnabled()) qFatal("the report command went off after %ld previews", long(done));
        report->trigger();  // returns when the preview is closed
        footprint.Step(++done, WarmUp);
    }
    footprint.Report(state);
    state.counters["pages"] = closer.pages;
    state.counters["previews"] = closer.previews;
}
BENCHMARK(BM_PreviewOpenedAndClosed)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExampleJobsOpened(benchmark::State& state) {
    Program program;
    std::vector<std::string> examples;
    const QDir folder(QStringLiteral(QUIMRYS_EXAMPLES_DIR));
    for (const QString& name : folder.entryList({"*.Rys"}, QDir::Files))
        examples.push_back(folder.filePath(name).toStdString());
    if (examples.empty()) qFatal("no example jobs in %s", QUIMRYS_EXAMPLES_DIR);

    Footprint footprint;
    int64_t done = 0;
    for (auto _ : state) {
        program.Open(examples[size_t(done) % examples.size()]);
        QApplication::processEvents();
        footprint.Step(++done, WarmUp);
    }
    footprint.Report(state);
}
BENCHMARK(BM_ExampleJobsOpened)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Settings and per-user files of the run in a folder of their own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    return rys::bench::RunWithApplication<QApplication>(argc, argv);
}
