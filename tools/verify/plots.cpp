/*
 * Draws the curves of two beams into one image and saves it as a palette PNG. WritePlot gives each
 * beam a row, DrawBeam turns its curves into a moment panel and a deflection panel, and DrawPanel
 * stacks the loads' sketch, the main plot and the strip of residuals. Panels hold pointers into
 * the BeamCheck and into vectors local to DrawBeam, so the drawing must finish before DrawBeam
 * returns. One painter passes through all steps and its pen, brush and font carry over:
 * DrawResidual, for one, relies on the brush that DrawSketch switches off.
 */
#include "tools/verify/plots.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>

#include "tools/verify/load_pieces.h"

namespace rys::verify {
namespace {

constexpr int kWidth = 1600, kHeight = 1640;
// The upper limit on markers per series, the last point included. The stride that keeps to it is
// worked out where the points are drawn.
constexpr int kMaxMarkers = 31;

const QColor kCalculix(30, 90, 200), kProgram(200, 30, 30), kGrid(225, 225, 225), kFrame(160, 160, 160);

// The picture's few colours, each with the shades antialiasing blends it to
// on white: a palette of 256 keeps the PNG small without losing a line.
QList<QRgb> Palette() {
    QList<QRgb> table;
    for (const QColor& c : {QColor(Qt::black), kCalculix, kProgram, kGrid, kFrame}) {
        // k = 0 is white and k = 50 the full colour, so five colours of 51 shades make 255
        // entries, and the white added below fills the 256 that an 8-bit image can index. A sixth
        // colour would need fewer shades each. Adding 0.5 before the cut to int rounds to nearest:
        // kCalculix's red at k = 25 is 255 − 112.5 + 0.5 = 143.
        for (int k = 0; k < 51; ++k) {
            const double t = k / 50.0;
            table.push_back(qRgb(int(255 + (c.red() - 255) * t + 0.5), int(255 + (c.green() - 255) * t + 0.5),
                                 int(255 + (c.blue() - 255) * t + 0.5)));
        }
    }
    table.push_back(qRgb(255, 255, 255));
    return table;
}

// Borrowed vectors, read by one shared index; nothing is copied, so the owners must outlive the
// drawing. The residual series may stay null, while DrawPanel dereferences the curves without a
// test.
struct Series {
    const std::vector<double>* x = nullptr;
    const std::vector<double>* y = nullptr;
};

struct Panel {
    QString title;
    const Beam* beam = nullptr;   // for the loads' sketch
    Series lineResidual;          // CalculiX − closed form, relative (empty without CalculiX)
    Series pointResidual;         // program − closed form, relative
    Series line;      // CalculiX (or the closed form when CalculiX is missing)
    QString lineName;
    Series points;    // the program
    bool downward = false;  // positive values drawn below the axis
    // The beam's length in metres, which the plots map to their full width. It must be above zero
    // because every X mapping divides by it.
    double span = 0;
};

QFont Font(int pixels, bool bold = false) {
    QFont f(QStringLiteral("IPAPGothic"));
    // The size is in pixels, not points, because the layout's boxes are fixed pixel counts and the
    // text must fit them whatever the image's resolution setting.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A step of 1, 2 or 5 × 10ⁿ giving about `count` intervals over `range`.
double NiceStep(double range, int count) {
    // The range must be above zero, or the logarithm has no finite value. Dividing by the power of
    // ten leaves f from 1 up to 10, which is then rounded to 1, 2, 5 or 10. A span of 3.64 with
    // count 6 gives raw 0.607, magnitude 0.1, f 6.07 and so a step of 0.5.
    const double raw = range / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    return (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * magnitude;
}

QString TickText(double v, double step) {
    // Just enough decimals to tell neighbouring ticks apart: a step of 0.5 gives one, a step of 20
    // none. The 1e-9 guards exact powers of ten, where a logarithm a hair under −1 would give 0.1
    // two decimals.
    const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    // Ticks are reached by repeated addition, so the one at zero may arrive as a tiny negative
    // number and would print as "-0.0".
    if (std::fabs(v) < step * 1e-6) v = 0;
    return QString::number(v, 'f', decimals);
}

// The loads above the beam's axis: line loads as shaded areas, point loads as
// arrows, both downward for a downward load; the supports at the ends.
void DrawSketch(QPainter& p, const QRectF& strip, const Beam& beam) {
    const Loading loading = PiecesOf(beam);
    // Line loads and point loads are scaled separately, each to its own largest magnitude, so the
    // height of an area can't be compared with the length of an arrow.
    double largestLine = 0, largestPoint = 0;
    for (const LinearLoad& l : loading.lines) largestLine = std::max({largestLine, std::fabs(l.w0), std::fabs(l.w1)});
    for (const PointForce& f : loading.points) largestPoint = std::max(largestPoint, std::fabs(f.force));
    auto X = [&](double x) { return strip.left() + strip.width() * x / beam.span; };
    // The axis lies 14 px above the strip's bottom, room for the supports, and the tallest load
    // ends 16 px under its top.
    const double axis = strip.bottom() - 14, height = strip.height() - 30;
    // Line loads, summed where they overlap: drawn piece by piece, lightly, so overlaps show darker.
    for (const LinearLoad& l : loading.lines) {
        // With loads that are all zero the division below would be 0/0 and give the polygon
        // invalid coordinates. The point loads have the same guard.
        if (largestLine == 0) break;
        QPolygonF shape;
        shape << QPointF(X(l.from), axis) << QPointF(X(l.from), axis - height * l.w0 / largestLine)
              << QPointF(X(l.to), axis - height * l.w1 / largestLine) << QPointF(X(l.to), axis);
        p.setPen(QPen(kCalculix, 1));
        p.setBrush(QColor(30, 90, 200, 50));
        p.drawPolygon(shape);
    }
    p.setBrush(Qt::NoBrush);
    for (const PointForce& f : loading.points) {
        if (largestPoint == 0) break;
        const double length = height * std::fabs(f.force) / largestPoint;
        // A downward force has its tip on the axis and its tail above. An upward one starts on the
        // axis and ends above it, so both arrows stay on the same side of the beam.
        const double x = X(f.at), tip = f.force >= 0 ? axis : axis - length, tail = f.force >= 0 ? axis - length : axis;
        p.setPen(QPen(kProgram, 3));
        p.drawLine(QPointF(x, tail), QPointF(x, tip));
        const double dir = f.force >= 0 ? -1 : 1;  // the head points along the force
        QPolygonF head;
        head << QPointF(x, tip) << QPointF(x - 7, tip + dir * 14) << QPointF(x + 7, tip + dir * 14);
        p.setBrush(kProgram);
        p.drawPolygon(head);
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(X(0), axis), QPointF(X(beam.span), axis));
    p.setPen(QPen(Qt::black, 2));
    // Simple supports are open triangles under both ends. A cantilever gets a wall with five hatch
    // strokes at x = 0, which is therefore the fixed end.
    if (beam.support == Support::Simple) {
        for (double x : {0.0, double(beam.span)}) {
            QPolygonF pin;
            pin << QPointF(X(x), axis) << QPointF(X(x) - 8, axis + 13) << QPointF(X(x) + 8, axis + 13);
            p.drawPolygon(pin);
        }
    } else {
        p.drawLine(QPointF(X(0), axis - 22), QPointF(X(0), axis + 12));
        for (int k = 0; k < 5; ++k) p.drawLine(QPointF(X(0), axis - 20 + 7 * k), QPointF(X(0) - 8, axis - 13 + 7 * k));
    }
}

// The relative differences along the span against the closed form, in 10⁻⁶.
void DrawResidual(QPainter& p, const QRectF& plot, double left, const Panel& panel) {
    // The floor keeps differences far below 10⁻⁶ from being blown up to the full height of the
    // strip.
    double largest = 1;  // at least ±1 × 10⁻⁶
    for (const Series* s : {&panel.lineResidual, &panel.pointResidual}) {
        if (!s->y) continue;
        for (double v : *s->y) largest = std::max(largest, std::fabs(v) * 1e6);
    }
    const double step = NiceStep(2 * largest, 4);
    // Rounding up to whole steps puts the limits and zero on grid lines. A largest value of 3
    // gives a step of 2 and limits of ±4, hence five lines.
    const double hi = std::ceil(largest / step) * step;
    auto X = [&](double x) { return plot.left() + plot.width() * x / panel.span; };
    // Takes the plain relative value and scales it to 10⁻⁶ itself, which is why the tick loop
    // passes v * 1e-6. Positive is up in each panel, even where the curves above are drawn
    // downward.
    auto Y = [&](double v) { return plot.center().y() - plot.height() / 2 * (v * 1e6) / hi; };
    p.setFont(Font(15));
    // The small allowance on the limit keeps the last tick when the summed steps land slightly
    // past hi.
    for (double v = -hi; v <= hi + step * 1e-6; v += step) {
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(plot.left(), Y(v * 1e-6)), QPointF(plot.right(), Y(v * 1e-6)));
        p.setPen(Qt::black);
        p.drawText(QRectF(left, Y(v * 1e-6) - 10, 88, 20), Qt::AlignRight | Qt::AlignVCenter, TickText(v, step));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);
    // The caption stops 130 px short of the right edge because the "x (m)" label of the plot above
    // reaches down into that corner.
    p.drawText(QRectF(plot.left(), plot.top() - 21, plot.width() - 130, 20), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("relative difference to the closed form (10⁻⁶): CalculiX line, program points"));
    if (panel.lineResidual.x && !panel.lineResidual.x->empty()) {
        QPainterPath path;
        for (size_t i = 0; i < panel.lineResidual.x->size(); ++i) {
            const QPointF pt(X((*panel.lineResidual.x)[i]), Y((*panel.lineResidual.y)[i]));
            if (i == 0) path.moveTo(pt);
            else path.lineTo(pt);
        }
        p.setPen(QPen(kCalculix, 2));
        p.drawPath(path);
    }
    if (panel.pointResidual.x) {
        p.setPen(QPen(kProgram, 2));
        const auto& px = *panel.pointResidual.x;
        const size_t every = std::max<size_t>(1, (px.size() + kMaxMarkers - 2) / (kMaxMarkers - 1));
        for (size_t i = 0; i < px.size(); ++i) {
            if (i % every != 0 && i + 1 != px.size()) continue;
            p.drawEllipse(QPointF(X(px[i]), Y((*panel.pointResidual.y)[i])), 4, 4);
        }
    }
}

void DrawPanel(QPainter& p, const QRectF& whole, const Panel& panel) {
    // From the top: the title, the loads' sketch, the curves, the residuals.
    const QRectF sketch(whole.left() + 96, whole.top() + 40, whole.width() - 120, 90);
    const QRectF residual(whole.left() + 96, whole.bottom() - 190, whole.width() - 120, 150);
    const QRectF area(whole.left(), whole.top() + 100, whole.width(), whole.height() - 100 - 200);
    const QRectF plot(area.left() + 96, area.top() + 44, area.width() - 120, area.height() - 96);
    if (panel.beam) DrawSketch(p, sketch, *panel.beam);
    DrawResidual(p, residual, whole.left(), panel);

    // Starting both limits at zero keeps the beam's axis inside the plot even when all values have
    // one sign.
    double lo = 0, hi = 0;
    for (const Series* s : {&panel.line, &panel.points}) {
        for (double v : *s->y) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    // Values that are all zero would leave no range for NiceStep and the Y mapping to divide by.
    if (hi - lo <= 0) hi = lo + 1;
    if (lo > -1e-3 * (hi - lo)) lo = 0;  // rounding residue below the axis
    if (hi < 1e-3 * (hi - lo)) hi = 0;
    // The margin goes only to a side that has values, so a curve of one sign keeps its zero line
    // on the plot's edge. With values from 0 to 2, hi becomes 2.16, the step 0.5 and the rounded
    // limit 2.5.
    const double pad = 0.08 * (hi - lo);
    lo -= lo < 0 ? pad : 0;
    hi += hi > 0 ? pad : 0;
    const double step = NiceStep(hi - lo, 5);
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;

    auto X = [&](double x) { return plot.left() + plot.width() * x / panel.span; };
    auto Y = [&](double v) {
        // t runs from 0 at lo to 1 at hi. A downward panel measures it from the top edge, which
        // turns over the curve, the grid and the tick labels together.
        const double t = (v - lo) / (hi - lo);
        return panel.downward ? plot.top() + plot.height() * t : plot.bottom() - plot.height() * t;
    };

    p.setFont(Font(20, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(whole.left() + 16, whole.top() + 6, whole.width() - 32, 32), Qt::AlignLeft | Qt::AlignVCenter,
               panel.title);

    // Grid and ticks.
    p.setFont(Font(16));
    const double xStep = NiceStep(panel.span, 6);
    for (double v = lo; v <= hi + step * 1e-6; v += step) {
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(plot.left(), Y(v)), QPointF(plot.right(), Y(v)));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), Y(v) - 12, 88, 24), Qt::AlignRight | Qt::AlignVCenter, TickText(v, step));
    }
    for (double x = 0; x <= panel.span + xStep * 1e-6; x += xStep) {
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(X(x), plot.top()), QPointF(X(x), plot.bottom()));
        p.setPen(Qt::black);
        p.drawText(QRectF(X(x) - 40, plot.bottom() + 6, 80, 22), Qt::AlignHCenter | Qt::AlignTop, TickText(x, xStep));
    }
    p.drawText(QRectF(plot.right() - 120, plot.bottom() + 26, 120, 22), Qt::AlignRight | Qt::AlignTop,
               QStringLiteral("x (m)"));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    p.setPen(QPen(Qt::black, 2.5));  // the beam's axis
    p.drawLine(QPointF(plot.left(), Y(0)), QPointF(plot.right(), Y(0)));

