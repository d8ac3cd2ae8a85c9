// Plots of the moment and the deflection along the span, the program against
// CalculiX, drawn with Qt's painter into PNG files. Needs a QGuiApplication.
#pragma once

#include <string>

#include "tools/verify/comparison.h"

namespace rys::verify {

// One picture of four panels: the moment and E·I·δ of `simple` (top) and of
// `cantilever` (bottom). CalculiX is the line, the program the points; both
// are drawn on the tension side for the moment and downward for the
// deflection, as engineers draw them. Returns false (and `problem`) when the
// file cannot be written.
[[nodiscard]] bool WritePlot(const BeamCheck& simple, const BeamCheck& cantilever, const std::string& title,
                             const std::string& file, std::string& problem);

} // namespace rys::verify
