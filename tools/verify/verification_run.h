// One run of the verification: every beam checked, and what the document
// needs beside the checks. The tool and the test suite's staleness check
// share it, so that both write the same document.
#pragma once

#include <string>
#include <vector>

#include "tools/verify/calculix.h"
#include "tools/verify/document.h"

namespace rys::verify {

// Checks every verification beam with CalculiX from `source` and fills the
// document's input but its RunInfo. `problems` gets one line for each beam
// CalculiX did not solve.
DocumentInput RunVerification(const CalculixSource& source, std::vector<std::string>& problems);

// The largest relative difference the document reports (against kTolerance).
double LargestDifference(const DocumentInput& in);

// The folder of the kept CalculiX decks and results under the document's
// folder ("docs" → "docs/verification/calculix").
std::string KeptCalculixFolder(const std::string& documentFolder);

} // namespace rys::verify
