// End to end: a report written to PDF and read back with poppler-utils.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <QRegularExpression>
#include <QString>
#include <sstream>

#include "report/calc_sheet.h"
#include "report/qt/pdf_export.h"
#include "report/qt/report_fonts.h"
#include "report_fixtures.h"

namespace rys::report {
namespace {

namespace fs = std::filesystem;
using testing::AddLoad;
using testing::AddMember;
using testing::NewJob;
using testing::RectangleBeam;

// Runs the command through the shell and collects its standard output in chunks of up to 4096
// bytes. A pipe that cannot be opened gives an empty string, and the exit status is not passed on,
// so a tool that fails shows up in the caller's checks of the text.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

// The text without blanks; the extraction shows "･" as "·".
std::string Compact(std::string text) {
    // Working byte by byte is enough for UTF-8: the blanks tested here are ASCII and never occur
    // inside a multi-byte character. A full-width space is kept.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f') continue;
        // The middle dot is two bytes, C2 B7. The extra increment skips the second one, which
        // would otherwise be copied as a stray byte. On the last byte of the text compare sees one
        // byte only and does not match.
        if (text.compare(i, 2, "\xC2\xB7") == 0) {
            out += "･";
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// Binary mode keeps the bytes as stored, without line-end translation. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Five members: every load type on a simple beam and on a cantilever, one
// member not calculated, conventional input and output.
Job ExampleJob() {
    Job job = NewJob(0);
    BeamRecord simple = RectangleBeam("G1 大梁", 120, 300, 5.46f);
    AddLoad(simple, 1, 0.8f, 1.82f);
    AddLoad(simple, 2, 0.2f, 0.0f, 1.82f);
    AddLoad(simple, 3, 0.2f, 3.64f, 1.82f);
    AddLoad(simple, 4, 0.12f, 0.0f, 5.46f, 0, 0, 0.91f);
    AddLoad(simple, 5, 0.3f, 0.91f, 0.91f, 1.82f, 0.91f, 0.91f);
    AddLoad(simple, 6, 0.4f, 1.0f, 2.0f, 0, 0, 0.5f);
    // A second load of type 1, negative this time: page 1 must show it as -200.0, as it shows the
    // 0.8 above as 800.0.
    AddLoad(simple, 1, -0.2f, 4.5f);
    AddMember(job, simple);
    BeamRecord skipped = RectangleBeam("計算しない", 105, 105, 2.0f);
    // Leaves four of the five members to print, two on each page; the page 1 check below expects
    // this name to be absent.
    skipped.NoCalc = 1;
    AddMember(job, skipped);
    BeamRecord cantilever = RectangleBeam("片持梁 CB1", 105, 240, 1.82f);
    cantilever.Support = SupportCantilever;
    AddLoad(cantilever, 1, 0.3f, 1.82f);
    AddLoad(cantilever, 4, 0.1f, 0.0f, 1.82f, 0, 0, 0.91f);
    AddLoad(cantilever, 2, 0.2f, 0.5f, 1.0f);
    AddMember(job, cantilever);
    // The width is 0 because the section is given by its depth alone, expected on page 2 as "210φ
    // (mm)".
    BeamRecord log = RectangleBeam("丸太梁", 0, 210, 3.64f);
    log.SectionShape = ShapeRoundLog;
    log.ShapeFactor = 4.0f / 3.0f;
    // Replaces the mid-span mode set by RectangleBeam; the 1.5 below must come out as "1.500m"
    // from the left end.
    log.CalcPosMode = CalcPosGiven;
    log.CalcPos = 1.5f;
    AddLoad(log, 4, 0.3f, 0.0f, 3.64f);
    AddMember(job, log);
    BeamRecord big = RectangleBeam("Ｇ２", 105, 180, 4.55f);
    AddLoad(big, 4, 2.5f, 0.0f, 4.55f);  // NG
    AddMember(job, big);
    job.JobPath = "/data/jobs/beam01.Rys";
    return job;
}

class PdfExport : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders; the count of files in the last test relies on that.
        dir_ = fs::temp_directory_path() / ("quimrys_pdf_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Setting the variable to any value, even an empty one, keeps the folder. TearDown also
        // runs after a failed ASSERT, so nothing is left behind otherwise.
        if (!std::getenv("QUIMRYS_KEEP_PDF")) fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(PdfExport, PagesTextAndFontsReadBack) {
#ifdef _WIN32
    GTEST_SKIP() << "poppler's tools are Linux programs: .ci/windows reads the Windows build's PDFs on Linux";
#endif
    Job job = ExampleJob();
    auto sheet = ComposeReport(job, HighResolutionMeasurer());
    // Fatal on failure, since the checks below assign each member to a particular page.
    ASSERT_EQ(sheet->PageCount, 2);
    const fs::path pdf = dir_ / "Rys_beam01.pdf";
    const PdfResult r = WriteReportPdf(sheet->Doc, pdf.string(), job.Info.ReportTitle);
    ASSERT_TRUE(r.ok) << r.problem;
    if (std::getenv("QUIMRYS_KEEP_PDF")) std::printf("kept %s\n", pdf.string().c_str());

    // The single quotes keep a path with spaces as one shell argument.
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "'");
    EXPECT_TRUE(QRegularExpression("Pages: +2\n").match(QString::fromStdString(info)).hasMatch()) << info;
    // The fraction is optional: 595 x 842 and 595.2 x 842 both match.
    EXPECT_TRUE(QRegularExpression("Page size: +595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)").match(QString::fromStdString(info)).hasMatch()) << info;

    // Text per page, in order: page 1 holds G1 and the cantilever, page 2
    // the log and G2. Compared without blanks, which the extraction moves.
    const std::string page1 = Compact(RunCommand("pdftotext -f 1 -l 1 '" + pdf.string() + "' -"));
    const std::string page2 = Compact(RunCommand("pdftotext -f 2 -l 2 '" + pdf.string() + "' -"));
    // The expected texts go through Compact as well, so blanks inside them do not matter and both
    // kinds of dot compare equal. EXPECT lets one run name every missing text.
    for (const char* text : {"梁桁断面算定結果", "beam01.Rys", "QUIM-Rys／Ver.2.0.6", "- 1 -", "G1 大梁", "片持梁 CB1",
                             "部 材 名", "断面2次ﾓｰﾒﾝﾄ Ix", "有効ﾔﾝｸﾞ係数 Ee", "許 容 応 力 度", "曲げ応力度 σ",
                             "120 × 300 (mm)", "5.460 (m)", "221267.0 (kg･cm)", "2216.5 [ 1477.7](kg)",
                             "(kg/cm2)≦ fs  OK", "3.599 (cm)＞ 2.0  NG", "集 中", "右 上", "左 上", "等分布", "台 形",
                             "三 角", "(kg/m2)", "-----", "形状係数α= 1.50", "許容応力度fb(s)=1.10･Fb(s)/3", "800.0",
                             "-200.0", "81338.1 (kg･cm)"})
        EXPECT_NE(page1.find(Compact(text)), std::string::npos) << "page 1 lacks " << text;
    EXPECT_EQ(page1.find(Compact("計算しない")), std::string::npos);
    // find gives npos, the largest value, for a missing text, which would satisfy this comparison
    // for the cantilever; the loop above has already required both names.
    EXPECT_LT(page1.find(Compact("G1 大梁")), page1.find(Compact("片持梁 CB1")));
    for (const char* text : {"丸太梁", "210φ (mm)", "Ｍ算定位置:左端から 1.500m", "Ｇ２", "NG", "- 2 -"})
        EXPECT_NE(page2.find(Compact(text)), std::string::npos) << "page 2 lacks " << text;
    EXPECT_EQ(page2.find(Compact("梁桁断面算定結果")), std::string::npos);  // the title is on page 1 only

    // The IPA fonts, embedded with their Unicode maps; only the glyphs used
    // are embedded (the font files are megabytes, the whole PDF is small).
    const std::string fonts = RunCommand("pdffonts '" + pdf.string() + "'");
    // Neither name is contained in the other, so the two checks prove two separate fonts.
    EXPECT_NE(fonts.find("IPAMincho"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("IPAPMincho"), std::string::npos) << fonts;
    std::istringstream lines(fonts);
    std::string line;
    int embedded = 0;
    while (std::getline(lines, line)) {
        // Passes over the heading lines of the pdffonts table.
        if (line.find("IPA") == std::string::npos) continue;
        // The three columns are embedded, subset and Unicode map. The middle one may be either;
        // the size limit below covers subsetting.
        EXPECT_TRUE(QRegularExpression(" yes +(yes|no) +yes ").match(QString::fromStdString(line)).hasMatch()) << "not embedded: " << line;
        ++embedded;
    }
    // Without a minimum the loop would pass with no font line at all.
    EXPECT_GE(embedded, 2);
    EXPECT_LT(fs::file_size(pdf), 300u * 1024);
}

TEST_F(PdfExport, ReplacesAFileOnlyWhenComplete) {
    Job job = ExampleJob();
    auto sheet = ComposeReport(job, HighResolutionMeasurer());
    const fs::path pdf = dir_ / "out.pdf";
    { std::ofstream(pdf) << "old content"; }

    // A document without pages writes nothing and keeps the old file.
    ReportDocument empty(HighResolutionMeasurer());
    // No StartDoc was called, so the document has zero pages.
    EXPECT_FALSE(WriteReportPdf(empty, pdf.string()).ok);
    EXPECT_EQ(ReadFile(pdf), "old content");

    // A folder that cannot exist: a failure that says so, no file.
    const fs::path blocked = dir_ / "out.pdf" / "x.pdf";
    // out.pdf is a regular file here, so no folder of that name can be made to hold x.pdf.
    const PdfResult failed = WriteReportPdf(sheet->Doc, blocked.string());
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.problem.empty());
    EXPECT_EQ(ReadFile(pdf), "old content");

    // A complete write replaces the file and leaves no temporary file beside it.
    ASSERT_TRUE(WriteReportPdf(sheet->Doc, pdf.string()).ok);
    // The same document is written after the failed attempt, so a failure must leave it usable.
    EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
    // Counts the whole folder, so a leftover from the two failed writes would show here too.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 1u);
}

} // namespace
} // namespace rys::report
