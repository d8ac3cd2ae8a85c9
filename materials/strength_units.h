// The base strengths F and Young's modulus E as the user types them (N/mm²)
// and as the records keep them (kgf/cm²). The records keep a strength as
// fo = F/3, the allowable stress before the adjustment factors. The
// conversion constant is the single-precision one, the arithmetic in double,
// a stored value a Single.
#pragma once

#include "model/rys_type.h"

namespace rys {

// fo (kgf/cm²) of a base strength F (N/mm²): F / 3 / 9.80665 × 100.
inline float StoredStrength(double f) { return static_cast<float>(f / 3.0 / double(UnitConversion) * 100.0); }
// F (N/mm²) of a stored fo (kgf/cm²): fo × 9.80665 × 3 / 100.
inline double BaseStrength(float fo) { return double(fo) * double(UnitConversion) * 3.0 / 100.0; }

// Eo (kgf/cm²) of a Young's modulus E (N/mm²): E / 9.80665 × 100.
inline float StoredModulus(double e) { return static_cast<float>(e / double(UnitConversion) * 100.0); }
// E (N/mm²) of a stored Eo (kgf/cm²): Eo × 9.80665 / 100.
inline double SiModulus(float eo) { return double(eo) * double(UnitConversion) / 100.0; }

} // namespace rys
