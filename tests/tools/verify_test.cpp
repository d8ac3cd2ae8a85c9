// The verification of the beam calculation, as the test suite runs it: the
// program against the textbook values and against the closed forms on every
// verification beam, and a few beams against CalculiX (skipped without ccx).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "base/version.h"
#include "model/load_combinations.h"

#include "tools/verify/beam_set.h"
#include "tools/verify/calculix.h"
#include "tools/verify/combination_example.h"
#include "tools/verify/comparison.h"
#include "tools/verify/design_check.h"
#include "tools/verify/design_set.h"
#include "tools/verify/document.h"
#include "tools/verify/span_section.h"
#include "tools/verify/textbook.h"
#include "tools/verify/verification_run.h"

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
    // The kept results the document is written from are what ccx prints today.
    const CalculixSource kept{"", KeptCalculixFolder(QUIMRYS_DOCS), true};
    for (const Beam& beam : beams) {
        const BeamCheck check = CheckBeam(beam, ccx);
        ASSERT_TRUE(check.hasCalculix) << beam.id << ": " << check.problem;
        ExpectWithin(check, kTolerance);
        const BeamCheck before = CheckBeam(beam, kept);
        ASSERT_TRUE(before.hasCalculix) << beam.id << ": " << before.problem;
        ASSERT_EQ(before.rows.size(), check.rows.size());
        for (size_t i = 0; i < check.rows.size(); ++i) {
            EXPECT_NEAR(before.rows[i].calculix, check.rows[i].calculix, 1e-6 * check.rows[i].scale)
                << beam.id << " " << check.rows[i].quantity << ": kept against today's ccx";
        }
    }
}

