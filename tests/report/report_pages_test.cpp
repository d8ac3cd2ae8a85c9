// The report of every example job: the members' pages of a job without load
// cases are exactly those kept in tests/data/report_golden (each display
// list written out item by item, measured with the fixed-pitch measurer so
// that no font enters), and the combination pages of the heavy-snow roof
// show what CalculateCombinations gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "app/job_file.h"
#include "materials/default_data_file.h"
#include "model/load_combinations.h"
#include "model/rys_cal.h"
#include "report/calc_sheet.h"
#include "report/combination_pages.h"
#include "report_fixtures.h"

namespace rys::report {
namespace {

const std::string Examples = QUIMRYS_EXAMPLES;
const std::string Golden = std::string(QUIMRYS_TEST_DATA) + "/report_golden/";

Job ExampleJob(const std::string& name) {
    Job job;
    job.JobPath = Examples + "/" + name + ".Rys";
    const JobFileResult r = ReadJob(job, Examples);
    EXPECT_EQ(r.status, JobFileStatus::Ok) << name;
    job.Defaults = BuiltInDefaults();
    return job;
}

void Write(std::ostream& o, const FontSpec& f) { o << " font=" << f.face << "/" << f.size << (f.bold ? "b" : ""); }
void Write(std::ostream& o, const Pen& p) {
    o << " pen=" << int(p.style) << "/" << p.width << "/" << p.color;
}

// Every field of every item of every page, one item a line.
std::string DisplayListText(const ReportDocument& doc) {
    std::ostringstream o;
    o.precision(17);
    for (int n = 1; n <= doc.PageCount(); ++n) {
        const Page& page = doc.GetPage(n);
        o << "page " << n << "\n";
        for (const std::string& s : page.frame.header) o << " header[" << s << "]";
        for (const std::string& s : page.frame.footer) o << " footer[" << s << "]";
        Write(o, page.frame.font);
        o << "\n";
        for (const PageItem& item : page.items) {
            if (const auto* t = std::get_if<PlacedTable>(&item)) {
                const TextTable& table = t->table;
                o << "table at " << t->layout.left << "," << t->layout.top << " margins " << table.cellMarginX << ","
                  << table.cellMarginY << " rule " << table.ruleWidth << " header " << table.headerRows << " widths";
                for (int w : table.columnWidths) o << " " << w;
                o << " heights";
                for (int h : t->layout.rowHeights) o << " " << h;
                o << " fixed";
                for (int h : table.fixedRowHeights) o << " " << h;
                o << "\n";
                for (size_t r = 0; r < table.rows.size(); ++r) {
                    for (size_t c = 0; c < table.rows[r].size(); ++c) {
                        const TableCell& cell = table.rows[r][c];
                        o << "  cell " << r + 1 << "," << c + 1 << " [" << cell.text << "] " << int(cell.hAlign)
                          << int(cell.vAlign) << (cell.shrinkToFit ? " shrink" : "");
                        Write(o, cell.font);
                        const CellLayout& laid = t->layout.cells.at(r).at(c);
                        Write(o, laid.font);
                        for (const CellLine& line : laid.lines) o << " |" << line.text << "|" << line.width;
                        o << "\n";
                    }
                }
            } else if (const auto* l = std::get_if<LineItem>(&item)) {
                o << "line " << l->x1 << "," << l->y1 << " " << l->x2 << "," << l->y2;
                Write(o, l->pen);
                o << "\n";
            } else if (const auto* p = std::get_if<PolygonItem>(&item)) {
                o << "polygon";
                for (const auto& [x, y] : p->points) o << " " << x << "," << y;
                Write(o, p->pen);
                o << " fill " << p->fillColor << "/" << int(p->fill) << "\n";
            } else if (const auto* x = std::get_if<TextItem>(&item)) {
                o << "text " << x->x << "," << x->y << " [" << x->text << "]";
                Write(o, x->font);
                o << "\n";
            }
        }
    }
    return o.str();
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ExampleReport : public ::testing::TestWithParam<const char*> {};

// Set QUIMRYS_WRITE_REPORT_GOLDEN=1 to write the kept display lists again
// (only when a change of the members' pages is meant).
TEST_P(ExampleReport, DisplayListsAreTheKeptOnes) {
    Job job = ExampleJob(GetParam());
    ASSERT_FALSE(HasLoadCases(job));
    const auto sheet = ComposeReport(job, std::make_shared<testing::FixedMeasurer>());
    const std::string text = DisplayListText(sheet->Doc);
    const std::string path = Golden + GetParam() + ".pages.txt";
    if (std::getenv("QUIMRYS_WRITE_REPORT_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::string kept = ReadText(path);
    ASSERT_FALSE(kept.empty()) << path;
    EXPECT_EQ(text, kept) << GetParam();
    EXPECT_FALSE(HasCombinationPages(job));
}

INSTANTIATE_TEST_SUITE_P(WithoutCases, ExampleReport,
                         ::testing::Values("simple_uniform", "simple_load_types", "cantilever_load_types",
                                           "sections_and_options"));


// The tables of the combination pages, in order.
std::vector<const PlacedTable*> CombinationTables(const ReportDocument& doc, int firstPage) {
    std::vector<const PlacedTable*> tables;
    for (int n = firstPage; n <= doc.PageCount(); ++n) {
        for (const PageItem& item : doc.GetPage(n).items) {
            const auto* t = std::get_if<PlacedTable>(&item);
            if (t && t->table.ColumnCount() == CombinationColumns && t->table.Cell(1, 1).text == "組合せ") tables.push_back(t);
        }
    }
    return tables;
}

std::vector<std::string> PageTexts(const Page& page) {
    std::vector<std::string> texts;
    for (const PageItem& item : page.items) {
        if (const auto* x = std::get_if<TextItem>(&item)) texts.push_back(x->text);
    }
    return texts;
}

// The number a cell line starts with.
double Leading(const std::string& cell) { return std::stod(cell.substr(cell.find_first_of("0123456789-"))); }

TEST(SnowRoofReport, CombinationPageAfterTheMembersShowsTheCombinations) {
    Job job = ExampleJob("snow_roof");
    ASSERT_EQ(job.SnowArea, SnowAreaHeavy);
    ASSERT_TRUE(HasCombinationPages(job));
    const auto sheet = ComposeReport(job, std::make_shared<testing::FixedMeasurer>());
    const ReportDocument& doc = sheet->Doc;
    // Two members on page 1, the combinations of the roof beam on page 2.
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(sheet->PageCount, 2);
    EXPECT_EQ(sheet->MemberPage[0], 1);
    EXPECT_EQ(sheet->MemberPage[1], 1);
    EXPECT_EQ(doc.GetPage(2).frame.footer[1], "- 2 -");
    EXPECT_EQ(doc.GetPage(2).frame.footer[2], ReportVersionText());
    EXPECT_TRUE(CombinationTables(doc, 1).size() == 1);

    SetUnitFactors(job);
    const CombinationCheck check = CalculateCombinations(job, 1);
    ASSERT_EQ(check.results.size(), 3u);
    const CombinationTableTexts texts = CombinationTableText(job, 1, check);
    const std::vector<const PlacedTable*> tables = CombinationTables(doc, 2);
    ASSERT_EQ(tables.size(), 1u);
    const TextTable& table = tables[0]->table;
    ASSERT_EQ(table.RowCount(), 4);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= CombinationColumns; ++c) EXPECT_EQ(table.Cell(r, c).text, texts.rows[size_t(r - 1)][size_t(c - 1)]);
    }
    const std::vector<std::string> lines = PageTexts(doc.GetPage(2));
    EXPECT_NE(std::find(lines.begin(), lines.end(), texts.title), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), texts.governing), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), texts.verdict), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "■ 荷重組合せによる検定"), lines.end());

    // Each row against the combination's own result, in the output unit (SI).
    const float k = job.OutputUnitFactor;
    const std::array<std::string, 3> labels = {"長期 G+P", "長期積雪 G+P+0.7S", "短期積雪 G+P+S"};
    for (size_t i = 0; i < 3; ++i) {
        const CombinationResult& r = check.results[i];
        const int row = int(i) + 2;
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(table.Cell(row, 1).text, labels[i]);
        EXPECT_NEAR(Leading(table.Cell(row, 3).text), r.result.M * 100 * k, 5.5e-4);
        EXPECT_NEAR(Leading(table.Cell(row, 4).text), std::max(std::fabs(r.result.QL), std::fabs(r.result.QR)) * k, 5.5e-4);
        EXPECT_NEAR(Leading(table.Cell(row, 5).text), r.result.Sigma * k, 5.5e-3);
        EXPECT_NEAR(Leading(table.Cell(row, 6).text), r.result.Tau * k, 5.5e-3);
        EXPECT_NEAR(Leading(table.Cell(row, 7).text), std::fabs(r.result.Delta), 5.5e-4);
        const std::string bendingVerdict = r.judgement[JudgeBending] ? "NG" : "OK";
        EXPECT_TRUE(table.Cell(row, 5).text.ends_with(bendingVerdict));
        const bool longTerm = i < 2;
        EXPECT_EQ(table.Cell(row, 7).text.ends_with("参考値"), !longTerm);
        EXPECT_EQ(table.Cell(row, 8).text.ends_with("参考値"), !longTerm);
    }
    EXPECT_EQ(texts.governing, "決定組合せ  曲げ: " + labels[size_t(check.governing[0])] + "  せん断: " +
                                   labels[size_t(check.governing[1])] + "  たわみ: " +
                                   labels[size_t(check.governing[2])] + "  L/δ: " + labels[size_t(check.governing[3])]);
    EXPECT_TRUE(texts.verdict.starts_with(check.judgement[JudgeAny] ? "総合判定  NG" : "総合判定  OK"));
}

TEST(SnowRoofReport, MembersPagesAreThoseOfTheJobWithoutCombinationPages) {
    Job job = ExampleJob("snow_roof");
    const auto sheet = ComposeReport(job, std::make_shared<testing::FixedMeasurer>());
    // The member that asks for no combination leaves the job without the pages.
    Job plain = job;
    for (int m = 1; m <= plain.Info.MemberCount; ++m) plain.Beam(m).LoadCase.fill(LoadCaseNone);
    ASSERT_FALSE(HasCombinationPages(plain));
    const auto members = ComposeReport(plain, std::make_shared<testing::FixedMeasurer>());
    ASSERT_EQ(members->Doc.PageCount(), 1);
    EXPECT_EQ(sheet->Doc.GetPage(1), members->Doc.GetPage(1));
    // A member left out of the report takes its combinations with it.
    job.Beam(1).NoCalc = 1;
    EXPECT_FALSE(HasCombinationPages(job));
    job.Beam(1).NoCalc = 0;
    job.Beam(2).CheckCombinations = 1;
    const auto both = ComposeReport(job, std::make_shared<testing::FixedMeasurer>());
    EXPECT_EQ(CombinationTables(both->Doc, 2).size(), 2u);
}

} // namespace
} // namespace rys::report
