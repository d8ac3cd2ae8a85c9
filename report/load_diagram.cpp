/*
 * Draws a beam with its supports and loads, and the table of its load rows, through helpers that
 * take centimetres of the printable area and place them in twips on the paper. ComposeLoadPanel
 * sets and measures the font, derives the beam's position from that measure, and hands the same
 * beamTop to DrawLoads and ComposeLoadTable, so drawing and table stay aligned. Both read the rows
 * through MemberLoadCount and so cover the same ones. Font size and current Y are state of the
 * document, so the order of the calls matters.
 */
#include "report/load_diagram.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace rys::report {

namespace {

// Equal to the 1.5 cm ComposeLoadPanel leaves above the beam, so the tallest load ends one
// CharHeight below the slot's offset.
constexpr double MaxLoadHeightCm = 1.5;
constexpr double ArrowSizeCm = 0.1;
constexpr double DrawnBeamLength = 5.5;
constexpr int Black = PaletteBlack;
constexpr int White = PaletteWhite;

// Bounds the row loops: a negative stored count gives 0 rows, one above MaxLoadRows gives
// MaxLoadRows.
int MemberLoadCount(const BeamRecord& beam) { return std::clamp<int>(beam.LoadCount, 0, MaxLoadRows); }

// A length of the load table: three decimals below 10 m, two from 10 m.
std::string LengthText(float value) { return FormatPattern(value, value < 10 ? "#0.000" : "#0.00"); }

} // namespace

int CmToTwips(double cm) { return RoundToLong(cm * TwipsPerCm); }

double TwipsToCm(double twips) { return twips / TwipsPerCm; }

// Reads the font in force at the call and keeps the result in the sheet, so the font size has to
// be set first and the measure repeated after it changes.
void MeasureChar(ReportSheet& sheet) {
    sheet.CharWidth = sheet.Doc.TextWidth("A") / TwipsPerCm;
    sheet.CharHeight = sheet.Doc.TextHeight() / TwipsPerCm * 1.3;
}

// Each coordinate is rounded to twips before the margin is added, so shapes sharing a centimetre
// value meet on the same twip: 0.18 cm is 102.06, drawn at 102 plus the margin.
void DrawLineCm(ReportDocument& doc, double x1, double y1, double x2, double y2, PenStyle style, int penWidth,
                int colour) {
    const PageSetup& setup = doc.Setup();
    doc.DrawLine(CmToTwips(x1) + setup.marginLeft, CmToTwips(y1) + setup.marginTop, CmToTwips(x2) + setup.marginLeft,
                 CmToTwips(y2) + setup.marginTop, Pen{style, penWidth, PaletteRgb(colour)});
}

void DrawPolygonCm(ReportDocument& doc, const std::vector<double>& points, int n, PenStyle style, int penWidth,
                   int colour, int fillColour, int fill) {
    const PageSetup& setup = doc.Setup();
    // Cuts n to the complete pairs in the list, so it is not read past its end: 5 numbers hold 2
    // points, even if n is 4.
    n = std::clamp(n, 0, static_cast<int>(points.size() / 2));
    std::vector<std::pair<int, int>> twips;
    twips.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        twips.emplace_back(CmToTwips(points[2 * i]) + setup.marginLeft, CmToTwips(points[2 * i + 1]) + setup.marginTop);
    // A fill code other than 1, 4 or 6 leaves just the outline.
    FillStyle style_fill = FillStyle::None;
    if (fill == 1) style_fill = FillStyle::Solid;
    if (fill == 4) style_fill = FillStyle::Vertical;
    if (fill == 6) style_fill = FillStyle::Diagonal;
    doc.DrawPolygon(std::move(twips), Pen{style, penWidth, PaletteRgb(colour)}, PaletteRgb(fillColour), style_fill);
}

void StartNewPage(ReportDocument& doc) { doc.NewPage(); }

