// The sections of the verification document on the design check: the member
// set and its summary, the three worked examples, and one table per member.
#pragma once

#include <ostream>

#include "tools/verify/document.h"

namespace rys::verify {

void DesignSummary(std::ostream& d, const DocumentInput& in);
void WorkedExamples(std::ostream& d, const DocumentInput& in);
void DesignTables(std::ostream& d, const DocumentInput& in);

} // namespace rys::verify
