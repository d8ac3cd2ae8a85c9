/*
 * Draws moment, shear and deflection as three bands of equal height over a common span axis.
 * SetLines samples the lines once and keeps points and maxima, so a repaint has only to scale
 * them. The mouse handlers set the cursor, tell the owner and ask for a repaint. WidgetX and SpanX
 * convert between metres and pixels with the same margins, which keeps curves, position lines and
 * mouse in step.
 */
#include "ui/diagram/span_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "report/span_bands.h"
#include "ui/widgets/form_widgets.h"

namespace rys {
namespace {

using form::U;

// The span's part of the width, as in the main window's beam diagram: a
// margin of 2 units, 29.7 units of span, 2 units on the right.
constexpr double MarginUnits = 2.0, SpanUnits = 29.7, WidthUnits = 33.7;

QString Value(double v) { return U(FormatPattern(v, "#0.000", Precision::Single)); }

// The scale is for the printed maximum alone; the curve's height comes from the band and does not
// change with the units.
struct BandLook {
    double scale;  // a unit of value per t·m, t or cm in the output unit
    const char* unit;
    QColor colour;
    QColor fill;
};

} // namespace

SpanPlot::SpanPlot(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends mouse moves only while a button is held down.
    setMouseTracking(true);
    // Tells Qt not to clear the background, so paintEvent has to fill the whole widget before
    // anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(360, 240);
}

void SpanPlot::SetLines(std::optional<SpanLines> lines, SpanPlotUnits units, std::optional<double> calcPos) {
    lines_ = std::move(lines);
    units_ = units;
    calcPos_ = calcPos;
    // Missing or invalid lines leave no points, and paintEvent then shows the message instead of
    // bands. The cursor is kept, for the window to read again after the change.
    points_ = lines_ && lines_->Valid() ? lines_->Sample(201) : std::vector<SpanPoint>{};
    maxima_ = lines_ && lines_->Valid() ? lines_->Maxima() : SpanMaxima{};
    update();
}

double SpanPlot::SpanX(double widgetX) const {
    if (!lines_ || !lines_->Valid()) return 0;
    const double unit = width() / WidthUnits;
    // At a width of 674 a unit is 20 pixels, so the span starts at 40 and is 594 long: x = 337
    // gives t = 0.5, or 2 m on a span of 4 m. The clamp below turns the margins into the nearer
    // end.
    const double t = (widgetX - MarginUnits * unit) / (SpanUnits * unit);
    return std::clamp(t, 0.0, 1.0) * lines_->Span();
}

double SpanPlot::WidgetX(double spanX) const {
    const double unit = width() / WidthUnits;
    // The length of 1 avoids a division by 0 when there are no lines. Unlike SpanX the result is
    // not clamped, so a position beyond the span lands outside the axis.
    const double L = lines_ && lines_->Valid() ? lines_->Span() : 1.0;
    return MarginUnits * unit + spanX / L * SpanUnits * unit;
}

void SpanPlot::mouseMoveEvent(QMouseEvent* event) {
    if (lines_ && lines_->Valid()) {
        const double unit = width() / WidthUnits, x = event->position().x();
        // Four pixels of grace at each end make the exact ends easy to reach; SpanX clamps them to
        // 0 or the full span. At a width of 674 this accepts 36 to 638.
        const bool over = x >= MarginUnits * unit - 4 && x <= (MarginUnits + SpanUnits) * unit + 4;
        cursor_ = over ? std::optional<double>(SpanX(x)) : std::nullopt;
    } else {
        cursor_.reset();
    }
    if (onCursor_) onCursor_(cursor_);
    update();
}

// Without this the dotted line and the owner's values would stay after the mouse has gone.
void SpanPlot::leaveEvent(QEvent*) {
    cursor_.reset();
    if (onCursor_) onCursor_(cursor_);
    update();
}

void SpanPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!lines_ || !lines_->Valid() || points_.empty()) {
        p.setPen(Qt::darkGray);
        p.drawText(rect(), Qt::AlignCenter, U("スパンがありません"));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const double k = units_.factor;
    const BandLook looks[3] = {
        {k, units_.moment, QColor(0, 0, 160), QColor(200, 210, 255)},
        {k, units_.force, QColor(0, 110, 0), QColor(200, 240, 200)},
        {1.0, "cm", QColor(160, 0, 0), QColor(255, 215, 215)},
    };
    const auto bands = report::SpanBands(points_, maxima_, lines_->Span());
    const double bandHeight = height() / 3.0;
    const double x0 = WidgetX(0), x1 = WidgetX(lines_->Span());
    QFont font = p.font();
    // Grows with the band but not below 10 pixels: a height of 660 gives 220 / 11 = 20, and 240
    // gives 7, raised to 10.
    font.setPixelSize(std::max(10, int(bandHeight / 11)));
    p.setFont(font);
    const QFontMetricsF metrics(font);

    for (int b = 0; b < 3; ++b) {
        const report::SpanBand& band = bands[size_t(b)];
        const BandLook& look = looks[b];
        const double top = b * bandHeight, axis = top + bandHeight * report::SpanBandAxis;
        const double amplitude = bandHeight * report::SpanBandAmplitude;
        // The first number is the fraction of the span and the second a multiple of the amplitude.
        // Qt's y grows downward, so positive values lie below the axis.
        auto at = [&](const std::pair<double, double>& pt) {
            return QPointF(x0 + pt.first * (x1 - x0), axis + pt.second * amplitude);
        };

        QPainterPath curve;
        // The filled shape starts and ends on the axis, so a shear that is not 0 at a support gets
        // an upright edge. The outline is a separate path, which keeps those edges and the axis
        // out of the coloured stroke.
        curve.moveTo(x0, axis);
        for (const auto& pt : band.points) curve.lineTo(at(pt));
        curve.lineTo(x1, axis);
        curve.closeSubpath();
        p.fillPath(curve, look.fill);
        p.setPen(QPen(look.colour, 1.6));
        QPainterPath line;
        for (size_t i = 0; i < band.points.size(); ++i) {
            if (i == 0) line.moveTo(at(band.points[i]));
            else line.lineTo(at(band.points[i]));
        }
        p.drawPath(line);
        p.setPen(QPen(Qt::black, 1.0));
        p.drawLine(QPointF(x0, axis), QPointF(x1, axis));

        p.setPen(Qt::black);
        p.drawText(QPointF(4, top + metrics.ascent() + 2), U(band.title) + " (" + U(look.unit) + ")");

        // The largest value, marked where it lies.
        if (!band.marked) continue;
        // Nothing but the mark and its label may follow the check above, since a band without a
        // mark skips the rest of the loop.
        const QPointF mark = at(band.extremeAt);
        p.setBrush(look.colour);
        p.setPen(Qt::NoPen);
        p.drawEllipse(mark, 3.5, 3.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(look.colour);
        const QString label =
            U("最大 ") + Value(band.extreme.value * look.scale) + U("  (x = ") + Value(band.extreme.x) + U(" m)");
        const double w = metrics.horizontalAdvance(label);
        // Centred on the mark but held 2 pixels inside the widget. std::clamp needs its lower
        // bound not to exceed the upper, so the label has to fit the width.
        double lx = std::clamp(mark.x() - w / 2, 2.0, width() - w - 2);
        double ly = band.labelBelow ? mark.y() + metrics.ascent() + 3 : mark.y() - 5;
        // Two text heights below the band's top keep the label clear of the title, and 3 pixels
        // above its bottom keep it out of the next band.
        ly = std::clamp(ly, top + metrics.height() * 2, top + bandHeight - 3);
        p.drawText(QPointF(lx, ly), label);
    }

    // The calculation's position through all three bands.
    if (calcPos_) {
        // Drawn after the bands, as their fills would otherwise cover the line.
        const double x = WidgetX(*calcPos_);
        p.setPen(QPen(QColor(200, 0, 0), 1.0, Qt::DashLine));
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
        p.drawText(QPointF(x + 3, metrics.ascent() + 2), U("算定位置"));
    }
    if (cursor_) {
        const double x = WidgetX(*cursor_);
        p.setPen(QPen(QColor(90, 90, 90), 1.0, Qt::DotLine));
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
}

} // namespace rys