std::pair<double, double> SetupPaper(ReportDocument& doc, double fontSize, int paperChoice, int orientation) {
    doc.SetFontSize(fontSize);
    // For A4, 210 mm gives 210 / 25.4 × 1440 = 11905.5, rounded to 11906 twips, and 297 mm gives
    // 16838.
    auto mm = [](double millimetres) { return RoundToLong(millimetres / 25.4 * TwipsPerInch); };
    int width = doc.Setup().width, height = doc.Setup().height;
    if (width > height) std::swap(width, height);  // the size as portrait
    switch (paperChoice) {
    case 2: width = mm(420); height = mm(594); break;
    case 3: width = mm(297); height = mm(420); break;
    case 4: width = mm(210); height = mm(297); break;
    case 5: width = mm(148); height = mm(210); break;
    case 14: width = mm(257); height = mm(364); break;  // B4 (JIS)
    case 15: width = mm(182); height = mm(257); break;  // B5 (JIS)
    default: break;  // user-defined: as it is
    }
    // Width and height are portrait up to here, whichever case was taken, so landscape is this one
    // swap. A user-defined paper that came in landscape therefore ends upright when orientation is
    // 0.
    if (orientation == 1) std::swap(width, height);
    doc.SetPaperSize(width, height);
    return {TwipsToCm(doc.PrintableWidth()), TwipsToCm(doc.PrintableHeight())};
}

std::string LoadTypeName(int loadType) {
    switch (loadType) {
    case 1: return "集 中";
    case 2: return "右 上";
    case 3: return "左 上";
    case 4: return "等分布";
    case 5: return "台 形";
    case 6: return "三 角";
    default: return {};
    }
}

// With a maximum of 1.5, a point load of 0.3 is drawn 0.6 cm high, 0.9 is cut from 1.8 to 1.5, and
// 0.05 is raised from 0.1 to 0.14. The lower limit is applied last and wins over a smaller
// maxHeight; it keeps the shaft longer than its 0.1 cm arrowhead.
double LoadDrawHeight(int loadType, float loadValue, float loadHeight, double maxHeight) {
    double h = loadType == 1 ? std::fabs(loadValue) * 2.0 : std::fabs(loadValue) * static_cast<double>(loadHeight) * 2.0;
    if (h > maxHeight) h = maxHeight;
    if (h < ArrowSizeCm * 1.4) h = ArrowSizeCm * 1.4;
    // NaN fails both comparisons above and would reach the drawing as a coordinate, so it gets the
    // least height here.
    if (std::isnan(h)) h = ArrowSizeCm * 1.4;
    return h;
}

void ComposeLoadPanel(const Job& job, ReportSheet& sheet, int m, double panelLeft, double offset) {
    ReportDocument& doc = sheet.Doc;
    const BeamRecord& beam = job.Beam(m);
    doc.SetFontSize(10);
    MeasureChar(sheet);
    // Nine characters of the size 10 font are left free beside the beam, hence the measuring
    // first.
    const double beamLeft = panelLeft + 9 * sheet.CharWidth;
    const double beamRight = beamLeft + DrawnBeamLength;
    const double beamTop = offset + 1.5 + sheet.CharHeight;

    DrawPolygonCm(doc, {beamLeft, beamTop, beamLeft, beamTop + 0.18, beamRight, beamTop + 0.18, beamRight, beamTop}, 4,
                  PenStyle::Solid, 10, Black, Black, 0);
    if (beam.Support == SupportCantilever) {
        // The fixed end: a hatched wall (outlined in white so that only the
        // hatching shows) and its face.
        DrawPolygonCm(doc,
                      {beamLeft - 0.4, beamTop - 1.4, beamLeft, beamTop - 1.4, beamLeft, beamTop + 0.5, beamLeft - 0.4,
                       beamTop + 0.5},
                      4, PenStyle::Solid, 10, White, Black, 6);
        DrawLineCm(doc, beamLeft, beamTop - 1.4, beamLeft, beamTop + 0.5, PenStyle::Solid, 10, Black);
    } else {
        // Any support other than the cantilever puts a solid triangle under each end, its tip on
        // the beam's underside, 0.18 cm below the top edge.
        for (double x : {beamLeft, beamRight})
            DrawPolygonCm(doc, {x, beamTop + 0.18, x - 0.11, beamTop + 0.40, x + 0.11, beamTop + 0.40}, 3,
                          PenStyle::Solid, 10, Black, Black, 1);
    }
    DrawLoads(job, sheet, m, beamLeft, beamTop, DrawnBeamLength, MaxLoadHeightCm);
    ComposeLoadTable(job, sheet, m, beamTop);
}

