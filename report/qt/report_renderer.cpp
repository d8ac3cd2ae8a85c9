#include "report/qt/report_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QCoreApplication>
#include <QGlyphRun>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPolygonF>
#include <QTextLayout>

#include <string>
#include <unordered_map>

#include "report/qt/report_fonts.h"

namespace rys::report {

namespace {

constexpr double HatchSpacing = 50;     // twips between the lines of a hatching
constexpr double HatchLineWidth = 3;    // twips
constexpr double DottedPenWidth = 5;    // twips, for a dotted pen of width 0
constexpr double FrameGap = 227;        // twips between the header/footer and the printable area (0.4 cm)

QColor ToQColor(Rgb rgb) { return QColor(static_cast<QRgb>(rgb)); }  // 0xRRGGBB, opaque

QString ToQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Texts shaped once: a report draws the same labels, units and numbers on
// page after page, and shaping a text is most of the cost of drawing it.
// The glyphs and their places are exactly those drawText would find (the
// same font, the same shaping); only the work is done once per font and
// text.
class ShapedTexts {
public:
    struct Shaped {
        QList<QGlyphRun> runs;
        double ascent = 0;  // the runs' baseline below their origin
    };

    const Shaped& Get(const FontSpec& font, const std::string& text) {
        std::string key = font.face;
        key += '\0';
        key += std::to_string(font.size);
        key += font.bold ? '1' : '0';
        key += '\0';
        key += text;
        auto it = shaped_.find(key);
        if (it != shaped_.end()) return it->second;
        if (shaped_.size() >= MaxTexts) shaped_.clear();
        QTextLayout layout(ToQString(text), ReportFontInTwips(font));
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        Shaped shaped{layout.glyphRuns(), line.ascent()};
        return shaped_.emplace(std::move(key), std::move(shaped)).first->second;
    }

    void Clear() { shaped_.clear(); }

private:
    static constexpr size_t MaxTexts = 20000;
    std::unordered_map<std::string, Shaped> shaped_;
};

// The texts shaped so far, for the thread that paints the report (the GUI
// thread). Emptied while the application object still exists: the glyphs
// hold the fonts, which must go before the font database does.
ShapedTexts& Shaped() {
    static ShapedTexts* texts = [] {
        qAddPostRoutine([] { Shaped().Clear(); });
        return new ShapedTexts;
    }();
    return *texts;
}

class PageRenderer {
public:
    PageRenderer(QPainter& painter, const ReportDocument& document, double deviceUnitsPerTwip)
        : p_(painter), doc_(document), measurer_(document.Measurer()),
          minWidth_(deviceUnitsPerTwip > 0 ? 1.0 / deviceUnitsPerTwip : 1.0) {}

    void operator()(const PlacedTable& placed) {
        const TextTable& table = placed.table;
        const TableLayout& layout = placed.layout;
        QPen rule(Qt::black, std::max<double>(table.ruleWidth, minWidth_ * 0.5));
        rule.setCapStyle(Qt::SquareCap);
        const double width = table.Width();
        const double height = layout.Height();
        // Rules: around and between all cells, drawn in one go.
        QList<QLineF> rules;
        double y = layout.top;
        rules.append(QLineF(layout.left, y, layout.left + width, y));
        for (int h : layout.rowHeights) {
            y += h;
            rules.append(QLineF(layout.left, y, layout.left + width, y));
        }
        double x = layout.left;
        rules.append(QLineF(x, layout.top, x, layout.top + height));
        for (int w : table.columnWidths) {
            x += w;
            rules.append(QLineF(x, layout.top, x, layout.top + height));
        }
        p_.setPen(rule);
        p_.drawLines(rules);
        // Cell texts.
        p_.setPen(Qt::black);
        double rowTop = layout.top;
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const double rowHeight = layout.rowHeights[r];
            double cellLeft = layout.left;
            for (size_t c = 0; c < table.rows[r].size(); ++c) {
                const double cellWidth = table.columnWidths[c];
                drawCell(table, table.rows[r][c], layout.cells[r][c], QRectF(cellLeft, rowTop, cellWidth, rowHeight));
                cellLeft += cellWidth;
            }
            rowTop += rowHeight;
        }
    }

    void operator()(const LineItem& line) {
        p_.setPen(makePen(line.pen));
        p_.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    }

