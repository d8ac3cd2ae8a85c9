// Cantilever statics: the exact elastic solutions of the elementary pieces.
// The free-end deflection of a distributed piece is the deflection at the end
// of the piece plus the slope there times r, the distance to the free end.
#include "model/lib_cal.h"

#include "base/numbers.h"
#include "model/load_pieces.h"
#include "model/rys_type.h"

namespace rys {
namespace {

// Narrows each result once, after its whole expression has been worked out in double, so the
// intermediate terms carry no Single rounding.
CantileverEffect Stored(double m, double q, double eiDelta) {
    return {static_cast<float>(m), static_cast<float>(q), static_cast<float>(eiDelta)};
}

} // namespace

// The polynomial is the deflection at the load, P·x³/3, plus the slope there, P·x²/2, times l - x.
// With L = 2, P = 1, b = 2 it gives M = 2, Q = 1 and EIδ = 4 · (6 - 2) / 6 = 2.667, which is
// P·L³/3.
CantileverEffect CantileverPointLoad(float L, float P, float b) {
    const double l = L, p = P, x = b;
    return Stored(p * x, p, p * x * x * (3.0 * l - x) / 6.0);
}

CantileverEffect CantileverUniform(float L, float q, float b, float c) {
    const double l = L, w = q, x = b, d = c;
    const double r = l - x - d;
    // The terms without r are the deflection at the piece's end, the 4·r group is the slope part.
    // With x = 0 and r = 0 this reduces to w·d⁴/8.
    const double eid = (w * d / 24.0) *
                       (3.0 * d * d * d + 12.0 * x * d * d + 18.0 * x * x * d + 8.0 * x * x * x +
                        4.0 * r * (d * d + 3.0 * x * d + 3.0 * x * x));
    return Stored(w * d * (x + d / 2.0), w * d, eid);
}

CantileverEffect CantileverRisingTriangle(float L, float q, float b, float c) {
    const double l = L, w = q, x = b, d = c;
    const double r = l - x - d;
    // With x = 0 and r = 0 this is 11·w·d⁴/120. Added to the falling triangle's 4·w·d⁴/120 it
    // gives the uniform w·d⁴/8, a quick check after changing any coefficient.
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
    // The resultant w·d/2 acts at a third of the piece, x + d/3; for the rising triangle it acts
    // at x + 2d/3.
    return Stored(w * d * (3.0 * x + d) / 6.0, w * d / 2.0, eid);
}

CantileverEffect CantileverLoadRow(float L, int loadType, float value,
                                   const std::array<float, 4>& len, float height) {
    // The pieces' effects, each a Single, summed and rounded once.
    double m = 0, q = 0, eid = 0;
    const bool known = ForEachPieceOfCantileverRow(loadType, value, len, height, [&](const LoadPiece& p) {
        const float b = float(p.from), c = float(p.length);
        // Equal ends are tested before a zero start, so a piece with q = 0 goes to the uniform
        // formula. A trapezoid's pieces take the rising, uniform and falling branches in turn.
        const CantileverEffect e = p.point          ? CantileverPointLoad(L, float(p.w0), b)
                                   : p.w0 == p.w1   ? CantileverUniform(L, float(p.w0), b, c)
                                   : p.w0 == 0      ? CantileverRisingTriangle(L, float(p.w1), b, c)
                                                    : CantileverFallingTriangle(L, float(p.w0), b, c);
        m += double(e.M), q += double(e.Q), eid += double(e.EIDelta);
    });
    return known ? Stored(m, q, eid) : CantileverEffect{};
}

} // namespace rys
