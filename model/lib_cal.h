// Beam statics of a cantilever in closed form, and the conversion of an E·I
// deflection term into centimetres.
//
// The cantilever is fixed at x = 0 and free at x = L. For one load row the
// results are the hogging moment and the shear at the fixed end and E·I times
// the deflection of the free end, in t, m and t·m³. Loads are in t (point
// load) or t/m (line load); positive values act downward. Every formula is
// evaluated in double precision and rounded to a Single when stored.
#pragma once

#include <array>

namespace rys {

// Moment M (t·m), shear Q (t) at the fixed end and EIδ (t·m³) at the free end.
struct CantileverEffect {
    float M = 0;
    float Q = 0;
    float EIDelta = 0;

    bool operator==(const CantileverEffect&) const = default;
};

// Elementary pieces. b = distance of the load (or the start of the piece) from
// the fixed end, c = length of the piece, L = length of the cantilever.
CantileverEffect CantileverPointLoad(float L, float P, float b);
CantileverEffect CantileverUniform(float L, float q, float b, float c);
// Zero at b, q at b + c: the peak is away from the support.
CantileverEffect CantileverRisingTriangle(float L, float q, float b, float c);
// q at b, zero at b + c: the peak is next to the support.
CantileverEffect CantileverFallingTriangle(float L, float q, float b, float c);

// One load row split into its pieces and summed. loadType 1..6 as LoadKind;
// value is the point load (t) or the area load (t/m²), already divided by the
// input unit factor; len are "長さ1".."長さ4" (m); height turns an area load
// into a line load. A row of any other type contributes nothing.
CantileverEffect CantileverLoadRow(float L, int loadType, float value,
                                   const std::array<float, 4>& len, float height);

// δ (cm) = EIδ (t·m³) × 10⁶ / ((E / 1000) × I), with E in kgf/cm² and I in
// cm⁴ (1 t·m³ = 10⁹ kgf·cm³): EIδ times DeflectionScale(E, I). E = 0 or I = 0
// gives ±∞ or NaN. A loop over load rows takes the scale once.
inline double DeflectionScale(float E, float I) { return 1.0e6 / ((double(E) / 1000.0) * double(I)); }
inline float DeflectionFromEI(float eiDelta, float E, float I) {
    return static_cast<float>(double(eiDelta) * DeflectionScale(E, I));
}

} // namespace rys
