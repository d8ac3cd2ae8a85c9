// The document's section on the lines along the span: the program's moment
// and deflection from its lines along the span (model/span_lines.h) at every
// mesh node of every verification beam against the closed forms and
// CalculiX, and the largest values of a few beams against their hand
// formulas.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/verify/comparison.h"
#include "tools/verify/document.h"

namespace rys::verify {

// One beam's lines at its mesh nodes: the largest relative differences (as
// the document scales them) of the program's M and E·I·δ against the closed
// form and against CalculiX (0 without CalculiX).
struct SpanLineCheck {
    std::string id;
    double momentVsClosed = 0, momentVsCalculix = 0;
    double deflectionVsClosed = 0, deflectionVsCalculix = 0;
    bool hasCalculix = false;
    double Largest() const;
};
SpanLineCheck CheckSpanLines(const BeamCheck& check);

// A largest value along the span and where it lies, by hand and by the program.
struct SpanMaximumCase {
    std::string beam, quantity, formula, unit;
    double expected = 0, program = 0;
    double RelativeDifference() const;
};
std::vector<SpanMaximumCase> SpanMaximumCases();

void SpanLinesSection(std::ostream& d, const DocumentInput& in);

} // namespace rys::verify
