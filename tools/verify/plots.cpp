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

namespace rys::verify {
namespace {

constexpr int kWidth = 1600, kHeight = 1120;
constexpr int kMaxMarkers = 31;

const QColor kCalculix(30, 90, 200), kProgram(200, 30, 30), kGrid(225, 225, 225), kFrame(160, 160, 160);

// The picture's few colours, each with the shades antialiasing blends it to
// on white: a palette of 256 keeps the PNG small without losing a line.
QList<QRgb> Palette() {
    QList<QRgb> table;
    for (const QColor& c : {QColor(Qt::black), kCalculix, kProgram, kGrid, kFrame}) {
        for (int k = 0; k < 51; ++k) {
            const double t = k / 50.0;
            table.push_back(qRgb(int(255 + (c.red() - 255) * t + 0.5), int(255 + (c.green() - 255) * t + 0.5),
                                 int(255 + (c.blue() - 255) * t + 0.5)));
        }
    }
    table.push_back(qRgb(255, 255, 255));
    return table;
}

struct Series {
    const std::vector<double>* x = nullptr;
    const std::vector<double>* y = nullptr;
};

struct Panel {
    QString title;
    Series line;      // CalculiX (or the closed form when CalculiX is missing)
    QString lineName;
    Series points;    // the program
    bool downward = false;  // positive values drawn below the axis
    double span = 0;
};

QFont Font(int pixels, bool bold = false) {
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A step of 1, 2 or 5 × 10ⁿ giving about `count` intervals over `range`.
double NiceStep(double range, int count) {
    const double raw = range / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    return (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * magnitude;
}

QString TickText(double v, double step) {
    const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    if (std::fabs(v) < step * 1e-6) v = 0;
    return QString::number(v, 'f', decimals);
}

void DrawPanel(QPainter& p, const QRectF& area, const Panel& panel) {
    const QRectF plot(area.left() + 96, area.top() + 44, area.width() - 120, area.height() - 96);

    double lo = 0, hi = 0;
    for (const Series* s : {&panel.line, &panel.points}) {
        for (double v : *s->y) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (hi - lo <= 0) hi = lo + 1;
    if (lo > -1e-3 * (hi - lo)) lo = 0;  // rounding residue below the axis
    if (hi < 1e-3 * (hi - lo)) hi = 0;
    const double pad = 0.08 * (hi - lo);
    lo -= lo < 0 ? pad : 0;
    hi += hi > 0 ? pad : 0;
    const double step = NiceStep(hi - lo, 5);
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;

    auto X = [&](double x) { return plot.left() + plot.width() * x / panel.span; };
    auto Y = [&](double v) {
        const double t = (v - lo) / (hi - lo);
        return panel.downward ? plot.top() + plot.height() * t : plot.bottom() - plot.height() * t;
    };

    p.setFont(Font(20, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left() + 16, area.top() + 6, area.width() - 32, 32), Qt::AlignLeft | Qt::AlignVCenter,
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
    Panel deflection = moment;
    deflection.title = head + QStringLiteral(": E·I·δ (t·m³), downward");
    deflection.line = {&c.x, check.hasCalculix ? &c.calculixD : &c.closedD};
    deflection.points = {&c.programDx, &c.programD};
    deflection.downward = true;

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
    const QImage palette = image.convertToFormat(QImage::Format_Indexed8, Palette(), Qt::ThresholdDither);
    if (!palette.save(QString::fromStdString(file), "PNG")) {
        problem = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace rys::verify