void DrawLoads(const Job& job, ReportSheet& sheet, int m, double beamLeft, double beamTop, double drawnLength,
               double maxHeight) {
    ReportDocument& doc = sheet.Doc;
    const BeamRecord& beam = job.Beam(m);
    // Centimetres drawn per metre of span: 5.5 cm for an 11 m span gives 0.5, so a load at 4 m
    // stands 2 cm from the left end.
    double s = drawnLength / beam.Span;
    if (!std::isfinite(s)) s = 0;  // no span: every load at the left end
    const double x0 = beamLeft;
    const double y = beamTop;
    for (int i = 0; i < MemberLoadCount(beam); ++i) {
        const int type = beam.LoadType[static_cast<size_t>(i)];
        const float w = beam.LoadValue[static_cast<size_t>(i)];
        const auto& len = beam.LoadLen[static_cast<size_t>(i)];
        const double a = len[0], b = len[1], c = len[2], d = len[3];
        const double h = LoadDrawHeight(type, w, beam.LoadHeight[static_cast<size_t>(i)], maxHeight);
        // The height comes from the absolute value, so a negative load also stands above the beam;
        // the dotted outline tells it apart.
        const PenStyle style = w >= 0 ? PenStyle::Solid : PenStyle::Dotted;
        const int width = w >= 0 ? 10 : 0;
        switch (type) {
        case 1: {
            const double x = x0 + s * a;
            DrawLineCm(doc, x, y, x, y - h, style, width, Black);
            const double half = ArrowSizeCm / 3;
            // A positive load has its arrowhead pointing down onto the beam; otherwise the head
            // sits at the top of the shaft, pointing up.
            if (w > 0)
                DrawPolygonCm(doc, {x, y, x - half, y - ArrowSizeCm, x + half, y - ArrowSizeCm}, 3, style, width, Black,
                              Black, 1);
            else
                DrawPolygonCm(doc, {x, y - h, x - half, y - h + ArrowSizeCm, x + half, y - h + ArrowSizeCm}, 3, style,
                              width, Black, Black, 1);
            break;
        }
        // The lengths follow one another: a is the gap from the left end, b the loaded stretch.
        // With a = 1, b = 2 and s = 0.5 the shape runs from 0.5 to 1.5 cm and is highest at the
        // right; type 3 mirrors it.
        case 2:
            DrawPolygonCm(doc, {x0 + s * a, y, x0 + s * (a + b), y - h, x0 + s * (a + b), y}, 3, style, width, Black,
                          Black, 4);
            break;
        case 3:
            DrawPolygonCm(doc, {x0 + s * a, y, x0 + s * a, y - h, x0 + s * (a + b), y}, 3, style, width, Black, Black, 4);
            break;
        case 4:
            DrawPolygonCm(doc, {x0 + s * a, y, x0 + s * a, y - h, x0 + s * (a + b), y - h, x0 + s * (a + b), y}, 4, style,
                          width, Black, Black, 4);
            break;
        // After the gap a, the load rises over b, stays level over c and falls over d: lengths 1,
        // 1, 2, 1 put the corners at 1, 2, 4 and 5 m, times s.
        case 5:
            DrawPolygonCm(doc,
                          {x0 + s * a, y, x0 + s * (a + b), y - h, x0 + s * (a + b + c), y - h,
                           x0 + s * (a + b + c + d), y},
                          4, style, width, Black, Black, 4);
            break;
        case 6:
            DrawPolygonCm(doc, {x0 + s * a, y, x0 + s * (a + b / 2), y - h, x0 + s * (a + b + c), y}, 3, style, width,
                          Black, Black, 4);
            break;
        default:
            break;
        }
    }
}

