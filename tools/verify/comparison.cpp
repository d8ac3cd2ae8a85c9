/*
 * Sets the engine's moments, deflections and end shears for one beam beside a closed form and,
 * when a solution can be had, CalculiX. CheckBeam fixes the node positions first, evaluates the
 * closed form there, takes the scales from those curves and only then builds the rows and the
 * program's points, because each step uses the one before. The node curves share one order, so a
 * single index picks the same place in each. Rows keep only their columns and scale; their
 * differences are worked out when asked.
 */
#include "tools/verify/comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/verify/calculix.h"
#include "tools/verify/closed_form.h"
#include "tools/verify/engine_run.h"
#include "tools/verify/load_pieces.h"

namespace rys::verify {
namespace {

constexpr double kFloor = 1e-7;

// Equality is tested first so that 0 against 0 gives 0 even under a zero scale; unequal values
// under a zero scale give infinity. For example, 1.01 against 1.00 on a scale of 2 gives 0.005.
double Relative(double a, double b, double scale) {
    if (a == b) return 0;
    return scale > 0 ? std::fabs(a - b) / scale : INFINITY;
}

// The nearest node, and the earlier one on a tie: among 0, 0.5 and 1 the position 0.75 gives index
// 1. An empty list also gives 0, so callers need at least one node before indexing with the
// result.
size_t IndexOf(const std::vector<double>& x, double at) {
    size_t best = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        if (std::fabs(x[i] - at) < std::fabs(x[best] - at)) best = i;
    }
    return best;
}

double LargestMagnitude(const std::vector<double>& v) {
    double m = 0;
    for (double a : v) m = std::max(m, std::fabs(a));
    return m;
}

// The sum of the magnitudes of every piece's resultant, t.
double TotalLoad(const Loading& loading) {
    double w = 0;
    for (const PointForce& p : loading.points) w += std::fabs(p.force);
    // The area of the trapezoid: from 1 m to 3 m, with 0 rising to 2 t/m, it is 2 t. Magnitudes
    // are summed piece by piece so that an upward piece does not cancel a downward one.
    for (const LinearLoad& l : loading.lines) w += std::fabs((l.to - l.from) * (l.w0 + l.w1) / 2.0);
    return w;
}

CheckRow Row(std::string quantity, std::string unit, double closed, double program, double scale,
             const std::vector<double>* calculix, size_t node) {
    CheckRow r;
    r.quantity = std::move(quantity);
    r.unit = std::move(unit);
    r.closedForm = closed;
    r.program = program;
    r.scale = scale;
    r.hasCalculix = calculix != nullptr;
    // `node` matters only when a CalculiX column is given; the end shears pass null and CheckBeam
    // fills theirs in afterwards.
    if (calculix) r.calculix = (*calculix)[node];
    return r;
}

// The program's points against the closed form and CalculiX at the same nodes.
double LargestAlong(const std::vector<double>& px, const std::vector<double>& pv,
                    const std::vector<double>& x, const std::vector<double>& closed,
                    const std::vector<double>& calculix, double scale) {
    double worst = 0;
    for (size_t i = 0; i < px.size(); ++i) {
        const size_t k = IndexOf(x, px[i]);
        worst = std::max(worst, Relative(pv[i], closed[k], scale));
        if (!calculix.empty()) worst = std::max(worst, Relative(pv[i], calculix[k], scale));
    }
    return worst;
}

} // namespace

double CheckRow::ProgramVsClosedForm() const { return Relative(program, closedForm, scale); }
double CheckRow::ProgramVsCalculix() const { return hasCalculix ? Relative(program, calculix, scale) : 0.0; }
double CheckRow::CalculixVsClosedForm() const { return hasCalculix ? Relative(calculix, closedForm, scale) : 0.0; }

// A closed form of 0 makes the scale 0 as well, so even a rounding residue counts as infinite
// here.
double CheckRow::OwnProgramVsClosedForm() const { return Relative(program, closedForm, std::fabs(closedForm)); }
double CheckRow::OwnCalculixVsClosedForm() const {
    return hasCalculix ? Relative(calculix, closedForm, std::fabs(closedForm)) : 0.0;
}

double CheckRow::LargestDifference() const {
    return std::max({ProgramVsClosedForm(), ProgramVsCalculix(), CalculixVsClosedForm()});
}

double BeamCheck::LargestDifference() const {
    // The curves bring in only the program's points; CalculiX against the closed form enters
    // through the rows, at their positions.
    double d = std::max(curves.largestM, curves.largestD);
    for (const CheckRow& r : rows) d = std::max(d, r.LargestDifference());
    return d;
}

std::string PositionText(double x) {
    char text[32];
    // 1.25 becomes "1.2500" and loses its zeros; 10 becomes "10.0000", then "10." and then "10".
    // The point stops the loop, so zeros in front of it survive.
    std::snprintf(text, sizeof text, "%.4f", x);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

namespace {
double LargestBetween(const std::vector<double>& a, const std::vector<double>& b, double scale) {
    double worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) worst = std::max(worst, Relative(a[i], b[i], scale));
    return worst;
}
} // namespace

