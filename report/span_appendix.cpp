#include "report/span_appendix.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text_lines.h"
#include "model/rys_cal.h"
#include "report/calc_sheet.h"
#include "report/load_diagram.h"
#include "report/output_units.h"
#include "report/span_bands.h"

namespace rys::report {
namespace {

constexpr double TitleFontSize = 10;
constexpr double TableFontSize = 8.5;
constexpr double LabelFontSize = 8;
constexpr int SamplePoints = 201;

// The half page, cm from the slot's top: the title, the table of the largest
// values, the warning under it, then the three bands, then the positions of
// the ends under the last band.
constexpr double TableTop = 0.65;
constexpr double BandsTop = 3.3;
constexpr double BandsBottomGap = 1.1;  // from the slot's bottom
constexpr double SpanLeft = 2.6;        // the span's ends, cm from the printable area's sides: the
constexpr double SpanRight = 0.6;       // bands' names stand on the left of it
constexpr double MarkHalf = 0.07;       // half the size of the largest value's mark
constexpr double LabelGap = 0.2;

const std::array<int, 4> TableColumns = {2300, 2100, 2000, 2700};

struct BandLook {
    Rgb line, fill;
};
// Dark lines over light fills: they read in colour and in grey on paper.
constexpr BandLook Looks[3] = {{0x0000A0, 0xD2DCFF}, {0x006400, 0xCDEFCD}, {0xA00000, 0xFFDCDC}};
constexpr Rgb CalcPosColour = 0xC00000;
constexpr int CurvePen = 12;  // twips

constexpr const char* NoValue = "―";

// A value that is not finite (a member without stiffness has no deflection)
// is shown as none.
std::string Num(double v, const char* pattern) {
    return std::isfinite(v) ? FormatPattern(v, pattern, Precision::Single) : NoValue;
}
std::string At(double x) { return "x = " + Num(x, "#0.000") + " m"; }

} // namespace

SpanAppendixTexts SpanAppendixText(const Job& job, int m, const SpanLines& lines) {
    const BeamRecord& beam = job.Beam(m);
    const CalcResultRecord& r = job.CalcResult;
    const Units u = OutputUnits(job);
    const bool cantilever = beam.Support == SupportCantilever;
    const char* forcePattern = u.si ? "#0.000" : "#0.0";
    const double momentFactor = 100.0 * u.fscale * u.k;  // t·m to the report's moment unit
    const double forceFactor = double(u.fscale) * u.k;
    const std::string momentUnit = std::string(u.x) + "･cm", forceUnit = u.x;

    SpanAppendixTexts t;
    t.title = std::string(SpanAppendixHeading) + "    部材名  " + std::string(TrimSpaces(beam.Name)) +
              "    スパン長 L= " + FormatPattern(beam.Span, "#0.000") + " (m)    " + (cantilever ? "片持梁" : "単純梁");
    t.bandUnits = {"(" + momentUnit + ")", "(" + forceUnit + ")", "(cm)"};
    for (size_t i = 0; i < 3; ++i) t.bandTitles[i] = SpanBandTitle(SpanBandKind(i));
    t.table[0] = {"", "最大値", "位置 (左端から)", cantilever ? "算定値" : "算定位置の値"};
    t.endLabels = {cantilever ? "固定端 x = 0" : "左端 x = 0",
                   (cantilever ? "自由端 " : "右端 ") + At(lines.Valid() ? lines.Span() : double(beam.Span))};
    if (!lines.Valid()) {
        for (size_t i = 1; i < 4; ++i)
            t.table[i] = {t.bandTitles[i - 1] + " " + t.bandUnits[i - 1], NoValue, NoValue, NoValue};
        return t;
    }
    const SpanMaxima maxima = lines.Maxima();
    const SpanExtreme extremes[3] = {maxima.moment, maxima.shear, maxima.deflection};
    const double factors[3] = {momentFactor, forceFactor, 1.0};
    const char* patterns[3] = {forcePattern, forcePattern, "#0.000"};
    for (size_t i = 0; i < 3; ++i) {
        const double v = extremes[i].value * factors[i];
        const std::string value = Num(v, patterns[i]), at = std::isfinite(v) ? At(extremes[i].x) : NoValue;
        t.table[i + 1] = {t.bandTitles[i] + " " + t.bandUnits[i], value, at, NoValue};
        t.maxLabels[i] = "最大 " + value + (std::isfinite(v) ? "  (" + at + ")" : "");
    }
    // The calculation's values as its table prints them: a simple beam's at
    // its moment position; a cantilever's moment at the fixed end (hogging,
    // so negative here) and its deflection at the free end.
    const float moment = r.M * 100.0f * u.fscale * u.k;
    if (cantilever) {
        t.table[1][3] = FormatPattern(-moment, forcePattern) + "  (" + At(0) + ")";
        t.table[3][3] = Num(r.Delta, "#0.000") + "  (" + At(lines.Span()) + ")";
    } else {
        t.table[1][3] = FormatPattern(moment, forcePattern) + "  (" + At(beam.CalcPos) + ")";
        t.table[3][3] = Num(r.Delta, "#0.000") + "  (" + At(beam.CalcPos) + ")";
        t.calcPosLabel = "算定位置 " + At(beam.CalcPos);
    }
    t.warning = SpanShortfallWarning(r, maxima);
    return t;
}

namespace {

// One member's half page at `offset` cm below the printable area's top.
void ComposeSlot(const Job& job, ReportSheet& sheet, int m, double offset) {
    ReportDocument& doc = sheet.Doc;
    const BeamRecord& beam = job.Beam(m);
    const SpanLines lines(beam, job.InputUnitFactor);
    const SpanAppendixTexts texts = SpanAppendixText(job, m, lines);
    const double left = TwipsToCm(doc.Setup().marginLeft), top = TwipsToCm(doc.Setup().marginTop);
    auto X = [&](double cm) { return CmToTwips(left + cm); };
    auto Y = [&](double cm) { return CmToTwips(top + offset + cm); };

    doc.SetFont(FontSpec{ReportFontName, TitleFontSize, true});
    doc.DrawText(X(0), Y(0), texts.title);

    doc.SetFont(FontSpec{ReportFontName, TableFontSize, false});
    doc.SetCurrentY(Y(TableTop));
    TextTable table = doc.MakeTable(std::vector<int>(TableColumns.begin(), TableColumns.end()),
                                    {HAlign::Left, HAlign::Right, HAlign::Right, HAlign::Right}, 4);
    table.headerRows = 1;
    for (int row = 1; row <= 4; ++row) {
        for (int c = 1; c <= 4; ++c) {
            TableCell& cell = table.Cell(row, c);
            cell.text = texts.table[size_t(row - 1)][size_t(c - 1)];
            cell.vAlign = VAlign::Center;
            cell.shrinkToFit = true;
            if (row == 1) cell.hAlign = HAlign::Center;
        }
    }
    doc.AddTable(std::move(table), TablePlacement::LeftMargin);
    if (!texts.warning.empty()) {
        doc.SetFontBold(true);
        int y = doc.CurrentY() + CmToTwips(0.1);
        for (std::string_view line : SplitLines(texts.warning)) {
            doc.DrawText(X(0), y, std::string(line));
            y += int(std::lround(doc.TextHeight()));
        }
        doc.SetFontBold(false);
    }

    doc.SetFont(FontSpec{ReportFontName, LabelFontSize, false});
    const int lineHeight = int(std::lround(doc.TextHeight()));
    const double slotHeight = sheet.PrintHeightCm / 2;
    const double bandsTop = std::max(BandsTop, TwipsToCm(doc.CurrentY() + 2 * lineHeight) - top - offset);
    const double bandHeight = (slotHeight - BandsBottomGap - bandsTop) / 3;
    const double x0 = SpanLeft, x1 = sheet.PrintWidthCm - SpanRight;
    auto SpanX = [&](double part) { return X(x0 + part * (x1 - x0)); };

    if (!lines.Valid()) {
        doc.DrawText(X(0), Y(bandsTop), "スパンがないため、図を描けません");
        return;
    }
    const auto bands = SpanBands(lines.Sample(SamplePoints), lines.Maxima(), lines.Span());
    for (size_t b = 0; b < bands.size(); ++b) {
        const SpanBand& band = bands[b];
        const double bandTop = bandsTop + b * bandHeight;
        const double axis = bandTop + bandHeight * SpanBandAxis;
        auto BandY = [&](double part) { return Y(axis + part * bandHeight * SpanBandAmplitude); };

        doc.DrawText(X(0), Y(axis) - lineHeight - CmToTwips(0.03), texts.bandTitles[b]);
        doc.DrawText(X(0), Y(axis) + CmToTwips(0.03), texts.bandUnits[b]);
        std::vector<std::pair<int, int>> outline;
        outline.reserve(band.points.size() + 2);
        outline.emplace_back(SpanX(0), Y(axis));
        for (const auto& [px, py] : band.points) outline.emplace_back(SpanX(px), BandY(py));
        outline.emplace_back(SpanX(1), Y(axis));
        doc.DrawPolygon(std::move(outline), Pen{PenStyle::Solid, CurvePen, Looks[b].line}, Looks[b].fill,
                        FillStyle::Solid);
        doc.DrawLine(SpanX(0), Y(axis), SpanX(1), Y(axis), Pen{});
        for (double end : {0.0, 1.0})
            doc.DrawLine(SpanX(end), Y(axis - 0.12), SpanX(end), Y(axis + 0.12), Pen{});

        // The largest value: a mark where it lies and its value beside it.
        if (!band.marked) continue;
        const int mx = SpanX(band.extremeAt.first), my = BandY(band.extremeAt.second);
        const int h = CmToTwips(MarkHalf);
        doc.DrawPolygon({{mx, my - h}, {mx + h, my}, {mx, my + h}, {mx - h, my}}, Pen{PenStyle::Solid, 0, Looks[b].line},
                        Looks[b].line, FillStyle::Solid);
        const std::string& label = texts.maxLabels[b];
        const int width = int(std::lround(doc.TextWidth(label)));
        const int gap = CmToTwips(LabelGap);
        int lx = mx + gap;
        if (lx + width > X(sheet.PrintWidthCm)) lx = std::max(X(0), mx - gap - width);
        int ly = band.labelBelow ? my + CmToTwips(0.05) : my - CmToTwips(0.05) - lineHeight;
        ly = std::clamp(ly, Y(bandTop), Y(bandTop + bandHeight) - lineHeight / 2);
        doc.DrawText(lx, ly, label);
    }

    // Under the last band: the ends and the calculation's position.
    const double bandsBottom = bandsTop + 3 * bandHeight;
    // (the lowest band's label of its largest value may reach half a line below it)
    const int labelsY = Y(bandsBottom + 0.05) + lineHeight / 2;
    doc.DrawText(SpanX(0) - int(std::lround(doc.TextWidth("x"))) / 2, labelsY, texts.endLabels[0]);
    const int rightWidth = int(std::lround(doc.TextWidth(texts.endLabels[1])));
    doc.DrawText(std::min(SpanX(1), X(sheet.PrintWidthCm)) - rightWidth, labelsY, texts.endLabels[1]);
    if (!texts.calcPosLabel.empty() && lines.Span() > 0) {
        const int cx = SpanX(std::clamp(double(beam.CalcPos) / lines.Span(), 0.0, 1.0));
        doc.DrawLine(cx, Y(bandsTop), cx, Y(bandsBottom), Pen{PenStyle::Dotted, 0, CalcPosColour});
        const int width = int(std::lround(doc.TextWidth(texts.calcPosLabel)));
        doc.DrawText(std::clamp(cx - width / 2, X(0), X(sheet.PrintWidthCm) - width), labelsY + lineHeight,
                     texts.calcPosLabel);
    }
}

} // namespace

void ComposeSpanAppendix(Job& job, ReportSheet& sheet) {
    ReportDocument& doc = sheet.Doc;
    const FontSpec saved = doc.Font();
    const int count = std::clamp<int>(job.Info.MemberCount, 0, MaxMembers);
    int j = 0;
    for (int m = 1; m <= count; ++m) {
        if (job.Beam(m).NoCalc == 1) continue;
        ++j;
        if (j % 2 == 1) StartNewPage(doc);
        CalculateMember(job, m);
        ComposeSlot(job, sheet, m, j % 2 == 0 ? sheet.PrintHeightCm / 2 : 0.0);
    }
    doc.SetFont(saved);
}

} // namespace rys::report
