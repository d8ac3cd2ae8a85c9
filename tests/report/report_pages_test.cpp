// The report of every example job: the members' pages of a job without load
// cases are exactly those kept in tests/data/report_golden (each display
// list written out item by item, measured with the fixed-pitch measurer so
// that no font enters), the combination pages of the heavy-snow roof show
// what CalculateCombinations gives, and the appendix of the lines along the
// span, when asked for, follows every page of the report as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "report/span_appendix.h"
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

// --- The appendix of the lines along the span --------------------------

int ReportedMembers(const Job& job) {
    int n = 0;
    for (int m = 1; m <= job.Info.MemberCount; ++m) n += job.Beam(m).NoCalc != 1;
    return n;
}

class ExampleAppendix : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleAppendix, FollowsTheReportOfTodayAndContinuesItsPages) {
    Job job = ExampleJob(GetParam());
    job.Info.PageNumbering = 2;
    job.Info.StartPage = 3;
    Job copy = job;
    const auto today = ComposeReport(copy, std::make_shared<testing::FixedMeasurer>());
    copy = job;
    const auto off = ComposeReport(copy, std::make_shared<testing::FixedMeasurer>(), ReportOptions{});
    copy = job;
    const auto on = ComposeReport(copy, std::make_shared<testing::FixedMeasurer>(), ReportOptions{.spanAppendix = true});
    EXPECT_EQ(DisplayListText(off->Doc), DisplayListText(today->Doc));

    // Every page of today's report as it was (the combination pages too), then
    // a half page a reported member.
    const int before = today->Doc.PageCount(), members = ReportedMembers(job);
    ASSERT_EQ(on->Doc.PageCount(), before + (members + 1) / 2);
    EXPECT_EQ(on->PageCount, on->Doc.PageCount());
    EXPECT_EQ(on->MemberPage, today->MemberPage);
    for (int n = 1; n <= before; ++n) EXPECT_EQ(on->Doc.GetPage(n), today->Doc.GetPage(n)) << "page " << n;
    int slots = 0;
    for (int n = before + 1; n <= on->Doc.PageCount(); ++n) {
        const Page& page = on->Doc.GetPage(n);
        EXPECT_EQ(page.frame.header[0], "");
        EXPECT_EQ(page.frame.header[2], JobFileName(job.JobPath));
        EXPECT_EQ(page.frame.footer[1], "- " + std::to_string(n + 2) + " -");
        EXPECT_EQ(page.frame.footer[2], ReportVersionText());
        for (const std::string& text : PageTexts(page)) slots += text.starts_with(SpanAppendixHeading);
    }
    EXPECT_EQ(slots, members);
}

INSTANTIATE_TEST_SUITE_P(EveryExample, ExampleAppendix,
                         ::testing::Values("simple_uniform", "simple_load_types", "cantilever_load_types",
                                           "sections_and_options", "snow_roof"));

// One member's half page: its three bands (the polygons of the lines, in
// the order moment, shear, deflection), the marks of their largest values,
// the dotted line of the moment position, the table and the texts.
struct AppendixSlot {
    std::vector<const PolygonItem*> bands, marks;
    std::vector<const LineItem*> dotted;
    const PlacedTable* table = nullptr;
    std::vector<std::string> texts;
};

AppendixSlot LastSlot(const ReportDocument& doc) {
    AppendixSlot slot;
    for (const PageItem& item : doc.GetPage(doc.PageCount()).items) {
        if (const auto* p = std::get_if<PolygonItem>(&item)) {
            (p->points.size() > 100 ? slot.bands : slot.marks).push_back(p);
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            if (l->pen.style == PenStyle::Dotted) slot.dotted.push_back(l);
        } else if (const auto* t = std::get_if<PlacedTable>(&item)) {
            slot.table = t;
        } else if (const auto* x = std::get_if<TextItem>(&item)) {
            slot.texts.push_back(x->text);
        }
    }
    return slot;
}

// A band as drawn: its axis and span ends in twips, and the point of its line
// farthest from the axis.
struct DrawnBand {
    int axis = 0, x0 = 0, x1 = 0;
    std::pair<int, int> farthest;
    double At(int x) const { return double(x - x0) / (x1 - x0); }
    int Reach(int y) const { return std::abs(y - axis); }
};
DrawnBand Drawn(const PolygonItem& band) {
    const auto& pts = band.points;
    DrawnBand d{pts.front().second, pts.front().first, pts.back().first, pts.front()};
    for (const auto& p : pts)
        if (d.Reach(p.second) > d.Reach(d.farthest.second)) d.farthest = p;
    return d;
}

struct AppendixCase {
    const char* name;
    const char* example;
    int member;
    float pointAt;  // moves the member's first row (a point load) there; 0 leaves it
    double momentAt, deflectionAt;  // along the span, 0..1
    std::array<std::string, 3> momentRow;  // the table's largest, position, value at the moment position
    std::string warning;                   // a line the half page must show; empty: none
};

class AppendixHalfPage : public ::testing::TestWithParam<AppendixCase> {};

