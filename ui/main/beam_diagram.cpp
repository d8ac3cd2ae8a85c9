/*
 * Records a beam drawing as a list of lines and rectangles and replays that list, stretched to the
 * widget, on each repaint. The drawing functions work in metres with y upward; GraphLine and
 * GraphRect convert to logical units with y downward as they record. That conversion uses the
 * logical height of the moment, so SetDiagramScale has to run before anything is drawn for a new
 * span. Items are painted in the order they were added, later ones over earlier ones.
 */
#include "ui/main/beam_diagram.h"

#include <QPainter>
#include <QPaintEvent>

#include <cmath>

#include "base/numbers.h"
#include "base/palette.h"

namespace rys {

// QColor built from a QRgb ignores its alpha byte, so palette colours come out opaque.
QColor PaletteColour(int index) { return QColor(static_cast<QRgb>(PaletteRgb(index))); }

DiagramSurface::DiagramSurface(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("drwPaper"));
    setAutoFillBackground(false);
    // Promises Qt that paintEvent covers every pixel, which its white fill does; without that fill
    // old contents could show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DiagramSurface::Clear() {
    items_.clear();
    update();
}

// Items already recorded keep their coordinates, so their y positions still refer to the previous
// height.
void DiagramSurface::SetLogicalSize(double width, double height) {
    logicalWidth_ = width;
    logicalHeight_ = height;
    update();
}

long DiagramSurface::LogicalX(double x) const { return RoundToLong(x * LogicalPerMetre); }

// Flips the axis: with a logical height of 5670, y = 2 m gives 5670 - 2 * 567 = 4536.
long DiagramSurface::LogicalY(double y) const { return RoundToLong(logicalHeight_ - y * LogicalPerMetre); }

void DiagramSurface::GraphLine(double x1, double y1, double x2, double y2, int penStyle, long penWidth, int colour) {
    DiagramItem item;
    item.kind = DiagramItem::Line;
    item.x1 = LogicalX(x1);
    item.y1 = LogicalY(y1);
    item.x2 = LogicalX(x2);
    item.y2 = LogicalY(y2);
    item.penStyle = penStyle;
    item.penWidth = penWidth;
    item.colour = colour;
    items_.push_back(item);
    update();
}

void DiagramSurface::GraphRect(double cx, double cy, double w, double h, int penStyle, long penWidth, int colour,
                               int fillColour, int fill) {
    DiagramItem item;
    item.kind = DiagramItem::Rect;
    item.x1 = LogicalX(cx - w / 2);
    // The upper edge, cy + h / 2 in the world, becomes the smaller logical y, so the first corner
    // is the top left one.
    item.y1 = LogicalY(cy + h / 2);
    item.x2 = LogicalX(cx + w / 2);
    item.y2 = LogicalY(cy - h / 2);
    item.penStyle = penStyle;
    item.penWidth = penWidth;
    item.colour = colour;
    item.fillColour = fillColour;
    item.fill = fill;
    items_.push_back(item);
    update();
}

void DiagramSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Also keeps the divisions below from dividing by zero.
    if (logicalWidth_ <= 0 || logicalHeight_ <= 0) return;
    // The axes scale independently, so the drawing fills the widget and its proportions follow the
    // widget's shape.
    const double sx = width() / logicalWidth_;
    const double sy = height() / logicalHeight_;
    p.setRenderHint(QPainter::Antialiasing);
    auto penFor = [&](const DiagramItem& it) {
        QPen pen(PaletteColour(it.colour));
        // Width follows the horizontal scale only and never drops below one pixel, so thin lines
        // stay visible in a small widget.
        pen.setWidthF(std::max(1.0, it.penWidth * sx));
        // Qt numbers its styles one higher: 1 becomes DashLine (2), and anything from 4 up ends at
        // DashDotDotLine (5).
        pen.setStyle(it.penStyle == 0 ? Qt::SolidLine : Qt::PenStyle(std::min(it.penStyle + 1, 5)));
        pen.setCapStyle(Qt::RoundCap);
        return pen;
    };
    for (const auto& it : items_) {
        const QPointF a(it.x1 * sx, it.y1 * sy), b(it.x2 * sx, it.y2 * sy);
        if (it.kind == DiagramItem::Line) {
            p.setPen(penFor(it));
            p.drawLine(a, b);
            continue;
        }
        const QRectF r = QRectF(a, b).normalized();
        if (it.fill >= 1) {
            static const Qt::BrushStyle styles[8] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,
                                                     Qt::VerPattern,   Qt::BDiagPattern, Qt::FDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
            // Fill f picks entry f - 1, so FillDiagonal (6) picks FDiagPattern; larger values stop
            // at the last entry. The outline is drawn afterwards with no brush, which leaves the
            // fill visible.
            p.fillRect(r, QBrush(PaletteColour(it.fillColour), styles[std::min(it.fill - 1, 7)]));
        }
        p.setPen(penFor(it));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

// A span of 5.94 m gives s = 0.2 and a logical width of 33.7 * 0.2 = 6.74 m: the span plus 2 units
// on either side. Sizes given as multiples of s therefore look the same for every span.
void SetDiagramScale(DiagramSurface& surface, DiagramScale& scale, double span) {
    scale.s = span / 29.7;
    scale.left = 2;
    surface.SetLogicalSize((29.7 + 4) * LogicalPerMetre * scale.s, 10 * LogicalPerMetre * scale.s);
}

namespace {
long PenWidth(double width) { return RoundToLong(width); }
} // namespace

// yb is the top face of the beam: at s = 1 the rectangle is centred at 1.6 with height 0.8, so it
// reaches from 1.2 to 2. The support triangles have their apex at its underside, 1.2, and their
// base at 0.2.
void DrawBeamAndSupports(DiagramSurface& surface, const DiagramScale& scale, double span, bool cantilever) {
    const double s = scale.s, x0 = scale.x0(), yb = scale.yb();
    const long pen = PenWidth(110 * s);
    surface.GraphRect(x0 + span / 2 + 0.1 * s, yb - 0.4 * s, span, 0.8 * s, 0, pen, ColourBlack, ColourBlack, 0);
    if (!cantilever) {
        for (double xe : {x0, x0 + span}) {
            const double apexY = yb - 0.8 * s;
            surface.GraphLine(xe, apexY, xe - 2 * s / 3, 0.2 * s, 0, pen, ColourBlack);
            surface.GraphLine(xe - 2 * s / 3, 0.2 * s, xe + 2 * s / 3, 0.2 * s, 0, pen, ColourBlack);
            surface.GraphLine(xe + 2 * s / 3, 0.2 * s, xe, apexY, 0, pen, ColourBlack);
        }
        return;
    }
    // The wall spans 2 units left of x0. Its outline is white so that only the hatching shows, and
    // the black line after it marks the face the beam meets.
    surface.GraphRect(x0 - s, 4 * s, 2 * s, 8 * s, 0, pen, ColourWhite, ColourBlack, FillDiagonal);
    surface.GraphLine(x0, 0, x0, 8 * s, 0, pen, ColourBlack);
}

void DrawLoadShape(DiagramSurface& surface, const DiagramScale& scale, const LoadRow& load, bool highlighted) {
    if (load.type < 1 || load.type > 6) return;
    const double s = scale.s, x0 = scale.x0(), yb = scale.yb();
    // Type 1 uses the value alone as its size; the other types multiply it by the height.
    const float q = load.type == 1 ? std::fabs(load.value) : std::fabs(load.value) * load.height;
    double h = 10 * double(q) * s;
    double a = 0.8 * s;
    // Heights are 10 * q units, so 0.3 stands 3 units high. Above 0.75 they stop at 7.5, which
    // with the beam top at 2 stays within the 10 units of the surface. Below 0.1 they are fixed at
    // 0.5, and the arrowhead shrinks to match so that it is not longer than its shaft.
    if (q > 0.75f) {
        h = 7.5 * s;
    } else if (q > 0 && q < 0.1f) {
        h = 0.5 * s;
        a = 0.5 * s;
    }
    const int colour = highlighted ? ColourLightRed : (load.value >= 0 ? ColourBlack : ColourLightBlue);
    const long pen = PenWidth(70 * s);
    auto line = [&](double x1, double y1, double x2, double y2) { surface.GraphLine(x1, y1, x2, y2, 0, pen, colour); };
    // The lengths are consecutive distances from the left end: 1, 2, 1 puts xa, xb and xc at 1, 3
    // and 4 m from x0.
    const double xa = x0 + load.len[0], xb = xa + load.len[1], xc = xb + load.len[2], xd = xc + load.len[3];
    const double top = yb + h;
    switch (load.type) {
    case 1: {
        const double x = xa;
        line(x, yb, x, top);
        // A positive load has its arrowhead on the beam, pointing down; a negative one has it at
        // the top, pointing up.
        if (load.value > 0) {
            line(x, yb, x - a / 3, yb + a);
            line(x, yb, x + a / 3, yb + a);
        } else {
            line(x, top, x - a / 3, top - a);
            line(x, top, x + a / 3, top - a);
        }
        break;
    }
    // The distributed shapes leave out their base line, because the beam's top edge closes them.
    case 2:
        line(xa, yb, xb, top);
        line(xb, top, xb, yb);
        break;
    case 3:
        line(xa, yb, xa, top);
        line(xa, top, xb, yb);
        break;
    case 4:
        line(xa, yb, xa, top);
        line(xa, top, xb, top);
        line(xb, top, xb, yb);
        break;
    // The only shape that uses all four lengths: rise, level part and fall.
    case 5:
        line(xa, yb, xb, top);
        line(xb, top, xc, top);
        line(xc, top, xd, yb);
        break;
    case 6:
        line(xa, yb, xa + load.len[1] / 2, top);
        line(xa + load.len[1] / 2, top, xa + load.len[1], yb);
        break;
    }
}

} // namespace rys
