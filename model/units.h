// The job's units: the unit code a job file and the default data keep
// (2 × input unit + output unit) and the working state it stands for.
#pragma once

#include <cstdint>

#include "model/job.h"

namespace rys {

// The unit code of the job's input and output units: 0..3.
inline int16_t UnitCode(const Job& job) { return static_cast<int16_t>(2 * job.InputUnit + job.OutputUnit); }

// Sets InputUnit and OutputUnit from a unit code 0..3: (0, 0), (0, 1),
// (1, 0), (1, 1). Any other code changes nothing.
inline void SplitUnitCode(Job& job, int code) {
    if (code < 0 || code > 3) return;
    job.InputUnit = code / 2;
    job.OutputUnit = code % 2;
}

} // namespace rys
