// The right half of a member's block: beam, supports, loads and load table.
#include <gtest/gtest.h>

#include "report/calc_sheet.h"
#include "report/load_diagram.h"
#include "report_fixtures.h"

namespace rys::report {
namespace {

using testing::AddLoad;
using testing::AddMember;
using testing::FixedMeasurer;
using testing::NewJob;
using testing::RectangleBeam;

// What one composed load panel left on its page, sorted by kind. The items are copies, and the
// sheet is kept alive beside them because X, Y and the checks still need its page setup and
// character sizes.
struct Panel {
    std::unique_ptr<ReportSheet> sheet;
    std::vector<PolygonItem> polygons;
    std::vector<LineItem> lines;
    std::vector<PlacedTable> tables;
    double beamLeft = 0, beamTop = 0;  // cm
};

// Composes the load panel of member m in the upper slot, as ComposeMember does.
Panel ComposePanel(const Job& job, int m, double offset = 0) {
    Panel p;
    p.sheet = std::make_unique<ReportSheet>(std::make_shared<FixedMeasurer>());
    SetupReportPage(*p.sheet);
    p.sheet->Doc.StartDoc();
    // The panel starts at the middle of the print width; the offset moves it down the page, 0 for
    // the upper slot.
    ComposeLoadPanel(job, *p.sheet, m, p.sheet->PrintWidthCm / 2, offset);
    // Sorting keeps the order within each kind, and the tests index by it: polygon 0 is the beam,
    // then come its supports (two triangles or one wall), then the loads in the order they were
    // added.
    for (const PageItem& item : p.sheet->Doc.GetPage(1).items) {
        if (const auto* poly = std::get_if<PolygonItem>(&item)) p.polygons.push_back(*poly);
        if (const auto* line = std::get_if<LineItem>(&item)) p.lines.push_back(*line);
        if (const auto* table = std::get_if<PlacedTable>(&item)) p.tables.push_back(*table);
    }
    // The expected place of the beam, worked out from the character size and not read from the
    // drawing. With the fixed measurer it is 9 × 100 / 567, about 1.59 cm, right of the panel's
    // edge, and about 2.05 cm below the offset. Read after composing, when the character sizes are
    // set.
    p.beamLeft = p.sheet->PrintWidthCm / 2 + 9 * p.sheet->CharWidth;
    p.beamTop = offset + 1.5 + p.sheet->CharHeight;
    return p;
}

// Converts centimetres within the print area to twips on the page: 0.5 cm becomes 284, plus the
// left margin of 1418 makes 1702. Rounding comes before the margin is added.
int X(const Panel& p, double cm) { return CmToTwips(cm) + p.sheet->Doc.Setup().marginLeft; }
int Y(const Panel& p, double cm) { return CmToTwips(cm) + p.sheet->Doc.Setup().marginTop; }

// The other checks here compute their expected coordinates with CmToTwips too, so this test is
// what ties the conversion to literal numbers.
TEST(CmAndTwips, HalvesToEven) {
    EXPECT_EQ(CmToTwips(1.0), 567);
    EXPECT_EQ(CmToTwips(2.5), 1418);   // 1417.5
    EXPECT_EQ(CmToTwips(0.5), 284);    // 283.5
    EXPECT_EQ(CmToTwips(-0.5), -284);
    // Uses the same 567 twips per cm as the other direction, so a whole centimetre comes back
    // exactly.
    EXPECT_DOUBLE_EQ(TwipsToCm(567), 1.0);
}

TEST(LoadPanel, MeasuresTheBaseFontAndPlacesTheBeam) {
    Job job = NewJob(0);
    const int m = AddMember(job, RectangleBeam("G", 105, 240, 4.0f));
    // The offset is that of the lower slot, to show that the beam moves down with it.
    Panel p = ComposePanel(job, m, 12.6);
    // FixedMeasurer: "A" at 10 pt is 100 twips wide and 240 twips high.
    EXPECT_DOUBLE_EQ(p.sheet->CharWidth, 100 / 567.0);
    // The height of a character is taken with 30 percent of extra line space, which gives about
    // 0.55 cm.
    EXPECT_DOUBLE_EQ(p.sheet->CharHeight, 240 / 567.0 * 1.3);
    ASSERT_GE(p.polygons.size(), 1u);
    const PolygonItem& beam = p.polygons[0];
    // Top left, bottom left, bottom right, top right. The comparison depends on this order. The
    // beam is drawn 5.5 cm long and 0.18 cm thick, and its 4 m span does not enter.
    const std::vector<std::pair<int, int>> corners = {{X(p, p.beamLeft), Y(p, p.beamTop)},
                                                      {X(p, p.beamLeft), Y(p, p.beamTop + 0.18)},
                                                      {X(p, p.beamLeft + 5.5), Y(p, p.beamTop + 0.18)},
                                                      {X(p, p.beamLeft + 5.5), Y(p, p.beamTop)}};
    EXPECT_EQ(beam.points, corners);
    EXPECT_EQ(beam.fill, FillStyle::None);
    EXPECT_EQ(beam.pen, (Pen{PenStyle::Solid, 10, 0x000000}));
    // No load rows: the beam and its two supports, no load table.
    EXPECT_EQ(p.polygons.size(), 3u);
    EXPECT_TRUE(p.tables.empty());
}

TEST(LoadPanel, Supports) {
    Job job = NewJob(0);
    const int simple = AddMember(job, RectangleBeam("S", 105, 240, 4.0f));
    BeamRecord c = RectangleBeam("C", 105, 240, 2.0f);
    c.Support = SupportCantilever;
    const int cantilever = AddMember(job, c);

    Panel s = ComposePanel(job, simple);
    ASSERT_EQ(s.polygons.size(), 3u);
    for (int k = 0; k < 2; ++k) {
        // The supports stand at the two ends of the drawn beam, the left one first.
        const double x = s.beamLeft + 5.5 * k;
        const PolygonItem& t = s.polygons[static_cast<size_t>(1 + k)];
        // The tip touches the underside of the beam, 0.18 cm below its top edge; the base is 0.22
        // cm lower and 0.22 cm wide.
        EXPECT_EQ(t.points, (std::vector<std::pair<int, int>>{{X(s, x), Y(s, s.beamTop + 0.18)},
                                                              {X(s, x - 0.11), Y(s, s.beamTop + 0.40)},
                                                              {X(s, x + 0.11), Y(s, s.beamTop + 0.40)}}));
        EXPECT_EQ(t.fill, FillStyle::Solid);
    }
    EXPECT_TRUE(s.lines.empty());

    Panel w = ComposePanel(job, cantilever);
    // The beam and one wall: a cantilever has no triangles.
    ASSERT_EQ(w.polygons.size(), 2u);
    const PolygonItem& wall = w.polygons[1];
    EXPECT_EQ(wall.fill, FillStyle::Diagonal);
    EXPECT_EQ(wall.fillColor, 0x000000u);
    // The outline is white, so only the black hatching of the wall shows. The visible edge on the
    // beam's side is the separate black line checked below.
    EXPECT_EQ(wall.pen, (Pen{PenStyle::Solid, 10, 0xFFFFFF}));
    // Two opposite corners are enough to fix the rectangle: 0.4 cm wide, from 1.4 cm above the
    // beam's top edge to 0.5 cm below it.
    EXPECT_EQ(wall.points.front(), std::make_pair(X(w, w.beamLeft - 0.4), Y(w, w.beamTop - 1.4)));
    EXPECT_EQ(wall.points[2], std::make_pair(X(w, w.beamLeft), Y(w, w.beamTop + 0.5)));
    ASSERT_EQ(w.lines.size(), 1u);
    EXPECT_EQ(w.lines[0].x1, X(w, w.beamLeft));
    EXPECT_EQ(w.lines[0].y1, Y(w, w.beamTop - 1.4));
    EXPECT_EQ(w.lines[0].y2, Y(w, w.beamTop + 0.5));
    EXPECT_EQ(w.lines[0].pen, (Pen{PenStyle::Solid, 10, 0x000000}));
}

TEST(DrawLoads, HeightsClampedAndScaled) {
    // Conventional input: 200 kg/m² (stored 0.2) at H 1.0 is 0.4 cm high,
    // 2000 kg/m² is clamped to 1.5 cm, 10 kg/m² raised to 0.14 cm.
    struct Case {
        int type;
        float value, height;
        double drawn;
    };
    // The height is twice the size of the load, times H for a distributed one: 0.2 × 1.0 × 2 = 0.4
    // and 0.2 × 2.0 × 2 = 0.8. The sign does not matter. For the concentrated type 1 the H is
    // ignored, so 0.3 gives 0.6 with H 9.0 as well as with 0.
    for (const Case& c : {Case{4, 0.2f, 1.0f, 0.4}, Case{4, 2.0f, 1.0f, 1.5}, Case{4, 0.01f, 1.0f, 0.14},
                          Case{4, 0.2f, 2.0f, 0.8}, Case{1, 0.3f, 9.0f, 0.6}, Case{1, -0.3f, 0.0f, 0.6},
                          Case{2, -0.1f, 3.0f, 0.6}}) {
        // The tolerance is needed because the loads are floats: 0.2f is not exactly 0.2.
        EXPECT_NEAR(LoadDrawHeight(c.type, c.value, c.height), c.drawn, 1e-6) << c.type << " " << c.value;
    }
    // Drawn: a uniform load over the whole span covers the whole beam,
    // whatever the span.
    for (float span : {2.0f, 8.0f}) {
        Job job = NewJob(0);
        BeamRecord b = RectangleBeam("U", 105, 240, span);
        AddLoad(b, 4, 0.2f, 0, span, 0, 0, 1.0f);
        const int m = AddMember(job, b);
        Panel p = ComposePanel(job, m);
        // The loads are drawn after the beam and supports, so the only load is the last polygon.
        const PolygonItem& load = p.polygons.back();
        EXPECT_EQ(load.fill, FillStyle::Vertical);
        // The outline starts and ends on the top edge of the beam and runs the full 5.5 cm for
        // both spans, 0.4 cm high as worked out above.
        EXPECT_EQ(load.points, (std::vector<std::pair<int, int>>{{X(p, p.beamLeft), Y(p, p.beamTop)},
                                                                 {X(p, p.beamLeft), Y(p, p.beamTop - 0.4)},
                                                                 {X(p, p.beamLeft + 5.5), Y(p, p.beamTop - 0.4)},
                                                                 {X(p, p.beamLeft + 5.5), Y(p, p.beamTop)}}))
            << span;
    }
}

TEST(DrawLoads, EveryTypeAtItsTruePosition) {
    Job job = NewJob(0);
    BeamRecord b = RectangleBeam("ALL", 105, 240, 5.5f);  // 1 cm of paper per m
    AddLoad(b, 2, 0.1f, 0.5f, 1.0f);                     // rising to the right, 0.2 cm
    AddLoad(b, 3, 0.1f, 2.0f, 1.5f);                     // rising to the left
    // L1 to L4 are the distance to the load, the rising part, the level part and the falling part:
    // 1.0, then up to 2.0, level to 4.0 and down to 4.5.
    AddLoad(b, 5, 0.3f, 1.0f, 1.0f, 2.0f, 0.5f);         // trapezoid, 0.6 cm
    // L2 is the whole width, so the peak lies halfway, at 3.0 + 2.0 / 2 = 4.0.
    AddLoad(b, 6, 0.25f, 3.0f, 2.0f);                    // symmetric triangle, 0.5 cm
    AddLoad(b, 7, 0.25f, 3.0f, 2.0f);                    // no such type: nothing
    const int m = AddMember(job, b);
    Panel p = ComposePanel(job, m);
    // The beam and its two supports, then one polygon for each of the first four loads; the
    // unknown type adds none, and does not stop the drawing.
    ASSERT_EQ(p.polygons.size(), 3u + 4u);
    const double x0 = p.beamLeft, y = p.beamTop;
    using Points = std::vector<std::pair<int, int>>;
    // A triangle of three points. The two rising types differ in the side on which the 0.2 cm edge
    // stands: at the far end here, at the near end in the next one.
    EXPECT_EQ(p.polygons[3].points, (Points{{X(p, x0 + 0.5), Y(p, y)}, {X(p, x0 + 1.5), Y(p, y - 0.2)},
                                            {X(p, x0 + 1.5), Y(p, y)}}));
    EXPECT_EQ(p.polygons[4].points, (Points{{X(p, x0 + 2.0), Y(p, y)}, {X(p, x0 + 2.0), Y(p, y - 0.2)},
                                            {X(p, x0 + 3.5), Y(p, y)}}));
    EXPECT_EQ(p.polygons[5].points, (Points{{X(p, x0 + 1.0), Y(p, y)}, {X(p, x0 + 2.0), Y(p, y - 0.6)},
                                            {X(p, x0 + 4.0), Y(p, y - 0.6)}, {X(p, x0 + 4.5), Y(p, y)}}));
    EXPECT_EQ(p.polygons[6].points, (Points{{X(p, x0 + 3.0), Y(p, y)}, {X(p, x0 + 4.0), Y(p, y - 0.5)},
                                            {X(p, x0 + 5.0), Y(p, y)}}));
    // Starts at 3 to pass over the beam and supports, which have other fills.
    for (size_t i = 3; i < p.polygons.size(); ++i) {
        EXPECT_EQ(p.polygons[i].fill, FillStyle::Vertical);
        EXPECT_EQ(p.polygons[i].pen, (Pen{PenStyle::Solid, 10, 0}));
    }
}

TEST(DrawLoads, ConcentratedLoadPensAndArrowheads) {
    Job job = NewJob(0);
    BeamRecord b = RectangleBeam("P", 105, 240, 5.5f);
    AddLoad(b, 1, -0.3f, 1.0f);  // upward: dotted, arrowhead at the top
    AddLoad(b, 1, 0.0f, 2.0f);   // zero: solid, arrowhead at the top
    // Placed last on purpose: the dotted pen and the turned arrowhead of a negative load must not
    // carry over to the loads after it.
    AddLoad(b, 1, 0.3f, 3.0f);   // after a negative one: solid, arrowhead on the beam
    const int m = AddMember(job, b);
    Panel p = ComposePanel(job, m);
    ASSERT_EQ(p.lines.size(), 3u);
    // Each concentrated load gives one line and one arrowhead, also the one of size zero.
    ASSERT_EQ(p.polygons.size(), 3u + 3u);
    // Half the width of an arrowhead, which is 0.1 cm long.
    const double y = p.beamTop, a = 0.1 / 3;
    struct Expect {
        double x, h;
        Pen pen;
        bool tipOnBeam;
    };
    // A load of zero still gets the smallest height, 0.14 cm, so it stays visible. Only a load
    // above zero points down at the beam.
    const Expect expect[] = {{1.0, 0.6, Pen{PenStyle::Dotted, 0, 0}, false},
                             {2.0, 0.14, Pen{PenStyle::Solid, 10, 0}, false},
                             {3.0, 0.6, Pen{PenStyle::Solid, 10, 0}, true}};
    for (size_t i = 0; i < 3; ++i) {
        const Expect& e = expect[i];
        const double x = p.beamLeft + e.x;
        const LineItem& line = p.lines[i];
        EXPECT_EQ(line.pen, e.pen) << i;
        // The line starts on the beam and goes up whichever way the load acts; the direction shows
        // in the arrowhead and the pen alone.
        EXPECT_EQ(std::make_pair(line.x1, line.y1), std::make_pair(X(p, x), Y(p, y))) << i;
        EXPECT_EQ(std::make_pair(line.x2, line.y2), std::make_pair(X(p, x), Y(p, y - e.h))) << i;
        const PolygonItem& head = p.polygons[3 + i];
        EXPECT_EQ(head.fill, FillStyle::Solid);
        EXPECT_EQ(head.pen, e.pen);
        using Points = std::vector<std::pair<int, int>>;
        // The tip is the first point. With the tip on the beam the base lies 0.1 cm above it, with
        // the tip at the top 0.1 cm below.
        const Points tipOnBeam = {{X(p, x), Y(p, y)}, {X(p, x - a), Y(p, y - 0.1)}, {X(p, x + a), Y(p, y - 0.1)}};
        const Points tipOnTop = {
            {X(p, x), Y(p, y - e.h)}, {X(p, x - a), Y(p, y - e.h + 0.1)}, {X(p, x + a), Y(p, y - e.h + 0.1)}};
        EXPECT_EQ(head.points, e.tipOnBeam ? tipOnBeam : tipOnTop) << i;
    }
}

TEST(LoadTable, CellsHeaderAndPlacement) {
    Job job = NewJob(0);  // conventional in and out
    BeamRecord b = RectangleBeam("T", 105, 240, 20.0f);
    AddLoad(b, 1, 0.5f, 12.5f);                           // concentrated
    // The last argument is H, which comes before L1 to L4 in the table.
    AddLoad(b, 2, 0.2f, 0.0f, 2.5f, 0, 0, 0.91f);         // rising
    AddLoad(b, 4, -0.1234f, 1.0f, 12.5f, 0, 0, 10.0f);     // uniform
    AddLoad(b, 5, 0.3f, 1.0f, 2.0f, 12.5f, 2.5f, 2.0f);    // trapezoid
    AddLoad(b, 6, 0.3f, 1.0f, 4.0f, 0.0f, 0.0f, 1.0f);     // triangle
    const int m = AddMember(job, b);
    Panel p = ComposePanel(job, m);
    ASSERT_EQ(p.tables.size(), 1u);
    const TextTable& t = p.tables[0].table;
    const TableLayout& layout = p.tables[0].layout;
    // The sum is 4410 twips. Together with the 4700 of the calculation table that is 9110, which
    // fits into the print width of 9354, so a wider column here has only 244 twips to spare.
    EXPECT_EQ(t.columnWidths, (std::vector<int>{300, 580, 780, 550, 550, 550, 550, 550}));
    ASSERT_EQ(t.RowCount(), 6);
    const std::array<const char*, 8> header = {"No",        "荷  重\nタイプ", "荷  重\n(kg)\n(kg/m2)", "Ｈ\n(m)",
                                               "Ｌ1\n(m)", "Ｌ2\n(m)",       "Ｌ3\n(m)",               "Ｌ4\n(m)"};
    // Loads are shown times 1000 with one decimal. Lengths get four digits, so 0.91 becomes 0.910
    // and 10 becomes 10.00. Dashes mark what a type does not use: H and L2 to L4 for a
    // concentrated load, L3 and L4 for the rising and uniform ones. The triangle prints its L3 and
    // L4 even when they are zero.
    const std::array<std::array<const char*, 8>, 5> body = {{
        {"1", "集 中", "500.0", "-----", "12.50", "-----", "-----", "-----"},
        {"2", "右 上", "200.0", "0.910", "0.000", "2.500", "-----", "-----"},
        {"3", "等分布", "-123.4", "10.00", "1.000", "12.50", "-----", "-----"},
        {"4", "台 形", "300.0", "2.000", "1.000", "2.000", "12.50", "2.500"},
        {"5", "三 角", "300.0", "1.000", "1.000", "4.000", "0.000", "0.000"},
    }};
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(t.Cell(1, c).text, header[static_cast<size_t>(c - 1)]) << c;
    for (int r = 0; r < 5; ++r)
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(t.Cell(r + 2, c).text, body[static_cast<size_t>(r)][static_cast<size_t>(c - 1)])
                << "row " << r + 1 << " column " << c;
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 8; ++c) {
            const TableCell& cell = t.Cell(r, c);
            EXPECT_EQ(cell.font.size, 7);
            EXPECT_EQ(layout.Cell(r, c).font.size, 7);  // every number fits unshrunk
            // Only the last column is centred, in the header and in the body.
            EXPECT_EQ(cell.hAlign, c == 8 ? HAlign::Center : HAlign::Right) << r << "," << c;
            // The numbers from the load to L3 sit at the bottom of their cells; the header row,
            // the number, the type and L4 are centred vertically.
            EXPECT_EQ(cell.vAlign, r > 1 && c >= 3 && c <= 7 ? VAlign::Bottom : VAlign::Center) << r << "," << c;
        }
    }
    // Flush with the right margin, 0.8 cm below the beam's top edge.
    const PageSetup& s = p.sheet->Doc.Setup();
    EXPECT_EQ(layout.left + t.Width(), s.width - s.marginRight);
    EXPECT_EQ(layout.top, s.marginTop + CmToTwips(p.beamTop + 0.8));
    // The table is set in 7 point, so the font has to go back to the base font for whatever is
    // composed next.
    EXPECT_EQ(p.sheet->Doc.Font().size, 10);
    EXPECT_FALSE(p.sheet->Doc.Font().bold);
}

