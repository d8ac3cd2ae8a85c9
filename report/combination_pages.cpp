/*
 * Prints the checks of the load combinations, one block per member: a title line, a table with a
 * row for each combination, then the governing combinations and the overall verdict. The composer
 * calculates a member's combinations, has them turned into plain texts, measures the block and
 * moves to a new page when it does not fit. Stresses are converted to the output unit at
 * formatting, whereas ratios and verdicts are taken from the check as they are. The job is not
 * changed, and the caller's font is restored at the end.
 */
#include "report/combination_pages.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text_lines.h"
#include "model/section_check.h"
#include "report/calc_sheet.h"
#include "report/load_diagram.h"
#include "report/output_units.h"

namespace rys::report {
namespace {

constexpr const char* PageTitle = "■ 荷重組合せによる検定";
constexpr const char* NotJudged = "参考値";
constexpr double TitleFontSize = 11;
constexpr double BlockFontSize = 9;
constexpr double CellFontSize = 8;

// The order matches the cells pushed in CombinationTableText. The widths add up to 9350, just
// within the 16.5 cm (about 9354 twips) that the report's margins leave on A4.
const std::array<int, CombinationColumns> ColumnWidths = {1700, 900, 1000, 800, 1250, 1150, 1100, 1450};

std::string Verdict(int16_t flag) { return flag == 0 ? "OK" : "NG"; }

// Caps the ratio so that it fits its cell: 1250 and infinity both print as 999.99.
std::string RatioText(double ratio) {
    if (std::isinf(ratio) || ratio > 999.99) return "999.99";
    return FormatPattern(ratio, "#0.00", Precision::Double);
}

// Two lines, stress over allowable stress and then ratio with verdict, such as "80.12／88.0" above
// "0.91  OK". The ratio needs no unit factor. The verdict comes from the flag, not from the
// rounded ratio.
std::string StressCell(float value, float allowable, double ratio, int16_t flag, const Units& u) {
    return FormatPattern(value * u.k, "#0.00") + "／" + FormatPattern(allowable * u.k, "#0.0") + "\n" +
           RatioText(ratio) + "  " + Verdict(flag);
}

// Deflection is judged for long-term combinations only; the others show the value marked as a
// reference, without limit or verdict.
std::string DeflectionCell(const CombinationResult& r, float limit) {
    const std::string d = FormatPattern(std::fabs(r.result.Delta), "#0.000");
    if (!r.combination.longTerm) return d + "\n" + NotJudged;
    return d + "／" + FormatPattern(limit, "#0.0") + "\n" + RatioText(r.ratios[JudgeDeflection]) + "  " +
           Verdict(r.judgement[JudgeDeflection]);
}

std::string SpanRatioCell(const CombinationResult& r, int32_t n) {
    // The cap also turns an infinite ratio into a printable number, 999999.9.
    const double ratio = std::min(std::fabs(double(r.result.SpanRatio)), 999999.9);
    const std::string s = "L/ " + FormatPattern(ratio, "#0.0", Precision::Double);
    if (!r.combination.longTerm) return s + "\n" + NotJudged;
    return s + "／L/" + FormatPattern(double(n), "#0", Precision::Double) + "\n" + Verdict(r.judgement[JudgeSpanRatio]);
}

std::string CheckName(int flag) {
    switch (flag) {
    case JudgeBending: return "曲げ";
    case JudgeShear: return "せん断";
    case JudgeDeflection: return "たわみ";
    default: return "L/δ";
    }
}

} // namespace

// Uses the same member test as the loop in ComposeCombinationPages. The two must stay in step, or
// a page could appear with nothing but its title.
bool HasCombinationPages(const Job& job) {
    const int count = std::clamp<int>(job.Info.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= count; ++m) {
        if (job.Beam(m).NoCalc != 1 && ChecksCombinations(job.Beam(m))) return true;
    }
    return false;
}

CombinationTableTexts CombinationTableText(const Job& job, int m, const CombinationCheck& check) {
    const BeamRecord& beam = job.Beam(m);
    const Units u = OutputUnits(job);
    // The limits are selected from a copy marked as long-term, because only long-term combinations
    // are judged against them, whatever the member's own setting is.
    BeamRecord longTerm = beam;
    longTerm.ShortTerm = 0;
    const DeflectionLimits limits = SelectDeflectionLimits(longTerm, job.Defaults);

    CombinationTableTexts t;
    t.title = "部材名  " + std::string(TrimSpaces(beam.Name)) + "    スパン長 L= " + FormatPattern(beam.Span, "#0.000") +
              " (m)    " +
              (job.SnowArea == SnowAreaHeavy ? std::string("多雪区域")
                                             : std::string("一般区域"));
    // The header is row 0 of the texts, so the table has one row more than there are combinations.
    t.rows.push_back({"組合せ", "許容応力度", std::string("Ｍ\n(") + u.x + "･cm)", std::string("Ｑ\n(") + u.x + ")",
                      std::string("σ／fb\n(") + u.w + "/cm2)", std::string("τ／fs\n(") + u.w + "/cm2)", "δ／δa\n(cm)",
                      "L/δ"});
    for (const CombinationResult& r : check.results) {
        const CalcResultRecord& c = r.result;
        // One shear column serves both ends, so the larger magnitude is shown: QL = 3.2 and QR =
        // −4.1 give 4.1. The moment keeps its sign.
        const double q = std::max(std::fabs(c.QL), std::fabs(c.QR));
        t.rows.push_back({CombinationLabel(r.combination),
                          FormatPattern(r.combination.durationFactor, "#0.00") + "･F/3",
                          FormatPattern(c.M * 100.0f * u.fscale * u.k, u.si ? "#0.000" : "#0.0"),
                          FormatPattern(q * u.fscale * u.k, u.si ? "#0.000" : "#0.0", Precision::Double),
                          StressCell(c.Sigma, c.fb, r.ratios[JudgeBending], r.judgement[JudgeBending], u),
                          StressCell(c.Tau, c.fs, r.ratios[JudgeShear], r.judgement[JudgeShear], u),
                          DeflectionCell(r, limits.Limit), SpanRatioCell(r, limits.N)});
    }
    t.governing = "決定組合せ";
    for (int flag = JudgeBending; flag <= JudgeSpanRatio; ++flag) {
        // An index into check.results; a negative one means that no combination governs this
        // check, which prints as a dash.
        const int g = check.governing[size_t(flag)];
        t.governing += "  " + CheckName(flag) + ": " +
                       (g < 0 ? std::string("―") : CombinationLabel(check.results[size_t(g)].combination));
    }
    t.verdict = "総合判定  " + Verdict(check.judgement[JudgeAny]);
    // Names the failed checks behind the verdict, for example "NG (曲げ・たわみ)".
    if (check.judgement[JudgeAny] != 0) {
        std::string failing;
        for (int flag = JudgeBending; flag <= JudgeSpanRatio; ++flag) {
            if (check.judgement[size_t(flag)] != 0) failing += (failing.empty() ? "" : "・") + CheckName(flag);
        }
        t.verdict += " (" + failing + ")";
    }
    return t;
}

void ComposeCombinationPages(const Job& job, ReportSheet& sheet) {
    if (!HasCombinationPages(job)) return;
    ReportDocument& doc = sheet.Doc;
    const FontSpec saved = doc.Font();
    const int top = doc.Setup().marginTop;
    const int bottom = doc.Setup().height - doc.Setup().marginBottom;
    const int gap = CmToTwips(0.6);

    // Leaves the bold title font set and the position below the title, so the caller has to choose
    // its own font before drawing.
    auto startPage = [&] {
        StartNewPage(doc);
        doc.SetFont(FontSpec{ReportFontName, TitleFontSize, true});
        doc.DrawText(doc.Setup().marginLeft, top, PageTitle);
        doc.SetCurrentY(top + int(std::lround(doc.TextHeight())) + gap);
    };
    startPage();

    const int count = std::clamp<int>(job.Info.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= count; ++m) {
        if (job.Beam(m).NoCalc == 1 || !ChecksCombinations(job.Beam(m))) continue;
        const CombinationCheck check = CalculateCombinations(job, m);
        const CombinationTableTexts texts = CombinationTableText(job, m, check);

        doc.SetFont(FontSpec{ReportFontName, BlockFontSize, false});
        // Heights are measured with the fonts used for drawing: the block font for the title and
        // closing lines, the cell font for the rows.
        const int line = int(std::lround(doc.TextHeight()));
        const int cellLines = int(std::lround(doc.Measurer().LineHeight(FontSpec{ReportFontName, CellFontSize, false})));
        // The block's height: the title, the table of two-line rows and the two lines under it.
        const int rowHeight = 2 * cellLines + 2 * 10 + 3;
        const int block = line + CmToTwips(0.15) + int(texts.rows.size()) * rowHeight + CmToTwips(0.15) + 2 * line;
        // The whole block is tested before anything is drawn, so that a table is not separated
        // from its title or verdict.
        if (doc.CurrentY() + block > bottom) startPage();

        int y = doc.CurrentY();
        doc.DrawText(doc.Setup().marginLeft, y, texts.title);
        y += line + CmToTwips(0.15);
        doc.SetCurrentY(y);

        doc.SetFontSize(CellFontSize);
        TextTable table = doc.MakeTable(std::vector<int>(ColumnWidths.begin(), ColumnWidths.end()),
                                        std::vector<HAlign>(CombinationColumns, HAlign::Right), int(texts.rows.size()));
        table.headerRows = 1;
        for (int r = 1; r <= table.RowCount(); ++r) {
            for (int c = 1; c <= CombinationColumns; ++c) {
                TableCell& cell = table.Cell(r, c);
                cell.text = texts.rows[size_t(r - 1)][size_t(c - 1)];
                cell.vAlign = VAlign::Center;
                cell.shrinkToFit = true;
                // Numbers keep the right alignment passed to MakeTable; the header row is centred
                // and the first two columns are set left.
                if (r == 1 || c <= 2) cell.hAlign = r == 1 ? HAlign::Center : HAlign::Left;
            }
        }
        doc.AddTable(std::move(table), TablePlacement::LeftMargin);

        doc.SetFontSize(BlockFontSize);
        // Continues from the position after the table was added, not from the estimated row
        // heights.
        y = doc.CurrentY() + CmToTwips(0.15);
        doc.DrawText(doc.Setup().marginLeft, y, texts.governing);
        y += line;
        doc.SetFontBold(true);
        doc.DrawText(doc.Setup().marginLeft, y, texts.verdict);
        doc.SetFontBold(false);
        // The next member's fit test starts from this position.
        doc.SetCurrentY(y + line + gap);
    }
    doc.SetFont(saved);
}

} // namespace rys::report