double SpanCurves::CalculixLargestM() const { return LargestBetween(calculixM, closedM, scaleM); }
double SpanCurves::CalculixLargestD() const { return LargestBetween(calculixD, closedD, scaleD); }

BeamCheck CheckBeam(const Beam& beam, const CalculixSource& source, int elements) {
    BeamCheck check;
    check.beam = beam;
    const double EI = EngineStiffness(beam);
    const Loading loading = PiecesOf(beam);
    const ClosedForm closed(beam.support, beam.span, loading);

    SpanCurves& c = check.curves;
    FeSolution fe;
    if (!source.ccx.empty() || source.readKept) {
        CcxRun run = SolveWithCcx(source, beam, EI, elements);
        check.hasCalculix = run.status == CcxStatus::Solved;
        if (check.hasCalculix) fe = std::move(run.solution);
        else check.problem = run.problem;
    }
    // Taking the nodes from the solution itself keeps its moments and deflections aligned with `x`
    // by index.
    if (check.hasCalculix) {
        c.x = fe.x;
        c.calculixM = fe.moment;
        c.calculixD = fe.eiDeflection;
    } else {
        const FeModel mesh = MeshFor(beam, loading, EI, elements);
        // Every second mesh node is an element end; the ones between are left out.
        for (size_t i = 0; i < mesh.x.size(); i += 2) c.x.push_back(mesh.x[i]);
    }
    for (double x : c.x) {
        c.closedM.push_back(closed.Moment(x));
        c.closedD.push_back(closed.EIDeflection(x));
    }
    // A quantity that is zero all along the beam (a load standing on a
    // support) is measured against 10⁻⁷ of W, W·L or W·L³ instead: its
    // rounding residue is then no difference.
    const double L = beam.span, W = TotalLoad(loading);
    const double scaleM = std::max(LargestMagnitude(c.closedM), kFloor * W * L);
    const double scaleD = std::max(LargestMagnitude(c.closedD), kFloor * W * L * L * L);
    const std::vector<double>* feM = check.hasCalculix ? &c.calculixM : nullptr;
    const std::vector<double>* feD = check.hasCalculix ? &c.calculixD : nullptr;

    if (beam.support == Support::Simple) {
        const double scaleQ =
            std::max({std::fabs(closed.ReactionLeft()), std::fabs(closed.ReactionRight()), kFloor * W});
        // Both end shears come from one run at the first position, so a simple beam must have at
        // least one position.
        const EngineResult first = RunEngine(beam, beam.positions.front());
        CheckRow ql = Row("QL", "t", closed.ReactionLeft(), first.QL, scaleQ, nullptr, 0);
        CheckRow qr = Row("QR", "t", closed.ReactionRight(), first.QR, scaleQ, nullptr, 0);
        ql.hasCalculix = qr.hasCalculix = check.hasCalculix;
        ql.calculix = fe.reactionL;
        qr.calculix = fe.reactionR;
        check.rows = {ql, qr};
        for (float p : beam.positions) {
            const EngineResult e = RunEngine(beam, p);
            // One engine run answers for one position. The closed form is evaluated at `p` itself,
            // while CalculiX is read at the nearest node.
            const size_t k = IndexOf(c.x, p);
            const std::string at = "(x = " + PositionText(p) + ")";
            check.rows.push_back(Row("M" + at, "t·m", closed.Moment(p), e.M, scaleM, feM, k));
            check.rows.push_back(Row("EIδ" + at, "t·m³", closed.EIDeflection(p), e.EIDelta, scaleD, feD, k));
        }
        for (double x : c.x) {
            const EngineResult e = RunEngine(beam, float(x));
            c.programMx.push_back(x);
            c.programM.push_back(e.M);
            c.programDx.push_back(x);
            c.programD.push_back(e.EIDelta);
        }
    } else {
        // The beam's positions are not used for a cantilever. Its rows read the first node as the
        // fixed end and the last as the free end, so the nodes must run from 0 to the span.
        const EngineResult e = RunEngine(beam, 0);
        const double scaleQ = std::max(std::fabs(closed.ReactionLeft()), kFloor * W);
        CheckRow q = Row("Q(fixed end)", "t", closed.ReactionLeft(), e.QL, scaleQ, nullptr, 0);
        q.hasCalculix = check.hasCalculix;
        q.calculix = fe.reactionL;
        check.rows = {q,
                      Row("M(fixed end)", "t·m", closed.Moment(0), e.M, scaleM, feM, 0),
                      Row("EIδ(free end)", "t·m³", closed.EIDeflection(L), e.EIDelta, scaleD, feD,
                          c.x.size() - 1)};
        c.programMx = {0.0};
        c.programM = {e.M};
        c.programDx = {L};
        c.programD = {e.EIDelta};
    }
    c.scaleM = scaleM;
    c.scaleD = scaleD;
    // An empty column tells LargestAlong to leave CalculiX out.
    static const std::vector<double> none;
    c.largestM = LargestAlong(c.programMx, c.programM, c.x, c.closedM, feM ? *feM : none, scaleM);
    c.largestD = LargestAlong(c.programDx, c.programD, c.x, c.closedD, feD ? *feD : none, scaleD);
    return check;
}

} // namespace rys::verify
