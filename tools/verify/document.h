// docs/verification.md: what the engine assumes, the formulas, the CalculiX
// model, the textbook values and one table per load type and support.
#pragma once

#include <string>
#include <vector>

#include "tools/verify/comparison.h"
#include "tools/verify/design_check.h"

namespace rys::verify {

// The relative difference every row must stay within.
inline constexpr double kTolerance = 5e-5;

struct RunInfo {
    std::string date;            // "2026-12-18 19:02 UTC"
    std::string programVersion;  // "2.0.6"
    std::string ccxVersion;      // "2.20"
    double seconds = 0;          // how long the run took
};

// A plot beside the document: its file name relative to the document and
// the load group it shows.
struct PlotFile {
    int group = 0;
    std::string path;
    std::string simpleId, cantileverId;
};

// One beam of the mesh study, solved with each mesh.
struct MeshStudyBeam {
    std::vector<int> elements;        // 30, 60, 120, 240
    std::vector<BeamCheck> checks;    // one per mesh, same order
};

// Everything the document reports on.
struct DocumentInput {
    std::vector<BeamCheck> checks;
    RunInfo run;
    std::vector<PlotFile> plots;
    std::vector<MeshStudyBeam> meshStudy;
    // The beam whose CalculiX deflection differs most from the closed form
    // against its own size, solved again with a stiffer shear modulus.
    int localBeam = -1;                     // index into `checks`
    std::string localQuantity;              // its row, "EIδ(x = 11.99)"
    BeamCheck stiffShear;
    std::vector<DesignCheck> design;        // the design check of every design member
};

// One section of the document: writes its Markdown from the input. The
// document is the sections of DocumentSections() in order; a new section is a
// writer added to that list.
using SectionWriter = void (*)(std::ostream& d, const DocumentInput& in);
const std::vector<SectionWriter>& DocumentSections();

std::string VerificationDocument(const DocumentInput& in);

// The lines of the document that differ from run to run (the date it was
// made and the run time); every other line is the same on every run.
bool IsRunLine(const std::string& line);

// The plots the document shows, with their file names under `folder` (the
// folder's own name, as the document links them).
std::vector<PlotFile> PlotFiles(const std::string& folder);

} // namespace rys::verify