    void operator()(const PolygonItem& polygon) {
        if (polygon.points.empty()) return;
        QPolygonF shape;
        for (const auto& [x, y] : polygon.points) shape << QPointF(x, y);
        const QColor fill = ToQColor(polygon.fillColor);
        switch (polygon.fill) {
        case FillStyle::Solid:
            p_.setPen(Qt::NoPen);
            p_.setBrush(fill);
            p_.drawPolygon(shape);
            break;
        case FillStyle::Vertical:
        case FillStyle::Diagonal:
            hatch(shape, fill, polygon.fill == FillStyle::Diagonal);
            break;
        case FillStyle::None:
            break;
        }
        p_.setBrush(Qt::NoBrush);
        p_.setPen(makePen(polygon.pen));
        p_.drawPolygon(shape);
    }

    void operator()(const TextItem& text) {
        p_.setPen(Qt::black);
        drawString(text.font, QPointF(text.x, text.y + measurer_.Ascent(text.font)), text.text);
    }

    void frame(const PageFrame& frame) {
        const PageSetup& setup = doc_.Setup();
        const double lineHeight = measurer_.LineHeight(frame.font);
        const double headerTop = setup.marginTop - FrameGap - lineHeight;
        const double footerTop = setup.height - setup.marginBottom + FrameGap;
        p_.setPen(Qt::black);
        for (int part = 0; part < 3; ++part) {
            placeFrameText(frame.font, frame.header[static_cast<size_t>(part)], part, headerTop);
            placeFrameText(frame.font, frame.footer[static_cast<size_t>(part)], part, footerTop);
        }
    }

private:
    // One line of text with its baseline starting at `baseline`.
    void drawString(const FontSpec& font, const QPointF& baseline, const std::string& text) {
        const ShapedTexts::Shaped& shaped = Shaped().Get(font, text);
        const QPointF origin = baseline - QPointF(0, shaped.ascent);
        for (const QGlyphRun& run : shaped.runs) p_.drawGlyphRun(origin, run);
    }

    void placeFrameText(const FontSpec& font, const std::string& text, int part, double top) {
        if (text.empty()) return;
        const PageSetup& setup = doc_.Setup();
        const double width = measurer_.TextWidth(font, text);
        double x = setup.marginLeft;
        if (part == 1) x = (setup.marginLeft + setup.width - setup.marginRight) / 2.0 - width / 2;
        if (part == 2) x = setup.width - setup.marginRight - width;
        drawString(font, QPointF(x, top + measurer_.Ascent(font)), text);
    }

    void drawCell(const TextTable& table, const TableCell& cell, const CellLayout& layout, const QRectF& box) {
        if (cell.text.empty()) return;
        const double lineHeight = measurer_.LineHeight(layout.font);
        const double ascent = measurer_.Ascent(layout.font);
        const double block = lineHeight * static_cast<double>(layout.lines.size());
        double top = box.top() + table.cellMarginY;
        if (cell.vAlign == VAlign::Bottom) top = box.bottom() - table.cellMarginY - block;
        if (cell.vAlign == VAlign::Center) top = box.top() + (box.height() - block) / 2;
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            const CellLine& line = layout.lines[i];
            if (line.text.empty()) continue;
            double x = box.left() + table.cellMarginX;
            // Trailing spaces count in the width: they line numbers up under one another.
            if (cell.hAlign == HAlign::Right) x = box.right() - table.cellMarginX - line.width;
            if (cell.hAlign == HAlign::Center) x = box.left() + (box.width() - line.width) / 2;
            drawString(layout.font, QPointF(x, top + lineHeight * static_cast<double>(i) + ascent), line.text);
        }
    }

    QPen makePen(const Pen& pen) const {
        const QColor color = ToQColor(pen.color);
        if (pen.style == PenStyle::Dotted) {
            // Dots that stay visible on every device: short dashes in twips.
            QPen dotted(color, std::max({static_cast<double>(pen.width), DottedPenWidth, minWidth_}));
            dotted.setCapStyle(Qt::FlatCap);
            dotted.setDashPattern({2.0, 4.0});
            return dotted;
        }
        if (pen.width <= 0) {
            QPen thin(color, 0);
            thin.setCosmetic(true);
            return thin;
        }
        QPen solid(color, std::max<double>(pen.width, minWidth_));
        solid.setJoinStyle(Qt::MiterJoin);
        solid.setCapStyle(Qt::SquareCap);
        return solid;
    }

