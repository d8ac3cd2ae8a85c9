// The three lines along the span drawn one under the other (their shapes as
// the report's appendix draws them, report/span_bands.h): the bending
// moment (drawn on the tension side: sagging below the axis), the shear
// (positive above) and the deflection (downward below), each with its
// largest value marked, the calculation's position marked, and the values at
// the mouse position. The span takes the same part of the width as the beam
// of the main window's diagram, so that the lines stand under the beam drawn
// above them.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "model/span_lines.h"

namespace rys {

// Output units of the job: values are multiplied by `factor` (t → kN) and
// named by the unit texts.
struct SpanPlotUnits {
    double factor = 1.0;
    const char* moment = "t･m";
    const char* force = "t";
};

class SpanPlot : public QWidget {
    Q_OBJECT
public:
    explicit SpanPlot(QWidget* parent = nullptr);

    // The lines to draw; without lines (no span) the plot is empty.
    // `calcPos` is the calculation's moment position, when it has one.
    void SetLines(std::optional<SpanLines> lines, SpanPlotUnits units, std::optional<double> calcPos);
    const std::optional<SpanLines>& Lines() const { return lines_; }

    // The position (m) under a widget x, clamped to the span, and back.
    double SpanX(double widgetX) const;
    double WidgetX(double spanX) const;

    // The position the mouse points at, if it is over the span.
    std::optional<double> Cursor() const { return cursor_; }
    // Called with the position whenever the mouse moves over the plot
    // (nullopt when it leaves).
    void OnCursor(std::function<void(std::optional<double>)> f) { onCursor_ = std::move(f); }

    QSize sizeHint() const override { return {720, 420}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<SpanLines> lines_;
    std::vector<SpanPoint> points_;
    SpanMaxima maxima_;
    SpanPlotUnits units_;
    std::optional<double> calcPos_;
    std::optional<double> cursor_;
    std::function<void(std::optional<double>)> onCursor_;
};

} // namespace rys
