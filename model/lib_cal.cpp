// Cantilever statics: the exact elastic solutions of the elementary pieces.
// The free-end deflection of a distributed piece is the deflection at the end
// of the piece plus the slope there times r, the distance to the free end.
#include "model/lib_cal.h"

#include "base/numbers.h"
#include "model/rys_type.h"

namespace rys {
namespace {

CantileverEffect Stored(double m, double q, double eiDelta) {
    return {static_cast<float>(m), static_cast<float>(q), static_cast<float>(eiDelta)};
}

// Sum of pieces; each piece is already a Single, the sum is rounded once.
CantileverEffect Sum(const CantileverEffect& a, const CantileverEffect& b) {
    return Stored(double(a.M) + double(b.M), double(a.Q) + double(b.Q),
                  double(a.EIDelta) + double(b.EIDelta));
}

} // namespace

CantileverEffect CantileverPointLoad(float L, float P, float b) {
    const double l = L, p = P, x = b;
    return Stored(p * x, p, p * x * x * (3.0 * l - x) / 6.0);
}

CantileverEffect CantileverUniform(float L, float q, float b, float c) {
    const double l = L, w = q, x = b, d = c;
    const double r = l - x - d;
    const double eid = (w * d / 24.0) *
                       (3.0 * d * d * d + 12.0 * x * d * d + 18.0 * x * x * d + 8.0 * x * x * x +
                        4.0 * r * (d * d + 3.0 * x * d + 3.0 * x * x));
    return Stored(w * d * (x + d / 2.0), w * d, eid);
}

CantileverEffect CantileverRisingTriangle(float L, float q, float b, float c) {
    const double l = L, w = q, x = b, d = c;
    const double r = l - x - d;
    const double eid = (w * d / 120.0) *
                       (11.0 * d * d * d + 40.0 * x * d * d + 50.0 * x * x * d + 20.0 * x * x * x +
                        5.0 * r * (3.0 * d * d + 8.0 * x * d + 6.0 * x * x));
    return Stored(w * d * (3.0 * x + 2.0 * d) / 6.0, w * d / 2.0, eid);
}

CantileverEffect CantileverFallingTriangle(float L, float q, float b, float c) {
    const double l = L, w = q, x = b, d = c;
    const double r = l - x - d;
    const double eid = (w * d / 120.0) *
                       (4.0 * (d * d * d + 5.0 * x * d * d + 10.0 * x * x * d + 5.0 * x * x * x) +
                        5.0 * r * (d * d + 4.0 * x * d + 6.0 * x * x));
    return Stored(w * d * (3.0 * x + d) / 6.0, w * d / 2.0, eid);
}

CantileverEffect CantileverLoadRow(float L, int loadType, float value,
                                   const std::array<float, 4>& len, float height) {
    if (loadType == LoadPoint) return CantileverPointLoad(L, value, len[0]);

    const float q = ToSingle(double(value) * double(height));  // line load, t/m
    switch (loadType) {
    case LoadRisingTriangle:
        return CantileverRisingTriangle(L, q, len[0], len[1]);
    case LoadFallingTriangle:
        return CantileverFallingTriangle(L, q, len[0], len[1]);
    case LoadUniform:
        return CantileverUniform(L, q, len[0], len[1]);
    case LoadTrapezoid: {
        const float b2 = ToSingle(double(len[0]) + double(len[1]));
        const float b3 = ToSingle(double(len[0]) + double(len[1]) + double(len[2]));
        const CantileverEffect rise = CantileverRisingTriangle(L, q, len[0], len[1]);
        const CantileverEffect flat = CantileverUniform(L, q, b2, len[2]);
        const CantileverEffect fall = CantileverFallingTriangle(L, q, b3, len[3]);
        return Stored(double(rise.M) + double(flat.M) + double(fall.M),
                      double(rise.Q) + double(flat.Q) + double(fall.Q),
                      double(rise.EIDelta) + double(flat.EIDelta) + double(fall.EIDelta));
    }
    case LoadSymTriangle: {
        const float half = ToSingle(double(len[1]) / 2.0);
        const float peak = ToSingle(double(len[0]) + double(half));
        return Sum(CantileverRisingTriangle(L, q, len[0], half),
                   CantileverFallingTriangle(L, q, peak, half));
    }
    default:
        return {};
    }
}

} // namespace rys
