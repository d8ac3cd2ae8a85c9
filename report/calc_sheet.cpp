/*
 * Turns the calculated members of a job into printed pages: results are first formatted as label
 * and value texts, which are then laid out as a table. BuildReport drives the run, and for a
 * printed member it recalculates, composes the table on the left half and the load panel on the
 * right, and notes the page. job.CalcResult is a single record that the members share, so a
 * member's table has to be composed before the next one is calculated. The page set-up must come
 * first, because the slots are halves of the printable size it stores.
 */
#include "report/calc_sheet.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text_lines.h"
#include "base/version.h"
#include "model/rys_cal.h"
#include "model/section_check.h"
#include "report/combination_pages.h"
#include "report/load_diagram.h"
#include "report/output_units.h"
#include "report/span_appendix.h"

namespace rys::report {

namespace {

// Index i holds row i + 1. The rows with an empty label (5, 10, 19, 23, 28) are spacers that
// ComposeCalcTable makes thin, and CalcTableText and ComposeCalcTable address rows by number, so
// inserting a row here means renumbering both.
constexpr std::array<const char*, 29> RowLabels = {
    " 部 材 名",  // 1
    " 断 面 寸 法  BxH",  // 2
    " ス パ ン 長  L",  // 3
    " 樹    種",  // 4
    "",  // 5
    "●設 計 応 力",  // 6
    "  曲げ Ｍ",  // 7
    "  せん断(左)αQL[QL]",  // 8
    "        (右)αQR[QR]",  // 9
    "",  // 10
    "●断 面 性 能",  // 11
    "  断面2次ﾓｰﾒﾝﾄ Ix",  // 12
    "  ﾔﾝｸﾞ係数 E",  // 13
    "  断面係数 Z",  // 14
    "  全断面積 A",  // 15
    "  有効ﾔﾝｸﾞ係数 Ee",  // 16
    "  有効断面係数 Ze",  // 17
    "  有効断面積 Ae",  // 18
    "",  // 19
    "●許 容 応 力 度",  // 20
    "  曲げ応力度 fb",  // 21
    "  せん断応力度 fs",  // 22
    "",  // 23
    "●判     定",  // 24
    "  曲げ応力度 σ",  // 25
    "  せん断応力度 τ",  // 26
    "  たわみ量 δ",  // 27
    "",  // 28
    "  備       考",  // 29
};


// A clamped value: its own (double) text when clamped, the Single's text otherwise.
std::string FmtClamped(float value, bool clamped, double clampValue, const char* pattern) {
    // The clamp value stays in double because a Single cannot hold it: 999999999.999 would become
    // 1000000000 and print one digit wider than intended.
    return clamped ? FormatPattern(clampValue, pattern, Precision::Double) : FormatPattern(value, pattern);
}

// The factor 100 turns metres into centimetres; fscale and k then convert to the output unit. The
// limit is tested on the converted value, while the sign of the clamp is taken from r.M. With both
// factors 1 and non-SI output, an M of 2.5 prints as 250.0.
std::string MomentText(const CalcResultRecord& r, const Units& u) {
    const float v = r.M * 100.0f * u.fscale * u.k;
    const double limit = u.si ? 1e9 : 1e11;
    const double clampValue = std::copysign(u.si ? 999999999.999 : 99999999999.9, r.M);
    const char* pattern = u.si ? "#0.000" : "#0.0";
    return FmtClamped(v, std::fabs(v) > limit, clampValue, pattern) + " (" + u.x + "･cm)";
}

// Builds "αQ [Q](unit)" for one end of the beam. The two numbers are clamped separately, so one
// may show the largest value while the other shows its own. `other` is the shear Q at the opposite
// end and serves just for the alignment of the brackets.
std::string ShearText(float alphaQ, float q, float other, const Units& u) {
    const char* pattern = u.si ? "#0.000" : "#0.0";
    const double limit = u.si ? 1e4 : 1e6;
    const double clampValue = u.si ? 9999.999 : 999999.9;
    const float a = alphaQ * u.fscale * u.k;
    const std::string text1 = FmtClamped(a, std::fabs(a) > limit, std::copysign(clampValue, alphaQ), pattern);
    const float qv = q * u.fscale * u.k;
    const bool qClamped = std::fabs(qv) > limit;
    const std::string qText = FmtClamped(qv, qClamped, std::copysign(clampValue, q), pattern);
    const double qShown = qClamped ? std::copysign(clampValue, q) : qv;
    // Pad so that the brackets of both ends line up: the difference of the
    // lengths of the unclamped numbers, when the other end's is larger (never
    // negative, which a clamped end could otherwise give).
    const float otherv = std::fabs(other) * u.fscale * u.k;
    // For example, with one decimal, an own Q of 4.5 and another of 12.3 have 3 and 4 characters,
    // so this end gets one blank. The end with the larger value gets none.
    size_t pad = 0;
    if (otherv > std::fabs(qShown)) {
        const size_t otherLen = FormatPattern(otherv, pattern).size();
        const size_t ownLen = FormatPattern(std::fabs(qv), pattern).size();
        pad = otherLen > ownLen ? otherLen - ownLen : 0;
    }
    // A value of zero or more gets a blank after the bracket, where a negative one has its minus
    // sign.
    return text1 + std::string(pad, ' ') + (qShown >= 0 ? " [ " : " [") + qText + "](" + u.x + ")";
}

// Adds 0.005 to a positive stress so that the two printed decimals round upwards: 80.121 becomes
// 80.126 and prints as 80.13. The relation sign and the verdict follow the flag of the judgement,
// not a comparison of the printed numbers.
std::string CheckText(float value, const char* limitName, int flag, const Units& u) {
    const float scaled = value * u.k;
    double s = scaled;
    if (value > 0) s += 0.005;
    std::string number = std::fabs(scaled) > 1e7 ? FormatPattern(9999999.9, "#0.00", Precision::Double)
                                                   : FormatPattern(s, "#0.00", Precision::Single);
    const char* relation = flag == 0 ? "≦ " : "＞ ";
    const char* verdict = flag == 0 ? "  OK" : "  NG";
    return number + " (" + u.w + "/cm2)" + relation + limitName + verdict;
}

// Fills one cell with two lines, the deflection and the span ratio, each with its own limit and
// flag. The sign of both values is dropped in print. Like CheckText it takes the verdicts from the
// stored judgement, so job.CalcResult and the judgement must both belong to member m.
std::string DeflectionText(const Job& job, int m) {
    const BeamRecord& beam = job.Beam(m);
    const CalcResultRecord& r = job.CalcResult;
    const auto& judgement = job.Judgement[static_cast<size_t>(m - 1)];

    double d = std::fabs(r.Delta);
    // Rounds a positive deflection upwards in the third decimal: 1.2341 becomes 1.2346 and prints
    // as 1.235. A negative one is left to ordinary rounding.
    if (r.Delta > 0.0005) d += 0.0005;
    std::string dText;
    if (std::fabs(r.Delta) > 1e8) {
        dText = FormatPattern(99999999.9, "#0.0", Precision::Double);
    } else {
        dText = FormatPattern(d, d >= 1000 ? "#0.0" : "#0.000", Precision::Single);
    }

    double ratio = std::fabs(r.SpanRatio);
    // The ratio is rounded the other way, downwards, because a smaller L/δ means a larger
    // deflection: 312.48 becomes 312.43 and prints as 312.4.
    if (ratio > 0.05) ratio -= 0.05;
    const std::string rText = std::fabs(r.SpanRatio) > 1e6 ? FormatPattern(999999.9, "#0.0", Precision::Double)
                                                            : FormatPattern(ratio, "#0.0", Precision::Single);

    const DeflectionLimits limits = SelectDeflectionLimits(beam, job.Defaults);
    const bool deflNg = judgement[JudgeDeflection] == 1;
    const bool ratioNg = judgement[JudgeSpanRatio] == 1;
    return dText + " (cm)" + (deflNg ? "＞ " : "≦ ") + FormatPattern(limits.Limit, "#0.0") + (deflNg ? "  NG " : "  OK ") +
           "\n" + "L/ " + rText + (ratioNg ? "＞ " : "≦ ") + "L/" +
           FormatPattern(static_cast<double>(limits.N), "#0", Precision::Double) + (ratioNg ? "  NG" : "  OK");
}

// Joins the remarks into one multi-line cell text; the last two lines appear just for a short-term
// member and for differing input and output units.
std::string RemarksText(const Job& job, int m, const Units& u) {
    const BeamRecord& beam = job.Beam(m);
    const BeamFactors& factors = job.Factor(m);
    std::string text = "形状係数α= " + FormatPattern(beam.ShapeFactor, "#0.00") + "," + " Fsys= " +
                       FormatPattern(factors.Fsys, "#0.000");
    // Fbo and Fso are tripled here because the next line states the allowable stress as factor ×
    // F/3. An Fbo of 80 shows as Fb=240.0, and a factor of 1.10 then stands for 88.
    text += "\nFb=" + FormatPattern(3.0f * beam.Fbo * u.k, "#0.0") + "," + " Fs=" +
            FormatPattern(3.0f * beam.Fso * u.k, "#0.0") + " (" + u.w + "/cm2)";
    text += "\n許容応力度fb(s)=" + FormatPattern(factors.DurationFactor, "#0.00･Fb(s)/3");
    const float effE = beam.ShortTerm == 1 ? beam.EffEoShort : beam.EffEoLong;
    text += std::string("\n有効率") + "%" + " E:" + FormatPattern(effE, "#0.0") + "," + "Z:" +
            FormatPattern(beam.EffZ, "#0.0") + "," + "A:" + FormatPattern(beam.EffA, "#0.0");
    if (beam.ShortTerm == 1) text += "\n短期荷重として算定";
    if (job.InputUnit != job.OutputUnit) text += "\n１(N)=1/9.80665 ≒ 0.102(kg)";
    return text;
}

} // namespace

// Reads job.CalcResult as it stands, so CalculateMember must have run for this m last. The member
// number m starts at 1, the judgement array at 0. Rows without an assignment below keep an empty
// value.
CalcTableTexts CalcTableText(const Job& job, int m) {
    const BeamRecord& beam = job.Beam(m);
    const CalcResultRecord& r = job.CalcResult;
    const auto& judgement = job.Judgement[static_cast<size_t>(m - 1)];
    const Units u = OutputUnits(job);
    // At most one of these two is true; for a support other than the simple one both are false, so
    // row 6 stays empty and the label of row 7 is unchanged.
    const bool midSpan = beam.Support == SupportSimple && beam.CalcPosMode == CalcPosMidSpan;
    const bool atPosition = beam.Support == SupportSimple && beam.CalcPosMode != CalcPosMidSpan;

    CalcTableTexts t;
    for (size_t i = 0; i < t.label.size(); ++i) t.label[i] = RowLabels[i];
    // Takes row numbers from 1, unlike t.label, which is indexed from 0: label[6] below belongs to
    // value(7).
    auto value = [&t](int row) -> std::string& { return t.value[static_cast<size_t>(row - 1)]; };

    value(1) = std::string(TrimSpaces(beam.Name));
    if (beam.SectionShape == ShapeRectangle)
        value(2) = "     " + FormatPattern(beam.Width, "#0") + " × " + FormatPattern(beam.Depth, "#0") + " (mm)";
    else if (beam.SectionShape == ShapeRoundLog)
        value(2) = "    " + FormatPattern(beam.Depth, "#0") + "φ" + " (mm)";
    else
        value(2) = std::string(" ") + "断面性能 直接入力";
    value(3) = FormatPattern(beam.Span, "#0.000") + " (m)";
    value(4) = std::string(TrimSpaces(beam.SpeciesName));

    if (atPosition) value(6) = "Ｍ算定位置:左端から " + FormatPattern(beam.CalcPos, "#0.000") + "m";
    if (midSpan) t.label[6] += " (中央)";
    value(7) = MomentText(r, u);
    // The two calls swap QL and QR, so each end is padded against the other and the brackets line
    // up.
    value(8) = ShearText(r.AlphaQL, r.QL, r.QR, u);
    value(9) = ShearText(r.AlphaQR, r.QR, r.QL, u);

    const std::string modulusUnit = std::string(" (") + u.w + "/cm2)" + (u.si ? " " : "");
    value(12) = FormatPattern(r.I, "#0.0", Precision::Double) + " (cm4)   ";
    value(13) = FormatPattern(r.E * u.k, "#0.0", Precision::Double) + modulusUnit;
    value(14) = FormatPattern(r.Z, "#0.0", Precision::Double) + " (cm3)   ";
    value(15) = FormatPattern(r.A, "#0.0", Precision::Double) + " (cm2)   ";
    value(16) = FormatPattern(r.Ee * u.k, "#0.0", Precision::Double) + modulusUnit;
    value(17) = FormatPattern(r.Ze, "#0.0", Precision::Double) + " (cm3)   ";
    value(18) = FormatPattern(r.Ae, "#0.0", Precision::Double) + " (cm2)   ";

    // The factors are shown as soon as one of them differs from 1.
    if (!(beam.Cf == 1.0f && beam.Cb == 1.0f))
        value(20) = std::string(" ") + "Cf=" + FormatPattern(beam.Cf, "#0.00") + "," + " " + "Cb=" +
                    FormatPattern(beam.Cb, "#0.00");
    const std::string stressUnit = std::string(" (") + u.w + "/cm2)" + (u.si ? "    " : "");
    value(21) = FormatPattern(r.fb * u.k, "#0.0") + stressUnit;
    value(22) = FormatPattern(r.fs * u.k, "#0.0") + stressUnit;

    value(25) = CheckText(r.Sigma, "fb", judgement[JudgeBending], u);
    value(26) = CheckText(r.Tau, "fs", judgement[JudgeShear], u);
    value(27) = DeflectionText(job, m);
    value(29) = RemarksText(job, m, u);
    return t;
}

// ReportSheet's print width and height are set here and BuildReport divides them, so this has to
// run before it.
void SetupReportPage(ReportSheet& sheet) {
    ReportDocument& doc = sheet.Doc;
    doc.SetFont(FontSpec{ReportFontName, ReportFontSize, false});
    doc.SetMargins(CmToTwips(2.5), CmToTwips(2.0), CmToTwips(2.0), CmToTwips(2.5));
    const auto [width, height] = SetupPaper(doc, ReportFontSize, 4, 0);
    sheet.PrintWidthCm = width;
    sheet.PrintHeightCm = height;
}

void ComposeCalcTable(const Job& job, ReportSheet& sheet, int m, double offset) {
    ReportDocument& doc = sheet.Doc;
    // The position is counted from the top margin, not from the last drawn item, so the upper and
    // lower slots do not depend on each other's content.
    doc.SetCurrentY(doc.Setup().marginTop + CmToTwips(offset));
    doc.SetFontSize(9);
    doc.SetFontName(ReportFontName);

    const CalcTableTexts texts = CalcTableText(job, m);
    TextTable table = doc.MakeTable({2000, 2700}, {HAlign::Left, HAlign::Center}, 29);
    table.cellMarginX = 30;
    table.cellMarginY = 10;
    table.ruleWidth = 3;
    for (int row = 1; row <= 29; ++row) {
        table.Cell(row, 1).text = texts.label[static_cast<size_t>(row - 1)];
        table.Cell(row, 2).text = texts.value[static_cast<size_t>(row - 1)];
    }
    for (int row = 1; row <= 29; ++row) {
        table.Cell(row, 1).font.size = 9;
        TableCell& value = table.Cell(row, 2);
        value.hAlign = HAlign::Right;
        value.vAlign = VAlign::Bottom;
        if (row >= 5) value.font.size = 9;
        if (row == 6) value.font.size = 8;
        if (row <= 4 || row == 6 || row == 20) value.vAlign = VAlign::Center;
    }
    // These rows have neither label nor value, so 0.1 cm is enough for them.
    for (int row : {5, 10, 19, 23, 28}) table.SetRowHeight(row, CmToTwips(0.1));
    // Has to follow the loop above, which gives row 29 bottom alignment and 9 pt like its
    // neighbours.
    table.Cell(29, 2).vAlign = VAlign::Top;
    table.Cell(29, 2).font.size = 8;
    if (CharacterCount(TrimSpaces(job.Beam(m).Name)) > 12) table.Cell(1, 2).font.size = 8;

    doc.AddTable(std::move(table), TablePlacement::LeftMargin);
    doc.SetFontSize(ReportFontSize);
}

// The page number is read after drawing and stored at index m − 1.
void ComposeMember(Job& job, ReportSheet& sheet, int m, double offset) {
    ComposeCalcTable(job, sheet, m, offset);
    ComposeLoadPanel(job, sheet, m, sheet.PrintWidthCm / 2, offset);
    sheet.MemberPage[static_cast<size_t>(m - 1)] = sheet.Doc.PageCount();
    sheet.PageCount = sheet.Doc.PageCount();
}

std::string ReportVersionText() {
    return std::string("QUIM-Rys／") + "Ver." + VersionDotted;
}

// A path without a separator is returned whole; one that ends in a separator gives an empty text.
std::string JobFileName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The report title appears on page 1 only, the job name on each page this is called for. With
// StartPage 5, the first page is numbered 5 and the second 6.
void WritePageHeaderFooter(const Job& job, ReportDocument& doc) {
    const int n = doc.PageCount();
    doc.SetHeaderFooterFont(FontSpec{"ＭＳＰ 明朝", 10, false});
    const std::string name = job.JobPath.empty() ? std::string(NewJobPath) : JobFileName(job.JobPath);
    doc.SetHeader(n == 1 ? job.Info.ReportTitle : std::string(), std::string(), name);
    std::string centre;
    if (job.Info.PageNumbering == 2)
        centre = "- " + FormatPattern(static_cast<double>(n) + job.Info.StartPage - 1, "#0", Precision::Double) + " -";
    doc.SetFooter(std::string(), centre, ReportVersionText());
}

void BuildReport(Job& job, ReportSheet& sheet, const ReportOptions& options) {
    ReportDocument& doc = sheet.Doc;
    SetUnitFactors(job);
    sheet.MemberPage.fill(0);
    // Installed before StartDoc so that the first page can get its header and footer too.
    doc.SetNewPageHandler([&job](ReportDocument& d) { WritePageHeaderFooter(job, d); });
    doc.StartDoc();
    const int count = std::clamp<int>(job.Info.MemberCount, 0, MaxMembers);
    int j = 0;
    for (int m = 1; m <= count; ++m) {
        // Skipped members do not advance j, so they leave no empty slot, and their MemberPage
        // stays 0.
        if (job.Beam(m).NoCalc == 1) continue;
        ++j;
        double offset = 0;
        // j counts printed members: 1 goes to the upper half of page 1, 2 to the lower half, and 3
        // starts a new page.
        if (j % 2 == 0) {
            offset = sheet.PrintHeightCm / 2;
        } else if (j > 1) {
            StartNewPage(doc);
        }
        CalculateMember(job, m);
        ComposeMember(job, sheet, m, offset);
    }
    ComposeCombinationPages(job, sheet);
    // The appendix comes last: the pages of the checks keep their numbers
    // whether it is printed or not.
    if (options.spanAppendix) ComposeSpanAppendix(job, sheet);
    doc.EndDoc();
    // The handler holds a reference to job, while the document lives on in the sheet; clearing it
    // keeps that reference from outliving the job.
    doc.SetNewPageHandler(nullptr);
    sheet.PageCount = doc.PageCount();
}

std::unique_ptr<ReportSheet> ComposeReport(Job& job, std::shared_ptr<const TextMeasurer> measurer,
                                           const ReportOptions& options) {
    auto sheet = std::make_unique<ReportSheet>(std::move(measurer));
    SetupReportPage(*sheet);
    BuildReport(job, *sheet, options);
    return sheet;
}

} // namespace rys::report