    // CalculiX as a line.
    QPainterPath path;
    const auto& lx = *panel.line.x;
    const auto& ly = *panel.line.y;
    for (size_t i = 0; i < lx.size(); ++i) {
        const QPointF pt(X(lx[i]), Y(ly[i]));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    p.setPen(QPen(kCalculix, 3));
    p.drawPath(path);

    // The program as points, at most kMaxMarkers of them.
    const auto& px = *panel.points.x;
    const auto& py = *panel.points.y;
    // The stride is the point count divided by 30, rounded up, and the last point is drawn even
    // when the stride misses it. With 60 points the stride is 2: indices 0 to 58 give 30 markers
    // and index 59 the 31st.
    const size_t every = std::max<size_t>(1, (px.size() + kMaxMarkers - 2) / (kMaxMarkers - 1));
    p.setPen(QPen(kProgram, 2.5));
    for (size_t i = 0; i < px.size(); ++i) {
        if (i % every != 0 && i + 1 != px.size()) continue;
        p.drawEllipse(QPointF(X(px[i]), Y(py[i])), 6, 6);
    }

    // Legend, in the corner the curve leaves most free.
    const QSizeF legendSize(240, 62);
    const QRectF corners[] = {
        QRectF(QPointF(plot.right() - legendSize.width() - 10, plot.top() + 10), legendSize),
        QRectF(QPointF(plot.left() + 10, plot.top() + 10), legendSize),
        QRectF(QPointF(plot.right() - legendSize.width() - 10, plot.bottom() - legendSize.height() - 10), legendSize),
        QRectF(QPointF(plot.left() + 10, plot.bottom() - legendSize.height() - 10), legendSize),
    };
    QRectF legend = corners[0];
    // Counts the data points of both series that fall within 12 px of each corner's box, including
    // points drawn without a marker. The strict comparison lets the earlier corner win a tie, so
    // top right is preferred.
    int fewest = INT_MAX;
    for (const QRectF& corner : corners) {
        int inside = 0;
        for (size_t i = 0; i < lx.size(); ++i) inside += corner.adjusted(-12, -12, 12, 12).contains(QPointF(X(lx[i]), Y(ly[i])));
        for (size_t i = 0; i < px.size(); ++i) inside += corner.adjusted(-12, -12, 12, 12).contains(QPointF(X(px[i]), Y(py[i])));
        if (inside < fewest) {
            fewest = inside;
            legend = corner;
        }
    }
    p.setPen(QPen(kFrame, 1));
    // The legend is drawn last with a white fill, so that grid lines and any curve behind it don't
    // run through its text.
    p.setBrush(Qt::white);
    p.drawRect(legend);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kCalculix, 3));
    p.drawLine(QPointF(legend.left() + 12, legend.top() + 18), QPointF(legend.left() + 52, legend.top() + 18));
    p.setPen(QPen(kProgram, 2.5));
    p.drawEllipse(QPointF(legend.left() + 32, legend.top() + 44), 6, 6);
    p.setPen(Qt::black);
    p.drawText(QRectF(legend.left() + 64, legend.top() + 6, 170, 24), Qt::AlignLeft | Qt::AlignVCenter, panel.lineName);
    p.drawText(QRectF(legend.left() + 64, legend.top() + 32, 170, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("program"));
}