TEST(LoadTable, ANegativeLoadKeepsItsSignWhenShownAsZero) {
    // Drawn as a negative load (dotted), so the table shows it negative too.
    Job job = NewJob(0);
    BeamRecord b = RectangleBeam("N", 105, 240, 4.0f);
    AddLoad(b, 1, -0.00001f, 2.0f);  // -0.01 kg
    // A negative zero is not below zero, so it shows without a sign, unlike the load before it.
    AddLoad(b, 1, -0.0f, 2.0f);
    const int m = AddMember(job, b);
    Panel p = ComposePanel(job, m);
    ASSERT_EQ(p.tables.size(), 1u);
    EXPECT_EQ(p.tables[0].table.Cell(2, 3).text, "-0.0");
    EXPECT_EQ(p.tables[0].table.Cell(3, 3).text, "0.0");
    ASSERT_FALSE(p.lines.empty());
    EXPECT_EQ(p.lines[0].pen.style, PenStyle::Dotted);
}

// Loads are stored in the input unit, unlike the calculation results, so the factor depends on
// both units. SI to conventional: 9.80665 × 1000 / 9.80665 = 1000.0. Conventional to SI: 0.1 ×
// 1000 × 9.80665 = 980.665, shown as 980.7. With equal units only the 1000 remains. The unit in
// the header follows the output alone.
TEST(LoadTable, UnitFactorBetweenInputAndOutput) {
    struct Case {
        int unitMode;
        float stored;
        const char* shown;
        const char* unitHeader;
    };
    for (const Case& c : {Case{2, 9.80665f, "1000.0", "荷  重\n(kg)\n(kg/m2)"},  // SI in, conventional out
                          Case{1, 0.1f, "980.7", "荷  重\n(N)\n(N/m2)"},          // conventional in, SI out
                          Case{3, 0.1f, "100.0", "荷  重\n(N)\n(N/m2)"},          // SI in and out
                          Case{0, 0.1f, "100.0", "荷  重\n(kg)\n(kg/m2)"}}) {
        Job job = NewJob(c.unitMode);
        BeamRecord b = RectangleBeam("U", 105, 240, 4.0f);
        AddLoad(b, 4, c.stored, 0, 4.0f);
        const int m = AddMember(job, b);
        Panel p = ComposePanel(job, m);
        ASSERT_EQ(p.tables.size(), 1u);
        EXPECT_EQ(p.tables[0].table.Cell(2, 3).text, c.shown) << c.unitMode;
        EXPECT_EQ(p.tables[0].table.Cell(1, 3).text, c.unitHeader) << c.unitMode;
    }
}

} // namespace
} // namespace rys::report
