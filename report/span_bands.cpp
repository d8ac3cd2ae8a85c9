/*
 * Reduces the sampled moment, shear and deflection to unit shapes and words the shortfall warning.
 * SpanBands first finds the largest finite magnitude of each sampled line, then divides both the
 * points and the extreme by it, so the first pass must be complete before the second.
 * SpanShortfallWarning needs no bands, only the calculation's result and the same maxima.
 */
#include "report/span_bands.h"

#include <cmath>

#include "base/numbers.h"

namespace rys::report {

namespace {

struct BandKind {
    SpanBandKind kind;
    const char* title;
    double SpanPoint::*value;
    int sign;  // +1 drawn below the axis (tension side, downward), −1 above
};

// Indexed by the value of SpanBandKind and, in SpanBands, in step with the extremes array, so the
// rows must stay in this order.
constexpr BandKind Kinds[3] = {
    {SpanBandKind::Moment, "曲げﾓｰﾒﾝﾄ M", &SpanPoint::M, +1},
    {SpanBandKind::Shear, "せん断力 Q", &SpanPoint::Q, -1},
    {SpanBandKind::Deflection, "たわみ δ", &SpanPoint::delta, +1},
};

} // namespace

const char* SpanBandTitle(SpanBandKind kind) { return Kinds[static_cast<size_t>(kind)].title; }

std::array<SpanBand, 3> SpanBands(const std::vector<SpanPoint>& points, const SpanMaxima& maxima, double span) {
    const SpanExtreme extremes[3] = {maxima.moment, maxima.shear, maxima.deflection};
    const double length = span > 0 ? span : 1.0;
    std::array<SpanBand, 3> bands;
    for (size_t b = 0; b < bands.size(); ++b) {
        const BandKind& kind = Kinds[b];
        SpanBand& band = bands[b];
        band.kind = kind.kind;
        band.title = kind.title;
        // A line that is not finite (a member without stiffness has no
        // deflection) is drawn on its axis where it is not.
        for (const SpanPoint& pt : points)
            if (std::isfinite(pt.*kind.value)) band.largest = std::max(band.largest, std::fabs(pt.*kind.value));
        // With a largest magnitude of 2, a moment of 1 gives +0.5 and a shear of 1 gives −0.5. A
        // line of zeros stays on the axis instead of dividing by zero.
        auto y = [&](double v) { return band.largest > 0 && std::isfinite(v) ? kind.sign * v / band.largest : 0.0; };
        band.points.reserve(points.size());
        for (const SpanPoint& pt : points) band.points.emplace_back(pt.x / length, y(pt.*kind.value));
        band.extreme = extremes[b];
        band.marked = std::isfinite(band.extreme.value) && std::isfinite(band.extreme.x);
        band.extremeAt = {band.extreme.x / length, y(band.extreme.value)};
        // The label goes to the side the line is drawn on: below for a moment of zero or more,
        // above for such a shear.
        band.labelBelow = kind.sign * (band.extreme.value >= 0 ? 1 : -1) > 0;
    }
    return bands;
}

std::string SpanShortfallWarning(const CalcResultRecord& result, const SpanMaxima& maxima) {
    std::string warning;
    auto warn = [&warning](const char* what, double shortfall) {
        if (shortfall <= ShortfallToWarn) return;
        if (!warning.empty()) warning += "\n";
        warning += std::string("算定位置の") + what + "は最大値より " +
                   FormatPattern(shortfall * 100, "#0.0", Precision::Double) + "% 小さい";
    };
    warn("曲げﾓｰﾒﾝﾄ", Shortfall(result.M, maxima.moment.value));
    warn("たわみ", Shortfall(result.Delta, maxima.deflection.value));
    return warning;
}

} // namespace rys::report
