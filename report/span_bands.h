// The three lines along a member's span as they are drawn one under the
// other, on screen (the window 断面力図) and on paper (the report's
// appendix): the bending moment on the tension side (sagging below the
// axis), the shear positive above the axis and the deflection downward below
// it, each scaled to its own largest magnitude, with its largest value
// marked. The drawing maps the band's unit square onto its own rectangle, so
// that the window and the report draw the same shapes.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/rys_type.h"
#include "model/span_lines.h"

namespace rys::report {

enum class SpanBandKind { Moment = 0, Shear = 1, Deflection = 2 };

// Where a band's axis lies and how far its line reaches from it, as parts of
// the band's height from its top.
inline constexpr double SpanBandAxis = 0.55;
inline constexpr double SpanBandAmplitude = 0.36;

struct SpanBand {
    SpanBandKind kind = SpanBandKind::Moment;
    const char* title = "";  // "曲げﾓｰﾒﾝﾄ M"
    // The line through the sampled points: x as a part of the span (0..1),
    // y as a part of the amplitude (−1..1), positive drawn downward.
    std::vector<std::pair<double, double>> points;
    double largest = 0;  // the largest magnitude of the sample, internal units
    SpanExtreme extreme;  // the largest value along the span, internal units
    bool marked = false;  // the largest value is finite, and marked
    std::pair<double, double> extremeAt;  // where it is drawn, as the points
    bool labelBelow = false;  // its label goes under the mark (else above)
};

// "曲げﾓｰﾒﾝﾄ M", "せん断力 Q", "たわみ δ".
const char* SpanBandTitle(SpanBandKind kind);

// The three bands of a sample (SpanLines::Sample) and its maxima: moment,
// shear, deflection.
std::array<SpanBand, 3> SpanBands(const std::vector<SpanPoint>& points, const SpanMaxima& maxima, double span);

// The warning when the value at the calculation's position falls short of
// the largest by more than ShortfallToWarn, a line each for the moment and
// the deflection ("算定位置の曲げﾓｰﾒﾝﾄは最大値より 25.0% 小さい"); empty when
// neither does.
std::string SpanShortfallWarning(const CalcResultRecord& result, const SpanMaxima& maxima);

} // namespace rys::report
