// docs/verification.md: what the engine assumes, the formulas, the CalculiX
// model, the textbook values and one table per load type and support.
#pragma once

#include <string>
#include <vector>

#include "tools/verify/comparison.h"

namespace rys::verify {

// The relative difference every row must stay within.
inline constexpr double kTolerance = 5e-5;

struct RunInfo {
    std::string date;            // "2026-12-18 19:02 UTC"
    std::string programVersion;  // "2.0.6"
    std::string ccxVersion;      // "2.20"
    std::string command;         // the command that made the document
    double seconds = 0;          // how long the run took
};

// A plot beside the document: its file name relative to the document and
// the load group it shows.
struct PlotFile {
    int group = 0;
    std::string path;
    std::string simpleId, cantileverId;
};

std::string VerificationDocument(const std::vector<BeamCheck>& checks, const RunInfo& run,
                                 const std::vector<PlotFile>& plots);

} // namespace rys::verify
