// The words and factors of the report's output unit: forces in N or kg,
// large forces in kN or kg, and the factor of a value in internal units (t,
// kgf/cm²) to the unit printed.
#pragma once

#include "model/job.h"

namespace rys::report {

struct Units {
    const char* w;  // force word
    const char* x;  // large force word
    float fscale;
    float k;  // OutputUnitFactor
    bool si;
};

inline Units OutputUnits(const Job& job) {
    const bool si = job.OutputUnit == UnitSI;
    return {si ? "N" : "kg", si ? "kN" : "kg", si ? 1.0f : 1000.0f, job.OutputUnitFactor, si};
}

} // namespace rys::report
