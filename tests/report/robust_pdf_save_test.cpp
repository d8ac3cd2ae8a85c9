// Failing disks and interrupted saves of the PDF export: a read-only folder,
// a full file system (a small tmpfs, as root) and a save killed midway must
// each leave the previous PDF byte for byte; the first two report the
// failure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mount.h>
#endif

#include "fuzz/random_job.h"
#include "tests/support/save_scratch.h"
#include "materials/default_data_file.h"
#include "model/rys_cal.h"
#include "report/calc_sheet.h"
#include "report/qt/pdf_export.h"
#include "report/qt/report_fonts.h"

namespace rys::report {

using save_testing::Others;
using save_testing::SavingInto;
namespace {

namespace fs = std::filesystem;

constexpr const char* SaverVariable = "QUIMRYS_PDF_SAVER_TARGET";

// A report of `members` members (random, every field in range).
std::unique_ptr<ReportSheet> Report(int members, uint32_t seed) {
    fuzz::RandomJobs random(seed);
    Job job = random.Make();
    job.Defaults = BuiltInDefaults();
    job.Info.MemberCount = static_cast<int16_t>(members);
    for (int n = 1; n <= members; ++n) {
        job.Beam(n) = random.Beam();
        job.Beam(n).NoCalc = 0;
        job.Factor(n).DurationFactor = 1.1f;
        job.Factor(n).Fsys = 1.0f;
    }
    job.JobPath = "/data/robust.Rys";
    SetUnitFactors(job);
    return ComposeReport(job, HighResolutionMeasurer());
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The PDF without its creation time, which differs between two writes of
// the same report.
std::string WithoutDate(std::string pdf) {
    const size_t at = pdf.find("/CreationDate (");
    if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) + 1 - at);
    return pdf;
}

class RobustPdfSave : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    bool MountTmpfs(size_t bytes) { return scratch_.MountTmpfs(bytes); }

    save_testing::Scratch scratch_;
    const fs::path dir_ = scratch_.path();
};

TEST_F(RobustPdfSave, ReadOnlyFolderKeepsThePreviousPdf) {
    if (geteuid() == 0 && !MountTmpfs(32u << 20))
        GTEST_SKIP() << "running as root, which ignores permission bits, and no tmpfs can be mounted";
    const fs::path pdf = dir_ / "report.pdf";
    ASSERT_TRUE(WriteReportPdf(Report(2, 1)->Doc, pdf.string()).ok);
    const std::string previous = ReadFile(pdf);
    ASSERT_TRUE(scratch_.MakeReadOnly());

    const PdfResult r = WriteReportPdf(Report(6, 2)->Doc, pdf.string());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.problem.empty());
    EXPECT_EQ(ReadFile(pdf), previous);
    EXPECT_TRUE(Others(dir_, pdf).empty());
}

TEST_F(RobustPdfSave, FullFileSystemKeepsThePreviousPdf) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    if (!MountTmpfs(2u << 20)) GTEST_SKIP() << "no tmpfs can be mounted here";
    const fs::path pdf = dir_ / "report.pdf";
    ASSERT_TRUE(WriteReportPdf(Report(2, 1)->Doc, pdf.string()).ok);
    const std::string previous = ReadFile(pdf);

    FILE* f = std::fopen((dir_ / "filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);

    const PdfResult r = WriteReportPdf(Report(6, 2)->Doc, pdf.string());
    EXPECT_FALSE(r.ok) << "a PDF written into a full file system was reported as saved";
    EXPECT_FALSE(r.problem.empty());
    EXPECT_EQ(ReadFile(pdf), previous);
    EXPECT_EQ(Others(dir_, pdf), std::vector<std::string>{"filler"}) << "a temporary file was left behind";
}

// Run only as the child of KilledSaveLeavesAWholePdf: saves a large report
// to the named file until it is killed.
TEST(RobustPdfSaver, SaverChild) {
    const char* target = std::getenv(SaverVariable);
    if (!target) GTEST_SKIP() << "the saver of the interrupted-save test";
    auto sheet = Report(24, 3);
    for (;;) WriteReportPdf(sheet->Doc, target);
}

TEST_F(RobustPdfSave, KilledSaveLeavesAWholePdf) {
    const fs::path pdf = dir_ / "report.pdf";
    ASSERT_TRUE(WriteReportPdf(Report(24, 3)->Doc, pdf.string()).ok);
    const std::string large = WithoutDate(ReadFile(pdf));
    ASSERT_TRUE(WriteReportPdf(Report(2, 1)->Doc, pdf.string()).ok);
    std::string previous = ReadFile(pdf);
    ASSERT_NE(WithoutDate(previous), large);

    int killedMidway = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A fresh process (no threads of this one): this test binary, running only the saver.
            setenv(SaverVariable, pdf.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl("/proc/self/exe", "robust_pdf_save_test", "--gtest_filter=RobustPdfSaver.SaverChild",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool saving = false;
        while (!(saving = SavingInto(child, dir_, pdf)) && std::chrono::steady_clock::now() < end) {
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";
        if (saving) ++killedMidway;

        // The previous file byte for byte, or the new report complete.
        const std::string now = ReadFile(pdf);
        EXPECT_TRUE(now == previous || WithoutDate(now) == large)
            << "the PDF holds " << now.size() << " bytes that are neither the previous (" << previous.size()
            << " bytes) nor the new report (" << large.size() << " bytes without its date)";
        for (const std::string& name : Others(dir_, pdf)) fs::remove(dir_ / name);
        ASSERT_TRUE(WriteReportPdf(Report(2, 1)->Doc, pdf.string()).ok);
        previous = ReadFile(pdf);
    }
    EXPECT_GT(killedMidway, 0);
}

} // namespace
} // namespace rys::report
