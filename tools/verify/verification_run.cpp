/*
 * Checks the beams first and lets the later steps draw on those checks: the stiff-shear run
 * repeats the worst beam, and the mesh study looks its beams up there. The design members follow
 * on their own. A failed solve or a design disagreement adds a line to `problems` and the run goes
 * on, so the returned input can hold incomplete checks.
 */
#include "tools/verify/verification_run.h"

#include <algorithm>

#include "tools/verify/beam_set.h"
#include "tools/verify/design_set.h"

namespace rys::verify {
namespace {

// The mesh study: a point load next to a support, a uniform load, a
// trapezoid on a cantilever and twenty mixed rows.
constexpr const char* kMeshStudyBeams[] = {"S1-03", "S4-01", "C5-04", "SM-05"};

} // namespace

DocumentInput RunVerification(const CalculixSource& source, std::vector<std::string>& problems) {
    DocumentInput in;
    for (const Beam& beam : VerificationBeams()) {
        in.checks.push_back(CheckBeam(beam, source));
        const BeamCheck& c = in.checks.back();
        if (!c.hasCalculix) problems.push_back("CalculiX failed on " + beam.id + ": " + c.problem);
    }
    in.plots = PlotFiles("verification");

    // The row with the largest own difference of CalculiX, solved again with
    // a shear modulus a hundred times stiffer.
    double worst = -1;
    // `worst` starts at -1, so that even a difference of 0 picks a beam; of equal differences the
    // first stays. A closed form of 0 is passed over, having no relative difference.
    for (size_t i = 0; i < in.checks.size(); ++i) {
        for (const CheckRow& row : in.checks[i].rows) {
            if (row.hasCalculix && row.closedForm != 0 && row.OwnCalculixVsClosedForm() > worst) {
                worst = row.OwnCalculixVsClosedForm();
                in.localBeam = int(i);
                in.localQuantity = row.quantity;
            }
        }
    }
    if (in.localBeam >= 0) {
        // A copy, because the mesh study below still needs the caller's source with its own shear
        // factor.
        CalculixSource stiff = source;
        stiff.shearFactor = 100 * kShearFactor;
        in.stiffShear = CheckBeam(in.checks[size_t(in.localBeam)].beam, stiff);
        if (!in.stiffShear.hasCalculix) problems.push_back("CalculiX failed: " + in.stiffShear.problem);
    }

    for (const char* id : kMeshStudyBeams) {
        const BeamCheck* check = nullptr;
        // The pointer stays good because in.checks no longer grows from here on.
        for (const BeamCheck& c : in.checks) check = c.beam.id == id ? &c : check;
        if (!check) continue;
        MeshStudyBeam study;
        for (int elements : {30, 60, 120, 240}) {
            study.elements.push_back(elements);
            // The 120-element entry reuses the check from the first loop; 30, 60 and 240 are
            // solved here.
            study.checks.push_back(elements == 120 ? *check : CheckBeam(check->beam, source, elements));
            if (!study.checks.back().hasCalculix) problems.push_back("CalculiX failed: " + study.checks.back().problem);
        }
        in.meshStudy.push_back(std::move(study));
    }
    for (const DesignMember& m : DesignMembers()) {
        in.design.push_back(CheckDesign(m));
        const DesignCheck& c = in.design.back();
        if (!c.AllAgree()) problems.push_back(m.id + ": the report or a flag differs from the design check");
        if (c.LargestDifference() > kDesignTolerance) problems.push_back(m.id + ": a design value exceeds 1e-5");
    }
    return in;
}

double LargestDifference(const DocumentInput& in) {
    double largest = 0;
    // Takes in the main checks alone, not the stiff-shear, mesh or design results; with no checks
    // the answer is 0.
    for (const BeamCheck& c : in.checks) largest = std::max(largest, c.LargestDifference());
    return largest;
}

std::string KeptCalculixFolder(const std::string& documentFolder) { return documentFolder + "/verification/calculix"; }

} // namespace rys::verify