TEST_P(AppendixHalfPage, ShowsThePeakWhereTheLoadPutsIt) {
    const AppendixCase& c = GetParam();
    Job job = ExampleJob(c.example);
    for (int m = 1; m <= job.Info.MemberCount; ++m) job.Beam(m).NoCalc = m == c.member ? 0 : 1;
    BeamRecord& beam = job.Beam(c.member);
    if (c.pointAt > 0) beam.LoadLen[0][0] = c.pointAt;
    const bool cantilever = beam.Support == SupportCantilever;
    const auto sheet = ComposeReport(job, std::make_shared<testing::FixedMeasurer>(), ReportOptions{.spanAppendix = true});
    const AppendixSlot slot = LastSlot(sheet->Doc);

    // The marks of the largest moment and deflection (diamonds: top, right,
    // bottom, left) stand where the load puts them, on the peaks of the lines.
    ASSERT_EQ(slot.bands.size(), 3u);
    ASSERT_EQ(slot.marks.size(), 3u);
    for (size_t b : {0u, 2u}) {
        const DrawnBand band = Drawn(*slot.bands[b]);
        const int markY = slot.marks[b]->points[1].second;
        EXPECT_NEAR(band.At(slot.marks[b]->points[0].first), b == 0 ? c.momentAt : c.deflectionAt, 2e-3) << b;
        EXPECT_NEAR(band.Reach(markY), band.Reach(band.farthest.second), 1) << b;
    }
    // Under a point load the moment's line peaks exactly there.
    const DrawnBand momentBand = Drawn(*slot.bands[0]);
    if (c.pointAt > 0) {
        EXPECT_NEAR(momentBand.At(momentBand.farthest.first), c.momentAt, 1e-3);
    }
    ASSERT_TRUE(slot.table);
    const TextTable& table = slot.table->table;
    EXPECT_EQ(table.Cell(2, 2).text, c.momentRow[0]);
    EXPECT_EQ(table.Cell(2, 3).text, c.momentRow[1]);
    EXPECT_EQ(table.Cell(2, 4).text, c.momentRow[2]);
    EXPECT_NE(std::find(slot.texts.begin(), slot.texts.end(), "最大 " + c.momentRow[0] + "  (" + c.momentRow[1] + ")"),
              slot.texts.end());
    const bool warned = std::any_of(slot.texts.begin(), slot.texts.end(),
                                    [](const std::string& t) { return t.starts_with("算定位置の"); });
    EXPECT_EQ(warned, !c.warning.empty());
    if (!c.warning.empty()) {
        EXPECT_NE(std::find(slot.texts.begin(), slot.texts.end(), c.warning), slot.texts.end()) << c.warning;
    }
    // The moment position, a simple beam's: dotted through the bands.
    ASSERT_EQ(slot.dotted.size(), cantilever ? 0u : 1u);
    if (!cantilever) {
        EXPECT_EQ(slot.dotted[0]->x1, slot.dotted[0]->x2);
        EXPECT_NEAR(momentBand.At(slot.dotted[0]->x1), beam.CalcPos / beam.Span, 2e-3);
    }
}

// A member without stiffness has no deflection to draw: its line stays on
// its axis, and nothing of the half page leaves the printable area.
TEST(AppendixHalfPage, AMemberWithoutStiffnessKeepsItsDrawingOnThePage) {
    Job job = ExampleJob("simple_load_types");
    for (int m = 2; m <= job.Info.MemberCount; ++m) job.Beam(m).NoCalc = 1;
    job.Beam(1).Eo = 0;
    job.Beam(1).LoadLen[0][0] = 0.91f;
    const auto sheet = ComposeReport(job, std::make_shared<testing::FixedMeasurer>(), ReportOptions{.spanAppendix = true});
    const PageSetup& s = sheet->Doc.Setup();
    const AppendixSlot slot = LastSlot(sheet->Doc);
    ASSERT_EQ(slot.bands.size(), 3u);
    // The moment and shear marked, the deflection not.
    EXPECT_EQ(slot.marks.size(), 2u);
    std::vector<const PolygonItem*> drawn = slot.bands;
    drawn.insert(drawn.end(), slot.marks.begin(), slot.marks.end());
    for (const PolygonItem* band : drawn) {
        for (const auto& [x, y] : band->points) {
            EXPECT_GE(x, s.marginLeft);
            EXPECT_LE(x, s.width - s.marginRight);
            EXPECT_GE(y, s.marginTop);
            EXPECT_LE(y, s.height - s.marginBottom);
        }
    }
    const DrawnBand deflection = Drawn(*slot.bands[2]);
    EXPECT_EQ(deflection.Reach(deflection.farthest.second), 0);
    ASSERT_TRUE(slot.table);
    for (int c = 2; c <= 4; ++c) EXPECT_TRUE(slot.table->table.Cell(4, c).text.starts_with("―")) << c;
    EXPECT_EQ(slot.table->table.Cell(2, 2).text, "54600.0");
}

// P = 0.8 t at L/4 of a 3.64 m span: 3PL/16 = 54 600 kg･cm under the load,
// PL/8 at mid-span, a third less; the deflection is largest at
// L − √((L² − (L/4)²)/3) = 0.4409 L. A uniform load peaks at mid-span; a
// cantilever's moment at its fixed end, its deflection at its free end.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendixHalfPage,
    ::testing::Values(
        AppendixCase{"PointLoadAtAQuarter", "simple_load_types", 1, 0.91f, 0.25, 0.4409,
                     {"54600.0", "x = 0.910 m", "36400.0  (x = 1.820 m)"},
                     "算定位置の曲げﾓｰﾒﾝﾄは最大値より 33.3% 小さい"},
        AppendixCase{"UniformLoad", "simple_load_types", 4, 0, 0.5, 0.5, {"75357.1", "x = 1.820 m", "75357.1  (x = 1.820 m)"}, ""},
        AppendixCase{"CantileverUniformLoad", "cantilever_load_types", 4, 0, 0.0, 1.0,
                     {"-150.714", "x = 0.000 m", "-150.714  (x = 0.000 m)"}, ""}),
    [](const ::testing::TestParamInfo<AppendixCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rys::report