    // Fills the polygon with parallel lines anchored on the page, so that
    // neighbouring hatchings line up. The polygon clips the lines. A vertical
    // line is drawn only over the stretch that comes near the polygon
    // (VerticalHatchStretch), so the rasterizer does not walk the parts the
    // clip throws away; the pixels stay those of the whole line. A diagonal
    // line is drawn whole: a rasterizer steps along a sloping line from its
    // ends, and a line cut short lands on other pixels.
    void hatch(const QPolygonF& shape, const QColor& color, bool diagonal) {
        QPainterPath path;
        path.addPolygon(shape);
        path.closeSubpath();
        // Only the part on the paper is hatched, however far a shape reaches.
        const PageSetup& setup = doc_.Setup();
        const QRectF bounds = shape.boundingRect().intersected(QRectF(0, 0, setup.width, setup.height));
        if (bounds.isEmpty()) return;
        p_.save();
        p_.setClipPath(path, Qt::IntersectClip);
        const double width = std::max(HatchLineWidth, minWidth_);
        QPen pen(color, width);
        pen.setCapStyle(Qt::FlatCap);
        p_.setPen(pen);
        QList<QLineF> lines;
        if (!diagonal) {
            // Beyond half the pen's width the stroke lies outside the polygon;
            // the rest of the reach keeps a cut end out of every pixel the
            // polygon touches, on this device and at 144 dpi and finer.
            const double reach = width / 2 + std::max(HatchSpacing, 4 * minWidth_);
            for (double x = std::floor(bounds.left() / HatchSpacing) * HatchSpacing; x <= bounds.right(); x += HatchSpacing) {
                double top = bounds.top(), bottom = bounds.bottom();
                if (VerticalHatchStretch(shape, x, reach, top, bottom)) lines.append(QLineF(x, top, x, bottom));
            }
        } else {
            // Lines rising to the right: x + y = constant.
            const double step = HatchSpacing * std::sqrt(2.0);
            const double first = std::floor((bounds.left() + bounds.top()) / step) * step;
            for (double k = first; k <= bounds.right() + bounds.bottom(); k += step)
                lines.append(QLineF(k - bounds.bottom(), bounds.bottom(), k - bounds.top(), bounds.top()));
        }
        p_.drawLines(lines);
        p_.restore();
    }

    // Narrows [top, bottom] to the stretch of the line x = k that comes within
    // `reach` of the polygon's outline, and says whether any is left. Inside
    // the polygon the line lies between two crossings of the outline, so the
    // stretch from the first edge it comes near to the last covers it; a point
    // of the line within reach of an edge lies within reach in y of the part
    // of the edge between x = k − reach and x = k + reach.
    static bool VerticalHatchStretch(const QPolygonF& shape, double k, double reach, double& top, double& bottom) {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        const qsizetype n = shape.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF& a = shape[i];
            const QPointF& b = shape[(i + 1) % n];
            // The part a + t (b − a) of the edge with |x − k| <= reach.
            double t0 = 0, t1 = 1;
            if (a.x() == b.x()) {
                if (std::fabs(a.x() - k) > reach) continue;
            } else {
                t0 = (k - reach - a.x()) / (b.x() - a.x()), t1 = (k + reach - a.x()) / (b.x() - a.x());
                if (t0 > t1) std::swap(t0, t1);
                t0 = std::max(t0, 0.0), t1 = std::min(t1, 1.0);
                if (t0 > t1) continue;
            }
            const double y0 = a.y() + t0 * (b.y() - a.y()), y1 = a.y() + t1 * (b.y() - a.y());
            lo = std::min({lo, y0 - reach, y1 - reach});
            hi = std::max({hi, y0 + reach, y1 + reach});
        }
        // Whole twips, outward: shorter numbers in a PDF.
        top = std::max(top, std::floor(lo));
        bottom = std::min(bottom, std::ceil(hi));
        return top < bottom;
    }

    QPainter& p_;
    const ReportDocument& doc_;
    const TextMeasurer& measurer_;
    double minWidth_;  // twips of one device unit
};

} // namespace

void RenderPage(QPainter& painter, const ReportDocument& document, int pageNumber, double unitsPerTwip) {
    if (pageNumber < 1 || pageNumber > document.PageCount()) return;
    double sx = unitsPerTwip, sy = unitsPerTwip;
    if (unitsPerTwip <= 0) {
        QPaintDevice* device = painter.device();
        sx = device ? device->logicalDpiX() / static_cast<double>(TwipsPerInch) : 1.0;
        sy = device ? device->logicalDpiY() / static_cast<double>(TwipsPerInch) : 1.0;
    }
    painter.save();
    painter.scale(sx, sy);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Page& page = document.GetPage(pageNumber);
    PageRenderer renderer(painter, document, std::min(sx, sy));
    for (const PageItem& item : page.items) std::visit(renderer, item);
    renderer.frame(page.frame);
    painter.restore();
}

} // namespace rys::report
