// Section check of one member: section properties, stresses from the design
// forces, the span-to-deflection ratio and the OK/NG flags. Units: cm, t·m,
// t, kgf/cm².
#pragma once

#include <array>
#include <cstdint>

#include "materials/default_data.h"
#include "model/rys_type.h"

namespace rys {

// π as the calculation uses it: 4·arctan(1) rounded to a Single.
float SinglePi();

// I (cm⁴), Z (cm³) and A (cm²) by SectionShape: rectangle b·h³/12, b·h²/6,
// b·h; round log π·d⁴/64, π·d³/32, π·d²/4 (d = Depth); typed-in Io, Zo, Ao.
// Dimensions are mm / 10 as Singles, the properties doubles. Any other shape
// gives zeros.
struct SectionProperties {
    double I = 0, Z = 0, A = 0;
};
SectionProperties ComputeSectionProperties(const BeamRecord& beam);

// The deflection limit (cm) and the span-ratio limit N the member is judged
// against: its own long- or short-term limits when OwnDeflLimits = 1, else the
// default limits of its support type (cantilever when Support = 1, simple
// beam otherwise), short-term when ShortTerm = 1.
struct DeflectionLimits {
    float Limit = 0;
    int32_t N = 0;
};
DeflectionLimits SelectDeflectionLimits(const BeamRecord& beam, const DefaultData& defaults);

// Fills Delta, AlphaQL, AlphaQR, Sigma, Tau and SpanRatio of `result` from the
// summed forces M, QL, QR and deflection (cm); uses result.Ze and result.Ae.
// SpanRatio = L / Delta (L = Span in cm), 10⁷ when Delta = 0; Delta keeps its
// sign.
void ComputeStresses(const BeamRecord& beam, float M, float QL, float QR, float delta,
                     CalcResultRecord& result);

// The four flags (1 = NG) and their summary. Magnitudes are compared with the
// limits as Singles; a value equal to its limit is OK. A value that cannot be
// compared (NaN) is NG: the member is then not shown to pass.
std::array<int16_t, 5> JudgeResult(const CalcResultRecord& result, const DeflectionLimits& limits);

// How far each check is used, in the order of the flags: |σ|/fb, |τ|/fs,
// |δ|/limit and N/|L/δ| (1 at the limit, above 1 failing). A zero value
// gives 0 (a zero limit then passes, as the judgement has it), a value over
// a zero limit infinity.
std::array<double, 4> CheckRatios(const CalcResultRecord& result, const DeflectionLimits& limits);

} // namespace rys
