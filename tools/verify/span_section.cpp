/*
 * Checks the program's continuous lines of moment and deflection and writes the results as
 * Markdown tables. ProgramLines builds a calculation member from a verification beam and the lines
 * from that member. SpanMaximumCases compares a few of their extremes with hand formulas, while
 * CheckSpanLines walks the nodes of a finished BeamCheck and keeps the largest differences.
 * SpanLinesSection prints both and judges the second set against kTolerance. Deflections leave the
 * lines in centimetres, so they are divided by the member's own scale before any comparison.
 */
#include "tools/verify/span_section.h"

#include <algorithm>
#include <cmath>

#include "model/rys_cal.h"
#include "model/span_lines.h"
#include "tools/verify/engine_run.h"
#include "tools/verify/number_text.h"

namespace rys::verify {
namespace {

// The program's lines of a verification beam, entered as the calculation
// enters it (conventional units).
SpanLines ProgramLines(const Beam& beam, BeamRecord& member) {
    // The member goes back to the caller because MemberDeflectionScale needs the same one that the
    // lines were built from.
    member = EngineMember(beam, beam.span / 2.0f);
    return SpanLines(member, 1.0f);
}

// The caller's scale is one value for the whole beam, so a point where the quantity passes through
// zero doesn't inflate the result. A scale of zero yields 0.
double Relative(double a, double b, double scale) { return scale > 0 ? std::fabs(a - b) / scale : 0.0; }

Beam HandBeam(std::string id, Support support, float span, std::vector<LoadRow> rows) {
    Beam b;
    b.id = std::move(id);
    b.support = support;
    b.span = span;
    b.rows = std::move(rows);
    b.positions = {span / 2.0f};
    return b;
}

} // namespace

double SpanLineCheck::Largest() const {
    // Without CalculiX its two fields stay 0 and can't raise the maximum.
    return std::max({momentVsClosed, momentVsCalculix, deflectionVsClosed, deflectionVsCalculix});
}

SpanLineCheck CheckSpanLines(const BeamCheck& check) {
    SpanLineCheck out;
    out.id = check.beam.id;
    BeamRecord member;
    const SpanLines lines = ProgramLines(check.beam, member);
    const double perEI = MemberDeflectionScale(member);  // cm per t·m³
    const SpanCurves& c = check.curves;
    // The curves give a cantilever's moment hogging positive, the lines sagging.
    const double sign = check.beam.support == Support::Cantilever ? -1.0 : 1.0;
    // The moment list alone decides, yet the deflection list is then read at the same indices, so
    // the two must be filled together.
    out.hasCalculix = !c.calculixM.empty();
    for (size_t i = 0; i < c.x.size(); ++i) {
        const SpanValues v = lines.At(c.x[i]);
        const double m = sign * v.M, eid = v.delta / perEI;
        out.momentVsClosed = std::max(out.momentVsClosed, Relative(m, c.closedM[i], c.scaleM));
        out.deflectionVsClosed = std::max(out.deflectionVsClosed, Relative(eid, c.closedD[i], c.scaleD));
        if (out.hasCalculix) {
            out.momentVsCalculix = std::max(out.momentVsCalculix, Relative(m, c.calculixM[i], c.scaleM));
            out.deflectionVsCalculix = std::max(out.deflectionVsCalculix, Relative(eid, c.calculixD[i], c.scaleD));
        }
    }
    return out;
}

double SpanMaximumCase::RelativeDifference() const {
    // The floor of 1e-12 avoids a division by zero should an expected value be 0.
    const double scale = std::max(std::fabs(expected), 1e-12);
    return std::fabs(program - expected) / scale;
}

std::vector<SpanMaximumCase> SpanMaximumCases() {
    std::vector<SpanMaximumCase> cases;
    auto add = [&cases](const Beam& beam, const std::string& quantity, const std::string& formula,
                        const std::string& unit, double expected, double program) {
        cases.push_back({beam.id, quantity, formula, unit, expected, program});
    };
    // One record serves all the cases and each ProgramLines call refills it, so a case must read
    // its deflection scale before the next one starts.
    BeamRecord member;
    {
        // P = 1 t at L/4 on a simple beam of 4 m: the peak under the load.
        const Beam b = HandBeam("P at L/4, L = 4 m", Support::Simple, 4, {{1, 1, {1, 0, 0, 0}, 0}});
        const SpanLines lines = ProgramLines(b, member);
        const SpanMaxima m = lines.Maxima();
        add(b, "largest M", "3PL/16", "t·m", 0.75, m.moment.value);
        add(b, "its position", "L/4", "m", 1.0, m.moment.x);
        add(b, "M at mid-span", "PL/8", "t·m", 0.5, lines.At(2).M);
        add(b, "largest E·I·δ", "P·a·x'(L² − a² − x'²)/6L, x' = √((L² − a²)/3)", "t·m³", std::sqrt(5.0) * 10 / 24,
            m.deflection.value / MemberDeflectionScale(member));
        add(b, "its position", "L − √((L² − a²)/3)", "m", 4 - std::sqrt(5.0), m.deflection.x);
    }
    {
        // q = 1 t/m over the left half of a simple beam of 6 m.
        const Beam b = HandBeam("q on [0, 3], L = 6 m", Support::Simple, 6, {{4, 1, {0, 3, 0, 0}, 1}});
        const SpanMaxima m = ProgramLines(b, member).Maxima();
        add(b, "left reaction", "q·c(L − c/2)/L", "t", 2.25, m.shearLeft);
        add(b, "largest M", "RL²/2q", "t·m", 2.25 * 2.25 / 2, m.moment.value);
        add(b, "its position", "RL/q", "m", 2.25, m.moment.x);
    }
    {
        // A cantilever of 2 m: q = 1 t/m down over it and P = 0.5 t up at the tip.
        const Beam b = HandBeam("q down, P up at the tip, L = 2 m", Support::Cantilever, 2,
                                {{4, 1, {0, 2, 0, 0}, 1}, {1, -0.5f, {2, 0, 0, 0}, 0}});
        const SpanLines lines = ProgramLines(b, member);
        const SpanMaxima m = lines.Maxima();
        add(b, "largest magnitude of M (fixed end)", "−qL²/2 + PL", "t·m", -1.0, m.moment.value);
        add(b, "M where Q = 0", "P²/2q at x = L − P/q", "t·m", 0.125, lines.At(1.5).M);
        add(b, "E·I·δ at the tip", "qL⁴/8 − PL³/3", "t·m³", 2 - 0.5 * 8 / 3,
            lines.At(2).delta / MemberDeflectionScale(member));
    }
    return cases;
}

void SpanLinesSection(std::ostream& d, const DocumentInput& in) {
    d << "## Moment, shear and deflection along the span\n\n"
         "Beside its results at the moment position the program draws the moment, the shear and the "
         "deflection along the whole span and finds their largest values (the diagram window, the batch "
         "tool's `diagram` and the maxima of `calc --format json`). These lines come from the calculation's "
         "own piece evaluator: between two load break points the load is linear, Q a quadratic, M a cubic and "
         "δ a quintic, and the largest values are the roots of their derivatives, not samples.\n\n"
         "### Largest values by hand\n\n"
         "| Beam | Quantity | Formula | Unit | By hand | Program | Rel. difference |\n"
         "|---|---|---|---|---|---|---|\n";
    for (const SpanMaximumCase& c : SpanMaximumCases()) {
        d << "| " << c.beam << " | " << c.quantity << " | " << c.formula << " | " << c.unit << " | "
          << Value(c.expected) << " | " << Value(c.program) << " | " << Difference(c.RelativeDifference())
          << " |\n";
    }
    d << "\n### Along the span of every beam\n\n"
         "The program's M and E·I·δ along the span at every element-end node of each beam's mesh, against the "
         "closed forms and CalculiX; relative differences scaled as in the tables above (by the largest "
         "magnitude of the quantity on the beam). A cantilever's moment is compared hogging positive.\n\n"
         "| Beam | M vs closed form | M vs CalculiX | E·I·δ vs closed form | E·I·δ vs CalculiX |\n"
         "|---|---|---|---|---|\n";
    // Gathers only the beams of the second table; the hand cases above show their differences but
    // don't enter the verdict.
    double largest = 0;
    for (const BeamCheck& check : in.checks) {
        const SpanLineCheck s = CheckSpanLines(check);
        largest = std::max(largest, s.Largest());
        // A dash marks a comparison that was not made, since the field's 0 would read as perfect
        // agreement.
        auto ccx = [&s](double v) { return s.hasCalculix ? Difference(v) : std::string("-"); };
        d << "| " << s.id << " | " << Difference(s.momentVsClosed) << " | " << ccx(s.momentVsCalculix) << " | "
          << Difference(s.deflectionVsClosed) << " | " << ccx(s.deflectionVsCalculix) << " |\n";
    }
    d << "\nLargest difference along the span: " << Difference(largest) << " (within " << Difference(kTolerance)
      << ": " << (largest <= kTolerance ? "yes" : "**NO**") << ").\n\n";
}

} // namespace rys::verify
