// The verification of the beam calculation, as the test suite runs it: the
// program against the textbook values and against the closed forms on every
// verification beam, and a few beams against CalculiX (skipped without ccx).
#include <gtest/gtest.h>

#include <string>

#include "tools/verify/beam_set.h"
#include "tools/verify/calculix.h"
#include "tools/verify/comparison.h"
#include "tools/verify/document.h"
#include "tools/verify/textbook.h"

namespace rys::verify {
namespace {

// Single rounding alone leaves the program within about 10⁻⁷ of the closed
// forms; CalculiX, a model of bricks, within the tolerance.
constexpr double kSingleRounding = 1e-6;

void ExpectWithin(const BeamCheck& check, double tolerance) {
    for (const CheckRow& r : check.rows) {
        EXPECT_LE(r.LargestDifference(), tolerance)
            << check.beam.id << " " << r.quantity << ": closed form " << r.closedForm << ", CalculiX "
            << (r.hasCalculix ? std::to_string(r.calculix) : "-") << ", program " << r.program;
    }
    EXPECT_LE(check.curves.largestM, tolerance) << check.beam.id << ": moment along the span";
    EXPECT_LE(check.curves.largestD, tolerance) << check.beam.id << ": deflection along the span";
}

TEST(Verification, ProgramGivesTheTextbookValues) {
    for (const TextbookValue& v : TextbookValues()) {
        EXPECT_LE(v.RelativeDifference(), kSingleRounding)
            << v.beam << ", " << v.quantity << " = " << v.formula << ": " << v.textbook << " against " << v.program;
    }
}

TEST(Verification, EveryBeamMatchesTheClosedForms) {
    for (const Beam& beam : VerificationBeams()) ExpectWithin(CheckBeam(beam, ""), kSingleRounding);
}

TEST(Verification, QuickBeamsMatchCalculix) {
    const std::string ccx = FindCcx();
    if (ccx.empty()) GTEST_SKIP() << "ccx is not installed (Debian package calculix-ccx)";
    const std::vector<Beam> beams = QuickCheckBeams();
    ASSERT_EQ(beams.size(), 6u);
    for (const Beam& beam : beams) {
        const BeamCheck check = CheckBeam(beam, ccx);
        ASSERT_TRUE(check.hasCalculix) << beam.id << ": " << check.problem;
        ExpectWithin(check, kTolerance);
    }
}

TEST(Verification, CalculixThatCannotRunIsNoResult) {
    const Beam beam = QuickCheckBeams().front();
    const CcxRun missing = SolveWithCcx("", beam, 138.24);
    EXPECT_EQ(missing.status, CcxStatus::NotFound);
    const CcxRun broken = SolveWithCcx("/nonexistent/ccx", beam, 138.24);
    EXPECT_EQ(broken.status, CcxStatus::Failed);
    EXPECT_NE(broken.problem.find("/nonexistent/ccx"), std::string::npos) << broken.problem;
    // A check without its CalculiX column says why and is not taken for one.
    const BeamCheck check = CheckBeam(beam, "/nonexistent/ccx");
    EXPECT_FALSE(check.hasCalculix);
    EXPECT_FALSE(check.problem.empty());
}

} // namespace
} // namespace rys::verify
