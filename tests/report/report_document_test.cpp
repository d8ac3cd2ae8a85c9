// The report canvas: pages and their notification, table layout, fonts, and
// the one renderer painting a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "base/text_lines.h"
#include "report/load_diagram.h"
#include "report/report_document.h"
#include "report/qt/installed_fonts.h"
#include "report/qt/report_fonts.h"
#include "report/qt/report_renderer.h"
#include "report_fixtures.h"

namespace rys::report {
namespace {

using testing::FixedMeasurer;

ReportDocument NewDocument() {
    ReportDocument doc(std::make_shared<FixedMeasurer>());
    doc.SetMargins(1418, 1134, 1134, 1418);
    return doc;
}

TEST(ReportDocument, NewPageNotificationSetsEachPagesFrame) {
    ReportDocument doc = NewDocument();
    std::vector<int> notified;
    doc.SetNewPageHandler([&](ReportDocument& d) {
        notified.push_back(d.PageCount());
        d.SetFooter("", "- " + std::to_string(d.PageCount()) + " -", "");
    });
    EXPECT_EQ(doc.PageCount(), 0);
    doc.StartDoc();
    doc.SetCurrentY(5000);
    doc.NewPage();
    EXPECT_EQ(doc.CurrentY(), 1134);  // back at the top margin
    doc.NewPage();
    EXPECT_EQ(notified, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(doc.PageCount(), 3);
    EXPECT_EQ(doc.GetPage(2).frame.footer[1], "- 2 -");
    EXPECT_EQ(doc.GetPage(3).frame.footer[1], "- 3 -");
    // Starting again drops the old pages.
    doc.StartDoc();
    EXPECT_EQ(doc.PageCount(), 1);
    EXPECT_TRUE(doc.GetPage(1).items.empty());
}

TEST(ReportDocument, TableRowsSizedToTheirLines) {
    ReportDocument doc = NewDocument();
    doc.StartDoc();
    doc.SetFontSize(10);  // FixedMeasurer: 100 twips a column, lines of 240
    doc.SetCurrentY(2000);
    TextTable t = doc.MakeTable({1000, 660}, {HAlign::Left, HAlign::Right}, 4);
    t.cellMarginX = 30;
    t.cellMarginY = 10;
    t.Cell(1, 1).text = "one";
    t.Cell(2, 1).text = "two\nlines";
    t.Cell(2, 2).font.size = 5;            // a smaller cell does not make the row taller
    t.Cell(2, 2).text = "x\ny\nz";          // 3 × 120
    t.Cell(3, 2).text = "123456 7890";      // 600 available: broken between characters
    t.Cell(4, 2).text = "123456   ";        // trailing spaces never break
    t.SetRowHeight(4, 57);
    doc.AddTable(t, TablePlacement::LeftMargin);
    const auto& placed = std::get<PlacedTable>(doc.GetPage(1).items.back());
    const TableLayout& layout = placed.layout;
    EXPECT_EQ(layout.rowHeights, (std::vector<int>{260, 500, 500, 57}));
    EXPECT_EQ(layout.Cell(2, 1).lines, (std::vector<CellLine>{{"two", 300}, {"lines", 500}}));
    EXPECT_EQ(layout.Cell(3, 2).lines, (std::vector<CellLine>{{"123456 ", 700}, {"7890", 400}}));
    EXPECT_EQ(layout.Cell(4, 2).lines, (std::vector<CellLine>{{"123456   ", 900}}));  // trailing spaces measured
    EXPECT_EQ(layout.left, 1418);
    EXPECT_EQ(layout.top, 2000);
    EXPECT_EQ(doc.CurrentY(), 2000 + 260 + 500 + 500 + 57);
    EXPECT_EQ(placed.table.Cell(1, 2).hAlign, HAlign::Right);
    // Adding it leaves the table as composed.
    EXPECT_EQ(placed.table.rows, t.rows);

    // Flush with the right margin; a cell that shrinks keeps one line.
    TextTable r = doc.MakeTable({500}, {HAlign::Center}, 1);
    r.Cell(1, 1).text = "-12345.6";  // 800 wide at 10 pt, 440 available
    r.Cell(1, 1).shrinkToFit = true;
    doc.AddTable(r, TablePlacement::RightMargin);
    const auto& right = std::get<PlacedTable>(doc.GetPage(1).items.back());
    EXPECT_EQ(right.layout.left + right.table.Width(), 11906 - 1134);
    EXPECT_EQ(right.layout.Cell(1, 1).lines.size(), 1u);
    EXPECT_EQ(right.layout.Cell(1, 1).font.size, 5.5);  // the first half-point size at which it fits
    EXPECT_EQ(right.table.Cell(1, 1).font.size, 10);    // the cell keeps its own size
}

TEST(ReportDocument, BreakLinesHandlesLineEndsAndFullWidthText) {
    ReportDocument doc = NewDocument();
    const FontSpec font{"ＭＳ 明朝", 10, false};
    EXPECT_EQ(doc.BreakLines(font, "a\r\nb\rc\n", 1e9), (std::vector<std::string>{"a", "b", "c", ""}));
    // Full-width characters are 200 twips here: four fit in 800.
    EXPECT_EQ(doc.BreakLines(font, "あいうえおか", 800), (std::vector<std::string>{"あいうえ", "おか"}));
    EXPECT_EQ(doc.BreakLines(font, "", 800), (std::vector<std::string>{""}));
    EXPECT_EQ(CharacterCount("１２３abc"), 6u);
}

TEST(ReportFonts, MsFacesMapToTheIpaFonts) {
    const std::pair<const char*, const char*> cases[] = {
        {"ＭＳ 明朝", "IPAMincho"},        {"ＭＳ ゴシック", "IPAGothic"},   {"ＭＳＰ 明朝", "IPAPMincho"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"ＭＳＰ ゴシック", "IPAPGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const auto& [face, family] : cases) EXPECT_EQ(InstalledFontFamily(face).toStdString(), family) << face;
    // The families are installed: the measurer gets their real metrics.
    for (const char* family : {"IPAMincho", "IPAGothic", "IPAPMincho", "IPAPGothic"}) {
        QFont font(QString::fromUtf8(family));
        EXPECT_EQ(QFontInfo(font).family().toStdString(), family);
    }
    auto m = HighResolutionMeasurer();
    const FontSpec mincho{"ＭＳ 明朝", 10, false};
    EXPECT_NEAR(m->TextWidth(mincho, "全"), 200, 2);  // a full-width character is 1 em
    EXPECT_NEAR(m->TextWidth(mincho, "A"), 100, 2);   // a half-width one 1/2 em
    EXPECT_NEAR(m->TextWidth(mincho, "ﾓ"), 100, 2);
    // Widths are kept per font: the same text in another size or face is measured anew.
    EXPECT_NEAR(m->TextWidth(FontSpec{"ＭＳ 明朝", 20, false}, "A"), 200, 4);
    EXPECT_NEAR(m->TextWidth(FontSpec{"ＭＳ 明朝", 10, false}, "A"), 100, 2);
    const FontSpec proportional{"ＭＳＰ 明朝", 10, false};
    EXPECT_LT(m->TextWidth(proportional, "iii"), m->TextWidth(mincho, "iii") * 0.8);
}

// Pixels darker than `below` (0..255) in the area.
int DarkPixels(const QImage& image, const QRect& area, int below = 128) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < below) ++count;
    return count;
}
int InkedPixels(const QImage& image, const QRect& area) { return DarkPixels(image, area, 250); }

// Paints page 1 onto a white image of the paper at `dpi`.
QImage Paint(const ReportDocument& doc, int dpi) {
    const double scale = dpi / 1440.0;
    QImage image(static_cast<int>(doc.Setup().width * scale), static_cast<int>(doc.Setup().height * scale),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPage(painter, doc, 1);
    painter.end();
    return image;
}

TEST(RenderPage, PaintsTheDisplayListToScaleOnAnyDevice) {
    ReportDocument doc(HighResolutionMeasurer());
    doc.SetMargins(1418, 1134, 1134, 1418);
    doc.StartDoc();
    doc.SetHeader("見出し", "", "");
    // A solid square, a vertically hatched one and a diagonally hatched one,
    // each 1440 twips (one inch), over a white hatching of a shape reaching
    // far off the paper.
    auto square = [](int x, int y) {
        return std::vector<std::pair<int, int>>{{x, y}, {x + 1440, y}, {x + 1440, y + 1440}, {x, y + 1440}};
    };
    doc.DrawPolygon({{-2000000000, -2000000000}, {2000000000, 0}, {0, 2000000000}}, Pen{}, 0xFFFFFF,
                    FillStyle::Vertical);
    doc.DrawPolygon(square(1440, 2880), Pen{PenStyle::Solid, 10, 0}, 0, FillStyle::Solid);
    doc.DrawPolygon(square(4320, 2880), Pen{PenStyle::Solid, 10, 0}, 0, FillStyle::Vertical);
    doc.DrawPolygon(square(7200, 2880), Pen{PenStyle::Solid, 10, 0xFFFFFF}, 0, FillStyle::Diagonal);
    doc.DrawLine(1440, 7200, 10080, 7200, Pen{PenStyle::Dotted, 0, 0});

    for (int dpi : {72, 144}) {
        const QImage image = Paint(doc, dpi);
        const int inch = dpi;
        auto inner = [&](int x, int y) { return QRect(x * inch + inch / 8, y * inch + inch / 8, inch * 3 / 4, inch * 3 / 4); };
        const int area = inner(1, 2).width() * inner(1, 2).height();
        EXPECT_EQ(DarkPixels(image, inner(1, 2)), area) << dpi;          // solid
        const int vertical = InkedPixels(image, inner(3, 2));
        EXPECT_GT(vertical, area / 20) << dpi;  // hatched, not solid
        EXPECT_LT(DarkPixels(image, inner(3, 2)), area * 3 / 4) << dpi;
        const int diagonal = InkedPixels(image, inner(5, 2));
        EXPECT_GT(diagonal, area / 20) << dpi;
        EXPECT_LT(DarkPixels(image, inner(5, 2)), area * 3 / 4) << dpi;
        // The dotted line: dots and gaps along its length.
        const int dots = InkedPixels(image, QRect(inch, 5 * inch - 1, 6 * inch, 3));
        EXPECT_GT(dots, inch) << dpi;
        EXPECT_LT(dots, 6 * inch * 3 / 2) << dpi;
        // The header sits above the top margin.
        EXPECT_GT(DarkPixels(image, QRect(1418 * inch / 1440, 0, 2 * inch, 1134 * inch / 1440)), 10) << dpi;
        // Nothing else on the page.
        EXPECT_EQ(InkedPixels(image, QRect(inch, 6 * inch, 6 * inch, 3 * inch)), 0) << dpi;
    }
}

// Vertical hatch lines are drawn only near their shape; under the shape's clip
// the pixels must stay those of whole lines across its bounding box, drawn
// here the plain way: triangles, a trapezoid, a notched shape, a sliver, an
// edge lying on a hatch line and a shape reaching off the paper.
TEST(RenderPage, VerticalHatchingKeepsThePixelsOfWholeLines) {
    const std::vector<std::vector<std::pair<int, int>>> shapes = {
        {{1500, 1500}, {4618, 649}, {4618, 1500}},
        {{1500, 3000}, {2539, 2149}, {3579, 2149}, {4618, 3000}},
        {{5000, 600}, {9000, 600}, {9000, 3000}, {7000, 1200}, {5000, 3000}},
        {{1500, 4000}, {9000, 3950}, {9000, 4010}},
        {{5000, 4500}, {5000, 6000}, {6050, 6000}},
        {{7000, 5000}, {30000, 5500}, {7000, 30000}},
    };
    const Pen outline{PenStyle::Solid, 10, 0};
    ReportDocument doc(HighResolutionMeasurer());
    doc.SetMargins(1440, 1440, 1440, 1440);
    doc.StartDoc();
    for (const auto& shape : shapes) doc.DrawPolygon(shape, outline, 0x000080, FillStyle::Vertical);
    for (int dpi : {72, 144, 300}) {
        const double scale = dpi / 1440.0;
        QImage plain(static_cast<int>(doc.Setup().width * scale), static_cast<int>(doc.Setup().height * scale),
                     QImage::Format_RGB32);
        plain.fill(Qt::white);
        QPainter p(&plain);
        p.scale(scale, scale);
        p.setRenderHint(QPainter::Antialiasing, true);
        for (const auto& shape : shapes) {
            QPolygonF polygon;
            for (const auto& [x, y] : shape) polygon << QPointF(x, y);
            QPainterPath path;
            path.addPolygon(polygon);
            path.closeSubpath();
            const QRectF bounds =
                polygon.boundingRect().intersected(QRectF(0, 0, doc.Setup().width, doc.Setup().height));
            p.save();
            p.setClipPath(path, Qt::IntersectClip);
            QPen pen(QColor(0, 0, 0x80), std::max(3.0, 1 / scale));
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            for (double x = std::floor(bounds.left() / 50) * 50; x <= bounds.right(); x += 50)
                p.drawLine(QLineF(x, bounds.top(), x, bounds.bottom()));
            p.restore();
            QPen edge(Qt::black, std::max(10.0, 1 / scale));
            edge.setJoinStyle(Qt::MiterJoin);
            edge.setCapStyle(Qt::SquareCap);
            p.setPen(edge);
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(polygon);
        }
        p.end();
        const QImage drawn = Paint(doc, dpi);
        ASSERT_EQ(drawn.size(), plain.size());
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) differing += drawn.pixel(x, y) != plain.pixel(x, y);
        EXPECT_EQ(differing, 0) << dpi << " dpi";
    }
}

TEST(RenderPage, PaletteNumbersDrawTheirColours) {
    // Colour numbers as the report's drawing routines take them: a square
    // filled with 9 (light blue) and one outlined and filled with 12 (light red).
    ReportDocument doc(HighResolutionMeasurer());
    doc.SetMargins(1440, 1440, 1440, 1440);
    doc.StartDoc();
    DrawPolygonCm(doc, {0, 0, 2, 0, 2, 2, 0, 2}, 4, PenStyle::Solid, 10, PaletteLightBlue, PaletteLightBlue, 1);
    DrawPolygonCm(doc, {4, 0, 6, 0, 6, 2, 4, 2}, 4, PenStyle::Solid, 10, PaletteLightRed, PaletteLightRed, 1);
    const QImage image = Paint(doc, 144);
    // 144 dpi: the printable area starts at 144 px; 1 cm is about 56.7 px.
    EXPECT_EQ(image.pixelColor(144 + 56, 144 + 56), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(144 + 5 * 57, 144 + 56), QColor(255, 0, 0));
}

TEST(RenderPage, TableTextAlignedInsideItsCells) {
    ReportDocument doc(HighResolutionMeasurer());
    doc.SetMargins(1440, 1440, 1440, 1440);
    doc.StartDoc();
    doc.SetFontSize(20);
    doc.SetCurrentY(1440);
    TextTable t = doc.MakeTable({2880, 2880}, {HAlign::Left, HAlign::Right}, 1);
    t.Cell(1, 1).text = "左";
    t.Cell(1, 2).text = "右";
    t.fixedRowHeights[0] = 1440;
    t.Cell(1, 2).vAlign = VAlign::Bottom;
    doc.AddTable(t);
    const QImage image = Paint(doc, 144);
    // 144 dpi: the table spans x 144..720, y 144..288. Left text near the
    // top-left corner, right text near the bottom-right corner.
    EXPECT_GT(DarkPixels(image, QRect(150, 148, 60, 50)), 20);
    EXPECT_EQ(DarkPixels(image, QRect(150, 230, 60, 50)), 0);
    EXPECT_GT(DarkPixels(image, QRect(650, 230, 66, 54)), 20);
    EXPECT_EQ(DarkPixels(image, QRect(650, 150, 66, 50)), 0);
}

} // namespace
} // namespace rys::report