void ComposeLoadTable(const Job& job, ReportSheet& sheet, int m, double beamTop) {
    const BeamRecord& beam = job.Beam(m);
    const int count = MemberLoadCount(beam);
    if (count == 0) return;
    ReportDocument& doc = sheet.Doc;

    // Stays 1 when input and output units agree; the loads are stored in the input unit and
    // converted just for printing.
    float f = 1.0f;
    if (job.InputUnit == UnitConventional && job.OutputUnit == UnitSI) f = UnitConversion;
    if (job.InputUnit == UnitSI && job.OutputUnit == UnitConventional) f = 1.0f / UnitConversion;
    const bool si = job.OutputUnit == UnitSI;

    // beamTop is measured from the printable area, the current Y from the paper's edge, hence the
    // margin. At 0.8 cm the table clears the triangles, which end at 0.40, and the wall, which
    // ends at 0.5.
    doc.SetCurrentY(doc.Setup().marginTop + CmToTwips(beamTop + 0.8));
    doc.SetFontSize(7);
    TextTable table = doc.MakeTable({300, 580, 780, 550, 550, 550, 550, 550}, std::vector<HAlign>(8, HAlign::Center),
                                    count + 1);
    table.headerRows = 1;
    table.cellMarginX = 30;
    table.cellMarginY = 15;
    table.ruleWidth = 3;
    const std::array<std::string, 8> header = {
        "No",
        "荷  重\nタイプ",
        std::string("荷  重\n") + (si ? "(N)\n(N/m2)" : "(kg)\n(kg/m2)"),
        "Ｈ\n(m)",
        "Ｌ1\n(m)",
        "Ｌ2\n(m)",
        "Ｌ3\n(m)",
        "Ｌ4\n(m)",
    };
    for (int c = 1; c <= 8; ++c) table.Cell(1, c).text = header[static_cast<size_t>(c - 1)];
    for (int i = 0; i < count; ++i) {
        // Table rows count from 1 and row 1 is the header, so load 0 goes to row 2 and is numbered
        // 1.
        const int row = i + 2;
        const int type = beam.LoadType[static_cast<size_t>(i)];
        const auto& len = beam.LoadLen[static_cast<size_t>(i)];
        for (int c = 1; c <= 8; ++c) table.Cell(row, c).shrinkToFit = true;
        table.Cell(row, 1).text = std::to_string(i + 1);
        table.Cell(row, 2).text = LoadTypeName(type);
        // Stored loads are in thousands of the printed unit: 0.25 prints as 250.0 when f is 1.
        table.Cell(row, 3).text = FormatPattern(beam.LoadValue[static_cast<size_t>(i)] * 1000.0f * f, "#0.0");
        table.Cell(row, 4).text = type == 1 ? "-----" : LengthText(beam.LoadHeight[static_cast<size_t>(i)]);
        for (int k = 0; k < 4; ++k) {
            // Matches what DrawLoads uses: a point load has just its position L1, types 2 to 4
            // have L1 and L2. The other types print all four lengths.
            const bool unused = (type == 1 && k >= 1) || ((type == 2 || type == 3 || type == 4) && k >= 2);
            table.Cell(row, 5 + k).text = unused ? "-----" : LengthText(len[static_cast<size_t>(k)]);
        }
    }
    for (int row = 1; row <= count + 1; ++row) {
        for (int c = 1; c <= 7; ++c) {
            TableCell& cell = table.Cell(row, c);
            cell.hAlign = HAlign::Right;
            cell.vAlign = row > 1 && c >= 3 ? VAlign::Bottom : VAlign::Center;
        }
        table.Cell(row, 8).vAlign = VAlign::Center;
    }
    doc.AddTable(std::move(table), TablePlacement::RightMargin);
    // The table's size 7 would otherwise carry over into the text composed next.
    doc.SetFontSize(10);
    doc.SetFontBold(false);
}

} // namespace rys::report