// The lines along the span: the hand-worked largest values, and every beam's
// moment and deflection at its mesh nodes against the closed forms and the
// kept CalculiX results of the quick beams.
TEST(Verification, LinesAlongTheSpanMatchTheClosedFormsAndCalculix) {
    for (const SpanMaximumCase& c : SpanMaximumCases())
        EXPECT_LE(c.RelativeDifference(), kSingleRounding) << c.beam << ", " << c.quantity << " = " << c.formula;
    for (const Beam& beam : VerificationBeams()) {
        const SpanLineCheck s = CheckSpanLines(CheckBeam(beam, ""));
        EXPECT_LE(s.momentVsClosed, kSingleRounding) << beam.id;
        EXPECT_LE(s.deflectionVsClosed, kSingleRounding) << beam.id;
    }
    const CalculixSource kept{"", KeptCalculixFolder(QUIMRYS_DOCS), true};
    for (const Beam& beam : QuickCheckBeams()) {
        const BeamCheck check = CheckBeam(beam, kept);
        ASSERT_TRUE(check.hasCalculix) << beam.id << ": " << check.problem;
        const SpanLineCheck s = CheckSpanLines(check);
        EXPECT_LE(s.momentVsCalculix, kTolerance) << beam.id;
        EXPECT_LE(s.deflectionVsCalculix, kTolerance) << beam.id;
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

// Every value of the calculation sheet, for every design member: the
// program's within the tolerance of the independent value, the report's
// printed numbers and verdicts what the independent value gives.
TEST(DesignCheck, ProgramAndReportAgreeWithTheFormulas) {
    for (const DesignMember& m : DesignMembers()) {
        const DesignCheck c = CheckDesign(m);
        for (const DesignRow& r : c.rows) {
            EXPECT_LE(r.OwnDifference(), kDesignTolerance) << m.id << " " << r.quantity << ": expected " << r.expected
                                                           << ", program " << r.program;
            EXPECT_TRUE(r.printedAgrees) << m.id << " " << r.quantity << ": the report prints '" << r.printed
                                         << "', expected " << r.shown;
        }
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(c.programNg[k], c.expected.ng[k]) << m.id << " judgement " << k;
            EXPECT_TRUE(c.verdictPrinted[k]) << m.id << " verdict " << k;
        }
    }
}

// The member set covers what the document claims: every shape, every pair of
// units, both terms and supports, each class and a user class with its own
// values, own and default limits, an upward load, and each judgement just
// under and just over its limit.
TEST(DesignCheck, MemberSetCoversEveryCase) {
    std::set<int> shapes, units, classes, terms, supports, limits;
    bool userValues = false, upward = false;
    std::array<int, 4> under{}, over{};
    for (const DesignMember& m : DesignMembers()) {
        const BeamRecord& b = m.beam;
        shapes.insert(b.SectionShape);
        units.insert(2 * m.inputUnit + m.outputUnit);
        classes.insert(b.SpeciesClass);
        terms.insert(b.ShortTerm);
        supports.insert(b.Support);
        limits.insert(b.OwnDeflLimits);
        userValues = userValues || m.classFbo > 0;
        for (int i = 0; i < b.LoadCount; ++i) upward = upward || b.LoadValue[size_t(i)] < 0;
        const std::array<double, 4> ratios = ExpectedDesign(m).Ratios();
        for (size_t k = 0; k < 4; ++k) {
            under[k] += ratios[k] > 0.998 && ratios[k] < 1;
            over[k] += ratios[k] > 1 && ratios[k] < 1.002;
        }
    }
    EXPECT_EQ(shapes.size(), 3u);
    EXPECT_EQ(units.size(), 4u);
    EXPECT_EQ(classes.size(), 8u);
    EXPECT_EQ(terms.size(), 2u);
    EXPECT_EQ(supports.size(), 2u);
    EXPECT_EQ(limits.size(), 2u);
    EXPECT_TRUE(userValues);
    EXPECT_TRUE(upward);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_GE(under[k], 1) << "judgement " << k;
        EXPECT_GE(over[k], 1) << "judgement " << k;
    }
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The committed document is what the tool writes today from the kept CalculiX
// results, apart from its date and run time; a change of the calculation, of
// the beams or of a deck that was not followed by make_verification.sh fails.
TEST(Verification, CommittedDocumentIsCurrent) {
    const std::string docs = QUIMRYS_DOCS;
    std::ifstream file(docs + "/verification.md", std::ios::binary);
    ASSERT_TRUE(file) << docs << "/verification.md";
    std::ostringstream committed;
    committed << file.rdbuf();

    std::vector<std::string> problems;
    const CalculixSource kept{"", KeptCalculixFolder(docs), true};
    DocumentInput in = RunVerification(kept, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    in.run.programVersion = rys::VersionDotted;
    in.run.ccxVersion = KeptCcxVersion(kept.folder);
    const std::vector<std::string> today = LinesOf(VerificationDocument(in));
    const std::vector<std::string> before = LinesOf(committed.str());
    const std::string advice = " (make it again with tools/verify/make_verification.sh)";
    ASSERT_EQ(before.size(), today.size()) << "the document has another number of lines" << advice;
    int runLines = 0;
    for (size_t i = 0; i < today.size(); ++i) {
        if (IsRunLine(today[i])) {
            ++runLines;
            EXPECT_TRUE(IsRunLine(before[i])) << "line " << i + 1 << ": " << before[i];
            continue;
        }
        ASSERT_EQ(before[i], today[i]) << "line " << i + 1 << " differs" << advice;
    }
    EXPECT_EQ(runLines, 2);
}


// The heavy-snow roof beam worked out by hand: every combination's stresses,
// deflection and check ratios agree with the program's, and so does the
// governing combination of each check.
TEST(CombinationExample, HandValuesAgreeWithTheProgram) {
    const Job job = CombinationExampleJob();
    const std::vector<CombinationHand> hand = CombinationHandValues(job);
    const CombinationCheck program = CalculateCombinations(job, 1);
    ASSERT_EQ(hand.size(), 3u);
    ASSERT_EQ(program.results.size(), 3u);
    const auto near = [](double expected, double actual) { return std::fabs(expected - actual) <= 1e-6 * std::fabs(expected); };
    for (size_t k = 0; k < 3; ++k) {
        const CalcResultRecord& r = program.results[k].result;
        SCOPED_TRACE(k);
        EXPECT_EQ(hand[k].longTerm, program.results[k].combination.longTerm);
        EXPECT_TRUE(near(hand[k].M, r.M)) << hand[k].M << " " << r.M;
        EXPECT_TRUE(near(hand[k].sigma, r.Sigma)) << hand[k].sigma << " " << r.Sigma;
        EXPECT_TRUE(near(hand[k].tau, r.Tau)) << hand[k].tau << " " << r.Tau;
        EXPECT_TRUE(near(hand[k].fb, r.fb)) << hand[k].fb << " " << r.fb;
        EXPECT_TRUE(near(hand[k].fs, r.fs)) << hand[k].fs << " " << r.fs;
        EXPECT_TRUE(near(hand[k].delta, r.Delta)) << hand[k].delta << " " << r.Delta;
        for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(hand[k].ratios[c], program.results[k].ratios[c], 1e-6);
    }
    // Snow governs bending and shear short-term, deflection in the long-term snow combination.
    const std::array<int, 4> governing = HandGoverning(hand);
    EXPECT_EQ(governing, program.governing);
    EXPECT_EQ(governing, (std::array<int, 4>{2, 2, 1, 1}));
}

} // namespace
} // namespace rys::verify