// Six significant digits hide the tail a float shows once widened to double: 3.64f prints as 3.64.
QString SpanText(const Beam& b) { return QString::number(double(b.span), 'g', 6) + QStringLiteral(" m"); }

void DrawBeam(QPainter& p, const QRectF& row, const BeamCheck& check) {
    const Beam& b = check.beam;
    const SpanCurves& c = check.curves;
    const bool simple = b.support == Support::Simple;
    const QString head = QString::fromStdString(b.id + " " + SupportLabel(b.support)) + QStringLiteral(", span ") +
                         SpanText(b);
    const QString lineName = check.hasCalculix ? QStringLiteral("CalculiX") : QStringLiteral("closed form");
    Panel moment;
    moment.title = head + (simple ? QStringLiteral(": M (t·m), sagging, drawn below")
                                  : QStringLiteral(": M (t·m), hogging, drawn above"));
    moment.line = {&c.x, check.hasCalculix ? &c.calculixM : &c.closedM};
    moment.points = {&c.programMx, &c.programM};
    moment.downward = simple;
    moment.span = b.span;
    moment.lineName = lineName;
    // The copy takes over the span and the line's name; title, curves and direction are replaced
    // below. The beam and the residuals are set for both panels afterwards, so the copy carries
    // none of them.
    Panel deflection = moment;
    deflection.title = head + QStringLiteral(": E·I·δ (t·m³), downward");
    deflection.line = {&c.x, check.hasCalculix ? &c.calculixD : &c.closedD};
    deflection.points = {&c.programDx, &c.programD};
    deflection.downward = true;

    // The residuals, relative to the scales of the tables.
    auto residual = [&](const std::vector<double>& v, const std::vector<double>& closed, double scale) {
        std::vector<double> r;
        // Stops at the shorter list, and gives zero where the scale is zero instead of dividing by
        // it.
        for (size_t i = 0; i < v.size() && i < closed.size(); ++i) r.push_back(scale > 0 ? (v[i] - closed[i]) / scale : 0);
        return r;
    };
    // The program's points have their own positions, so each takes the closed form's value at the
    // nearest node of c.x. Nearest, not equal, lets a position that differs from its node by
    // rounding still find it. The node list must not be empty when there are points.
    auto closedAt = [&](const std::vector<double>& px, const std::vector<double>& closed) {
        std::vector<double> r;
        for (double x : px) {
            size_t best = 0;
            for (size_t i = 1; i < c.x.size(); ++i) best = std::fabs(c.x[i] - x) < std::fabs(c.x[best] - x) ? i : best;
            r.push_back(closed[best]);
        }
        return r;
    };
    const std::vector<double> lineM = residual(c.calculixM, c.closedM, c.scaleM);
    const std::vector<double> lineD = residual(c.calculixD, c.closedD, c.scaleD);
    const std::vector<double> pointM = residual(c.programM, closedAt(c.programMx, c.closedM), c.scaleM);
    const std::vector<double> pointD = residual(c.programD, closedAt(c.programDx, c.closedD), c.scaleD);
    moment.beam = deflection.beam = &b;
    moment.lineResidual = {&c.x, &lineM};
    moment.pointResidual = {&c.programMx, &pointM};
    deflection.lineResidual = {&c.x, &lineD};
    deflection.pointResidual = {&c.programDx, &pointD};

    const double half = row.width() / 2;
    DrawPanel(p, QRectF(row.left(), row.top(), half, row.height()), moment);
    DrawPanel(p, QRectF(row.left() + half, row.top(), half, row.height()), deflection);
}

} // namespace

bool WritePlot(const BeamCheck& simple, const BeamCheck& cantilever, const std::string& title,
               const std::string& file, std::string& problem) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(Font(26, true));
        p.drawText(QRectF(0, 8, kWidth, 44), Qt::AlignCenter, QString::fromStdString(title));
        const double rowHeight = (kHeight - 60) / 2.0;
        DrawBeam(p, QRectF(0, 60, kWidth, rowHeight), simple);
        DrawBeam(p, QRectF(0, 60 + rowHeight, kWidth, rowHeight), cantilever);
    }
    // Painting needs a true-colour image, so the palette comes only now. ThresholdDither picks the
    // closest entry for each pixel, where an error-diffusing mode would scatter dots around the
    // thin lines.
    const QImage palette = image.convertToFormat(QImage::Format_Indexed8, Palette(), Qt::ThresholdDither);
    if (!palette.save(QString::fromStdString(file), "PNG")) {
        problem = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace rys::verify
