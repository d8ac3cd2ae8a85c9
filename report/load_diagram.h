// The right half of a member's block in the calculation report: the drawing
// of the beam with its supports and loads, and the table of its load rows;
// and the small routines that draw on the report canvas in centimetres from
// the top-left corner of the printable area.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/job.h"
#include "report/report_sheet.h"

namespace rys::report {

inline constexpr double TwipsPerCm = 567.0;

// cm × 567, to the nearest whole twip, halves to even.
int CmToTwips(double cm);
double TwipsToCm(double twips);

// Measures "A" in the document's current font: CharWidth = width ÷ 567,
// CharHeight = height ÷ 567 × 1.3.
void MeasureChar(ReportSheet& sheet);

// One line between two points in cm of the printable area, with its own pen
// (style, width in twips, palette colour).
void DrawLineCm(ReportDocument& doc, double x1, double y1, double x2, double y2, PenStyle style, int penWidth,
                int colour);

// A closed polygon through the first n points of `points` (x, y pairs in cm
// of the printable area). fill: 0 none, 1 solid, 4 vertical hatching,
// 6 diagonal hatching, in the palette colour `fillColour`.
void DrawPolygonCm(ReportDocument& doc, const std::vector<double>& points, int n, PenStyle style, int penWidth,
                   int colour, int fillColour, int fill);

void StartNewPage(ReportDocument& doc);

// Sets the font size, the paper (2 A2, 3 A3, 4 A4, 5 A5, 14 B4, 15 B5; 0, 1,
// 12, 13 a user-defined size: the paper stays as it is) and the orientation
// (0 portrait, 1 landscape). Returns the printable width and height in cm.
std::pair<double, double> SetupPaper(ReportDocument& doc, double fontSize, int paperChoice, int orientation);

// The type names of the load table: 1 "集 中" ... 6 "三 角"; empty otherwise.
std::string LoadTypeName(int loadType);

// Height in cm at which a load row is drawn: 2 cm per unit of the stored
// load (times the load height for area loads), clamped to 0.14..maxHeight cm.
double LoadDrawHeight(int loadType, float loadValue, float loadHeight, double maxHeight = 1.5);

// The beam, its supports, its loads and its load table; `panelLeft` and
// `offset` (the slot's vertical offset) in cm.
void ComposeLoadPanel(const Job& job, ReportSheet& sheet, int m, double panelLeft, double offset);

// The loads of member m standing on the top edge of the beam.
void DrawLoads(const Job& job, ReportSheet& sheet, int m, double beamLeft, double beamTop, double drawnLength,
               double maxHeight);

// The table of the load rows of member m, 0.8 cm below the beam's top edge,
// flush with the right margin. Nothing when the member has no load rows.
void ComposeLoadTable(const Job& job, ReportSheet& sheet, int m, double beamTop);

} // namespace rys::report
