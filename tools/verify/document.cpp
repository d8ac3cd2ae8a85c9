/*
 * Builds the whole verification document as one Markdown string. VerificationDocument runs the
 * section writers in the order DocumentSections lists them; they append to one stream and read the
 * same constant DocumentInput, so the order matters to the reader but passes no data between them.
 * The summary and the tables regroup the beam checks by support and load type through TablesOf,
 * and the links between them rest on shared anchor texts. IsRunLine recognises the two header
 * lines that change from run to run, and PlotFiles fixes which beams and file names the pictures
 * use.
 */
#include "tools/verify/document.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "tools/verify/combination_example.h"
#include "tools/verify/design_document.h"
#include "tools/verify/engine_run.h"
#include "tools/verify/number_text.h"
#include "tools/verify/span_section.h"
#include "tools/verify/textbook.h"

namespace rys::verify {
namespace {

std::string Metres(double v) { return PositionText(v) + " m"; }
// A difference equal to the tolerance still passes. A NaN fails, because a comparison with it is
// false.
std::string Verdict(double d) { return d <= kTolerance ? "yes" : "**NO**"; }

// Describes a load row in words, reading its lengths by type. A point load returns early since it
// has no height or extent; the trapezoid (type 5) names its three parts; the remaining types have
// one loaded length in len[1].
std::string RowText(const LoadRow& r) {
    const std::string type = std::to_string(r.type) + ": ";
    if (r.type == 1) return type + "P = " + Value(r.value) + " t at " + Metres(r.len[0]);
    std::string s = type + "w = " + Value(r.value) + " t/m² × H = " + Metres(r.height) + " from " + Metres(r.len[0]);
    if (r.type == 5) {
        return s + ", rise " + Metres(r.len[1]) + ", flat " + Metres(r.len[2]) + ", fall " + Metres(r.len[3]);
    }
    return s + " over " + Metres(r.len[1]);
}

// The beams of one support and one load type, which become one row of the summary and one table
// further down. The checks are borrowed pointers into the caller's vector, so that vector must
// outlive the table and must not be resized meanwhile.
struct Table {
    Support support;
    // 1 to 6 for the load types, 0 for beams with mixed loads.
    int group;
    std::vector<const BeamCheck*> checks;

    double Largest() const {
        double d = 0;
        for (const BeamCheck* c : checks) d = std::max(d, c->LargestDifference());
        return d;
    }
    // The argument is a pointer to a CheckRow member function and picks the comparison. Left out,
    // it takes the largest of a row's pairwise differences; the summary passes one pair at a time,
    // such as &CheckRow::ProgramVsClosedForm, to fill its three columns.
    double LargestRows(double (CheckRow::*pair)() const = &CheckRow::LargestDifference) const {
        double d = 0;
        for (const BeamCheck* c : checks) {
            for (const CheckRow& r : c->rows) d = std::max(d, (r.*pair)());
        }
        return d;
    }
    // Largest difference over the points along the span, of moment and deflection together. The
    // document prints it for simple beams only, as a cantilever's program results exist just at
    // the two ends.
    double LargestAlong() const {
        double d = 0;
        for (const BeamCheck* c : checks) d = std::max({d, c->curves.largestM, c->curves.largestD});
        return d;
    }
    // Counts rows, not columns: a quantity compared in three columns is one value.
    size_t Values() const {
        size_t n = 0;
        for (const BeamCheck* c : checks) n += c->rows.size();
        return n;
    }
    std::string Title() const { return SupportLabel(support) + " — " + GroupLabel(group); }
    // Gives texts such as simple-type-4 and cantilever-mixed. Summary links to this text and
    // BeamTable writes it as the id, so both have to go through this method.
    std::string Anchor() const {
        return std::string(support == Support::Simple ? "simple" : "cantilever") + "-" +
               (group == 0 ? std::string("mixed") : "type-" + std::to_string(group));
    }
};

// Groups the checks in a fixed order: the simple beams with types 1 to 6 and then mixed, followed
// by the cantilevers in the same order. Groups without a beam are left out, so no empty table is
// written. A beam whose group is not 0 to 6 would appear in no table.
std::vector<Table> TablesOf(const std::vector<BeamCheck>& checks) {
    std::vector<Table> tables;
    for (Support s : {Support::Simple, Support::Cantilever}) {
        for (int g : {1, 2, 3, 4, 5, 6, 0}) {
            Table t{s, g, {}};
            // The loop variable must stay a reference: its address is stored in the table, and the
            // address of a copy would dangle after the loop step.
            for (const BeamCheck& c : checks) {
                if (c.beam.support == s && c.beam.group == g) t.checks.push_back(&c);
            }
            if (!t.checks.empty()) tables.push_back(t);
        }
    }
    return tables;
}

// Header writes these labels and IsRunLine looks for them at the start of a line. Sharing the
// constants keeps the two in step when a label is reworded.
constexpr const char* kMadeLabel = "| Made | ";
constexpr const char* kRunTimeLabel = "| Run time | ";

// Writes the title, the introduction and the table of key figures. The totals are gathered first,
// over the beams here and over the design members further down, since the two sets have separate
// tolerances.
void Header(std::ostream& d, const DocumentInput& in) {
    const std::vector<BeamCheck>& checks = in.checks;
    const RunInfo& run = in.run;
    size_t simple = 0, values = 0;
    double largest = 0;
    for (const BeamCheck& c : checks) {
        // The comparison adds 1 for a simple beam and 0 otherwise. The number of cantilevers is
        // later the rest, checks.size() - simple.
        simple += c.beam.support == Support::Simple;
        values += c.rows.size();
        largest = std::max(largest, c.LargestDifference());
    }
    // The link target the-design-check is the anchor a Markdown viewer derives from the heading in
    // DesignSummary, so renaming that heading breaks the link.
    d << "# Verification of the beam calculation and the design check\n\n"
         "QUIM-Rys computes the bending moment, the end shears and the deflection of every member, and from "
         "them the stresses, the deflection in cm, the span ratio and the verdicts of the calculation sheet "
         "(see [The design check](#the-design-check) for those). This document compares the program's own results — `CalculateMember`, the routine behind the result "
         "window and the calculation report — on a fixed set of beams with two references: the closed-form "
         "solutions of beam theory, and CalculiX, a finite-element program written by others. The document "
         "and its plots are written by the program `quimrys-verify` (`tools/verify/`); nothing in them is "
         "typed by hand, so they are made again whenever the calculation changes.\n\n";
    // Markdown tables need a heading row, so this one is left empty and the figures follow as
    // label and value.
    d << "| | |\n|---|---|\n";
    // The label has to stand at the very start of the line, or IsRunLine will no longer find it.
    d << kMadeLabel << run.date << " |\n";
    d << "| Program | QUIM-Rys " << run.programVersion << " |\n";
    d << "| CalculiX | ccx " << run.ccxVersion << " (Debian package calculix-ccx) |\n";
    d << "| Command | `tools/verify/make_verification.sh`, which installs what is missing, builds and runs "
         "`build/tools/verify/quimrys-verify --out docs` |\n";
    // The exception promised here, the date and the run time, corresponds to the two labels
    // IsRunLine accepts. A further value that changes from run to run would need a label there and
    // a change to this sentence.
    d << "| Check | `./test.sh` writes this document again from the kept CalculiX results and fails when it differs "
         "from this file in any line but the two of the date and the run time |\n";
    d << "| Beams | " << checks.size() << " (" << simple << " simple beams, " << checks.size() - simple
      << " cantilevers), " << values << " compared values, and every simple beam along its span |\n";
    d << kRunTimeLabel << Format("%.1f", run.seconds) << " s |\n";
    d << "| Largest relative difference | " << Difference(largest) << " (limit " << Difference(kTolerance)
      << ") |\n";
    size_t agree = 0;
    double design = 0;
    for (const DesignCheck& c : in.design) {
        agree += c.AllAgree();
        design = std::max(design, c.LargestDifference());
    }
    // The second line break at the end closes the table, so that the next heading is not taken as
    // part of it.
    d << "| Design members | " << in.design.size() << ", every number of the calculation sheet; " << agree
      << " agree in every printed number, verdict and flag; largest own difference " << Difference(design)
      << " (limit " << Difference(kDesignTolerance) << ") |\n\n";
}

// Writes one row per table, then a paragraph chosen by how well the program meets the closed form.
// The rows show the three pairs separately, so that a reader can tell whether the program or
// CalculiX causes a difference.
void Summary(std::ostream& d, const DocumentInput& in) {
    const std::vector<Table> tables = TablesOf(in.checks);
    // The text spells out 5e-05, while Verdict() compares with kTolerance; a change of the
    // constant means changing this text too.
    d << "## Summary\n\n"
         "The largest relative difference of each table over its compared values, for each pair of the "
         "three columns, and for simple beams over the program's points along the span (against both "
         "references). A table passes when every one of them is within 5e-05.\n\n"
         "| Support | Load type | Beams | Values | Program – closed form | Program – CalculiX | CalculiX – "
         "closed form | Along the span | Within 5e-05 |\n|---|---|---|---|---|---|---|---|---|\n";
    for (const Table& t : tables) {
        // The cells must keep the order of the nine headings. A cantilever gets a dash for the
        // span column, which applies to simple beams only.
        d << "| " << SupportLabel(t.support) << " | [" << GroupLabel(t.group) << "](#" << t.Anchor() << ") | "
          << t.checks.size() << " | " << t.Values() << " | " << Difference(t.LargestRows(&CheckRow::ProgramVsClosedForm))
          << " | " << Difference(t.LargestRows(&CheckRow::ProgramVsCalculix)) << " | "
          << Difference(t.LargestRows(&CheckRow::CalculixVsClosedForm)) << " | "
          << (t.support == Support::Simple ? Difference(t.LargestAlong()) : std::string("-")) << " | "
          << Verdict(t.Largest()) << " |\n";
    }
    double programVsClosed = 0;
    for (const Table& t : tables) programVsClosed = std::max(programVsClosed, t.LargestRows(&CheckRow::ProgramVsClosedForm));
    d << "\n";
    // A Single rounds at about 10⁻⁷, so up to 10⁻⁶ is taken as rounding added up over several
    // steps. At 3e-07 the first paragraph is written, which puts the remaining differences down to
    // CalculiX; at 2e-06 that reasoning would not hold, and the second paragraph says so.
    if (programVsClosed <= 1e-6) {
        d << "The program and the closed form agree to the rounding of Singles (" << Difference(programVsClosed)
          << " at most), so the differences to CalculiX are CalculiX's own: its elements are bricks, not "
             "Euler–Bernoulli beams, and with G = 100 × E they keep a trace of shear deformation. It is largest "
             "for a point load within a section depth (L / 80) of a support, where the bricks carry part of the "
             "load straight into the support (see [Where CalculiX differs locally](#where-calculix-differs-locally)).\n\n";
    } else {
        d << "The program differs from the closed form by up to " << Difference(programVsClosed)
          << ", more than the rounding of Singles (about 10⁻⁷) explains: see the tables.\n\n";
    }
}

// Fixed text. The unnamed parameter is there because a section writer must have this signature to
// stand in DocumentSections.
void Assumptions(std::ostream& d, const DocumentInput&) {
    // A check of the unit formula below: with E = 100000 kgf/cm², I = 13824 cm⁴ and E·I·δ = 1.3824
    // t·m³, δ = 1.3824 × 10⁶ / (100 × 13824) = 1 cm. The same follows from E·I = 138.24 t·m²:
    // 1.3824 / 138.24 = 0.01 m.
    d << "## What the engine assumes\n\n"
         "- **Beam theory.** Euler–Bernoulli: plane sections stay plane and normal to the axis, no shear "
         "deformation, linear elastic material, small deflections, E·I constant along the span.\n"
         "- **Supports.** A simple beam (単純梁) is pinned at x = 0 and on a roller at x = L. A cantilever "
         "(片持梁) is fixed at x = 0 and free at x = L. Positions are measured from the left (fixed) end.\n"
         "- **Loads.** Downward positive. A point load P is a force (t). Every other load is an area load "
         "w (t/m²) that the load height H (m) turns into a line load q = w·H (t/m). Each load row is split into "
         "pieces (below).\n"
         "- **Superposition.** Each load row is computed on its own and the results of the rows are added; "
         "the order of the rows does not matter. A member has up to 20 rows.\n"
         "- **Results.** Simple beam: the moment and the deflection at the moment position (mid-span, "
         "\"梁中央\", or a given position, \"任意位置\"), and the two reactions QL and QR. Cantilever: the "
         "moment (hogging, as a magnitude) and the shear at the fixed end, and the deflection of the free "
         "end.\n"
         "- **Units.** The calculation runs in t, m, cm and kgf/cm²: M in t·m, Q in t, δ in cm from "
         "δ = E·I·δ × 10⁶ / ((E / 1000) · I) with E·I·δ in t·m³, E in kgf/cm² and I in cm⁴ "
         "(1 t·m³ = 10⁹ kgf·cm³). SI input (kN) is divided by 9.80665 first; this document enters loads in "
         "conventional units.\n"
         "- **Precision.** Inputs and results are Singles (about seven significant digits); each formula is "
         "evaluated in double and rounded when stored. Relative differences near 10⁻⁷ are that rounding.\n\n";
}

void Method(std::ostream& d, const DocumentInput&) {
    d << "## How a beam is checked\n\n"
         "Every beam is entered as member 1 of a job: a rectangle with its Young's modulus taken at 100 %. The "
         "beams cycle through these sections and materials, so that the conversion of E·I·δ into a deflection "
         "in cm is exercised with several stiffnesses:";
    // The separator is chosen by comparing a text with the first one: a space before the first and
    // a semicolon before the others. This compares contents, not positions, so a later section
    // with the same text as the first would also get a space.
    for (const std::string& s : SectionCycleText()) d << (s == SectionCycleText().front() ? " " : "; ") << s;
    // The figures of the example follow from I = 12 × 24³ / 12 = 13824 cm⁴, E = 100 t/cm² and 1
    // t·m² = 10⁴ t·cm².
    d << ". A 120 × 240 mm rectangle with E = 100000 kgf/cm² has E·I = 100 t/cm² × 13824 cm⁴ = 138.24 t·m². Loads "
         "are entered in conventional units. For each beam three columns are compared:\n\n"
         "1. **Closed form**: the formulas below, evaluated in double with the member's Single inputs.\n"
         "2. **CalculiX**: the finite-element model described below.\n"
         "3. **Program**: `SetUnitFactors` and `CalculateMember`, the results read from `CalcResult`; the "
         "deflection in cm is turned back into E·I·δ = δ × (E / 1000) · I / 10⁶ with the member's E and I.\n\n"
         "A simple beam is evaluated at mid-span, at a drawn position and at the start of its first load "
         "row (when that lies inside the span): the program once for each position, with \"梁中央\" or "
         "\"任意位置\" and the position. Along the span the program is asked once more at every "
         "element-end node of the CalculiX mesh. A cantilever gives its fixed-end values and its free-end "
         "deflection.\n\n"
         "**Relative difference.** For two columns a and b, |a − b| / S, where S is the largest magnitude of "
         "that quantity on the beam: the larger end shear for Q, and the largest |M| and |E·I·δ| of the "
         "closed form over the mesh nodes for the moment and the deflection. A value next to a zero of its "
         "quantity, such as the moment near a support, is so measured against what the beam carries "
         "instead of against almost nothing. S is at least 10⁻⁷ × W, W·L or W·L³ (W the sum of the load "
         "magnitudes), for a quantity that is zero along the whole beam (a load standing on a support). "
         "Each row shows the largest of its three pairwise differences.\n\n"
         "**Own relative difference.** Beside it every row shows |a − b| / |closed form|, the difference "
         "against the value's own size, for the program and for CalculiX. It is what the scaled difference "
         "hides for a value much smaller than the largest on its beam, such as the deflection next to a "
         "support; the tolerance applies to the scaled difference, and the own difference is explained where "
         "it is large (see [Where CalculiX differs locally](#where-calculix-differs-locally)).\n\n";
}

void Formulas(std::ostream& d, const DocumentInput&) {
    // The lengths in the piece table have the meaning RowText gives them, so the two change
    // together. The formulas are indented by four spaces after a blank line, which makes Markdown
    // show them as code and keep their alignment. A quick check with a uniform load at mid-span:
    // QL·L/2 = qL²/4 and F(L/2) = qL²/8, which leaves M = qL²/8.
    d << "## Formulas\n\n"
         "### Load types as pieces\n\n"
         "With len1..len4 the row's lengths \"長さ1\"..\"長さ4\" and q = w·H:\n\n"
         "| Load type | Pieces |\n|---|---|\n"
         "| 1:集中荷重 | point load P at a = len1 |\n"
         "| 2:右上がり三角荷重 | line load rising from 0 at len1 to q at len1 + len2 |\n"
         "| 3:左上がり三角荷重 | line load falling from q at len1 to 0 at len1 + len2 |\n"
         "| 4:等分布荷重 | q from len1 to len1 + len2 |\n"
         "| 5:台形荷重 | rising 0 → q over len2 from len1, q over len3, falling q → 0 over len4 |\n"
         "| 6:三角荷重 | rising 0 → q over len2 / 2 from len1, falling q → 0 over len2 / 2 |\n\n"
         "### Closed forms\n\n"
         "Every piece is a point force P at a, or a line load varying linearly from w₀ at s₀ to w₁ at s₁ "
         "with slope k = (w₁ − w₀) / (s₁ − s₀). With the singularity functions ⟨x − a⟩ⁿ (0 for x < a, "
         "(x − a)ⁿ otherwise), the moment about x of the load left of x and its second integral are\n\n"
         "    F(x) = Σ P⟨x − a⟩ + Σ [ w₀⟨x − s₀⟩²/2 + k⟨x − s₀⟩³/6 − w₁⟨x − s₁⟩²/2 − k⟨x − s₁⟩³/6 ]\n"
         "    G(x) = Σ P⟨x − a⟩³/6 + Σ [ w₀⟨x − s₀⟩⁴/24 + k⟨x − s₀⟩⁵/120 − w₁⟨x − s₁⟩⁴/24 − k⟨x − s₁⟩⁵/120 ]\n\n"
         "W is the total load and S its moment about x = 0 (a line piece of length c = s₁ − s₀ carries "
         "c(w₀ + w₁)/2 with moment c(w₀ + w₁)/2 · s₀ + c²(w₀ + 2w₁)/6).\n\n"
         "Simple beam (E·I·δ″ = −M, δ(0) = δ(L) = 0):\n\n"
         "    QR = S / L,  QL = W − QR\n"
         "    M(x)     = QL·x − F(x)                                  sagging positive\n"
         "    E·I·δ(x) = C·x − QL·x³/6 + G(x),   C = (QL·L³/6 − G(L)) / L\n\n"
         "Cantilever fixed at x = 0 (E·I·δ″ = M, δ(0) = δ′(0) = 0):\n\n"
         "    Q = W\n"
         "    M(x)     = S − W·x + F(x)                               hogging positive; M(0) = S\n"
         "    E·I·δ(x) = S·x²/2 − W·x³/6 + G(x)\n\n"
         "For one load over the whole span these give the textbook values of the next section: a point load "
         "P at the free end of a cantilever M = P·L and E·I·δ = P·L³/3; a uniform load qL²/2 and qL⁴/8; a "
         "triangle rising to the free end 11qL⁴/120 and one falling to it qL⁴/30; on a simple beam qL²/8 and "
         "5qL⁴/384 for a uniform load and PL/4 and PL³/48 for a point load at mid-span.\n\n";
}

void CalculixModel(std::ostream& d, const DocumentInput&) {
    // The figures 120, L / 80 and G = 100 × E are typed into this text. LocalDifference relies on
    // the same ones for its deck name and the section depth it prints, so they have to change
    // together. The nodal loads add up as stated: h·w₀/6 + h(w₀ + w₁)/3 + h·w₁/6 = h(w₀ + w₁)/2,
    // the resultant of the line load, and their moment about the first node is h²(w₀ + 2w₁)/6.
    d << "## The CalculiX model\n\n"
         "- **Elements.** The span is a line of B32R elements (quadratic beam, three nodes, reduced "
         "integration; CalculiX expands each into a 20-node brick). The mesh has a node at both ends, at "
         "every point load, at every end of a line-load piece and at every moment position; about 120 "
         "elements share the span in proportion to the lengths between those points, at least one in each.\n"
         "- **Section and material.** A square of side L / 80 (`*BEAM SECTION, SECTION=RECT`). The material "
         "is orthotropic (`*ELASTIC, TYPE=ENGINEERING CONSTANTS`) with Poisson's ratio 0 and shear modulus "
         "G = 100 × E, so that shear deformation is negligible and the element approaches the "
         "Euler–Bernoulli beam. E is chosen so that E·(L/80)⁴/12 equals the member's E·I: the deflections "
         "are directly comparable. Units are t and m.\n"
         "- **Supports.** Simple beam: the left end node held in x, y and z and against torsion, the right "
         "end node in y and z. Cantilever: the left end node held in all six degrees of freedom.\n"
         "- **Loads.** In −y. A point load on its node. A line load as consistent nodal loads: varying "
         "linearly from w₀ to w₁ over an element of length h, h·w₀/6 at the first node, h·(w₀ + w₁)/3 at the "
         "middle node and h·w₁/6 at the last (the integrals of the quadratic shape functions times the "
         "load). These nodal loads have the same resultant and the same moment about every element-end node "
         "as the line load.\n"
         "- **Results.** `*NODE PRINT` of U at every node and of RF at the supports. The deflection is the "
         "node's y displacement times the member's E·I. The reactions are RF at the support nodes less the "
         "load applied there. The moment at an element-end node is the equilibrium of the nodal forces on "
         "one side of it: the left reaction and the nodal loads left of the node on a simple beam, the "
         "nodal loads right of it on a cantilever (CalculiX prints no moment at a clamp). Since the nodal "
         "loads have the exact resultant and moment, this is exact at element ends; for a cantilever the "
         "CalculiX moment therefore checks the load model, its shear and deflection the solver. The section "
         "forces CalculiX extrapolates itself from the integration points (`*EL FILE, SECTION FORCES`) are "
         "not used: on a uniform load over 120 elements they differ from qL²/8 and qL/2 by a few 10⁻⁵. "
         "CalculiX prints seven significant digits, so its columns carry a rounding of up to about 10⁻⁶ "
         "(a reaction's, times the lever arm, in the moment).\n"
         "- **Run.** ccx runs on one thread in a fresh temporary folder per beam. Its deck and its printed "
         "results are kept in [`verification/calculix/`](verification/calculix/) as NAME.inp and NAME.dat (NAME "
         "the beam, \"-e30\" … for the meshes of the mesh study), with the ccx version in `ccx-version.txt`: "
         "`cd docs/verification/calculix && ccx -i S1-03` solves a beam again without this program, and the "
         "displacements and reactions it prints can be compared with the kept S1-03.dat. `./test.sh` reads the "
         "kept results and checks that every kept deck is the deck the tool writes today.\n\n";
}

// Compares the program with handbook formulas on inputs of its own, described by TextbookInputs(),
// and therefore uses nothing of the DocumentInput.
void Textbook(std::ostream& d, const DocumentInput&) {
    d << "## Textbook values\n\n" << TextbookInputs() << ".\n\n";
    d << "| Beam | Quantity | Formula | Unit | Textbook | Program | Rel. difference |\n"
         "|---|---|---|---|---|---|---|\n";
    for (const TextbookValue& v : TextbookValues()) {
        d << "| " << v.beam << " | " << v.quantity << " | " << v.formula << " | " << v.unit << " | "
          << Value(v.textbook) << " | " << Value(v.program) << " | " << Difference(v.RelativeDifference())
          << " |\n";
    }
    d << "\n";
}

void Plots(std::ostream& d, const DocumentInput& in) {
    const std::vector<PlotFile>& plots = in.plots;
    const std::vector<BeamCheck>& checks = in.checks;
    d << "## Plots\n\n"
         "One picture per load type: the moment and E·I·δ along the span of one simple beam (top) and one "
         "cantilever (bottom); CalculiX as the blue line, the program as red circles. The moment is drawn on "
         "the tension side (sagging below, hogging above), the deflection downward. On a simple beam the "
         "program is asked at every element-end node (every few of them are drawn). A cantilever's program "
         "gives only the moment at the fixed end and the deflection of the free end, so its panels show "
         "those one point each against the CalculiX curve. Above each panel the beam's loads are sketched (line "
         "loads shaded, the overlaps darker, point loads as arrows, each scaled to the largest of its kind; the "
         "supports at the ends), and below it the residuals: the relative difference to the closed form along "
         "the span in 10⁻⁶ (scaled as in the tables), CalculiX as the line and the program as points, at a "
         "scale where the differences of the tables can be seen.\n\n";
    // Finds a beam by its id and returns the larger of its moment and deflection differences along
    // the span. An id that is not among the checks gives a dash, so a picture without a matching
    // beam still gets its text.
    auto largest = [&](const std::string& id) {
        for (const BeamCheck& c : checks) {
            if (c.beam.id == id) return Difference(std::max(c.curves.largestM, c.curves.largestD));
        }
        return std::string("-");
    };
    for (const PlotFile& p : plots) {
        d << "### " << GroupLabel(p.group) << "\n\n";
        // The path goes into the link unchanged. A Markdown viewer resolves a relative one from
        // the document's own folder, so the folder handed to PlotFiles must be meant from there.
        d << "![" << GroupLabel(p.group) << ": " << p.simpleId << " and " << p.cantileverId << "](" << p.path
          << ")\n\n";
        d << p.simpleId << " (largest difference of the program's points " << largest(p.simpleId) << ") and "
          << p.cantileverId << " (" << largest(p.cantileverId) << "); their loads are listed in the tables "
          << "below.\n\n";
    }
}

// Writes the section of one table in two passes over the same beams: first a list with span,
// section, material and loads, then the compared values. The list spares the table columns that
// would repeat on every row of a beam.
void BeamTable(std::ostream& d, const Table& t) {
    // The id is the target of the summary's link. The blank line after it lets the heading be read
    // as Markdown and not as part of the HTML.
    d << "<a id=\"" << t.Anchor() << "\"></a>\n\n### " << t.Title() << "\n\n";
    d << "Largest relative difference: " << Difference(t.LargestRows()) << " over the values";
    if (t.support == Support::Simple) d << ", " << Difference(t.LargestAlong()) << " along the span";
    d << ".\n\n";
    for (const BeamCheck* c : t.checks) {
        const Beam& b = c->beam;
        // int() cuts width, depth and E to whole numbers for printing only; the check itself is
        // not affected.
        d << "- **" << b.id << "**, span " << Metres(b.span) << ", " << int(b.width) << " × " << int(b.depth)
          << " mm, E = " << int(b.eo) << " kgf/cm², " << b.note << ": ";
        for (size_t i = 0; i < b.rows.size(); ++i) d << (i ? "; " : "") << RowText(b.rows[i]);
        if (t.support == Support::Simple) {
            d << ". Along the span: M " << Difference(c->curves.largestM) << ", E·I·δ "
              << Difference(c->curves.largestD);
        }
        d << ".\n";
    }
    // The line break at the start separates the table from the list above; without the blank line
    // Markdown would join the two.
    d << "\n| Beam | Quantity | Unit | Closed form | CalculiX | Program | Program – closed form | Largest "
         "difference | Own: program | Own: CalculiX |\n|---|---|---|---|---|---|---|---|---|---|\n";
    for (const BeamCheck* c : t.checks) {
        for (const CheckRow& r : c->rows) {
            // The own difference divides by the closed form, so it has no meaning where that is
            // exactly 0, and a dash is printed. The scaled differences need no such test, as they
            // are measured against the largest value on the beam.
            const bool own = r.closedForm != 0;
            d << "| " << c->beam.id << " | " << r.quantity << " | " << r.unit << " | " << Value(r.closedForm)
              << " | " << (r.hasCalculix ? Value(r.calculix) : "-") << " | " << Value(r.program) << " | "
              << Difference(r.ProgramVsClosedForm()) << " | " << Difference(r.LargestDifference()) << " | "
              << (own ? Difference(r.OwnProgramVsClosedForm()) : "-") << " | "
              << (own && r.hasCalculix ? Difference(r.OwnCalculixVsClosedForm()) : "-") << " |\n";
        }
    }
    d << "\n";
}


// Returns the first row with exactly this quantity, or nullptr when there is none. The pointer
// refers into c.rows and holds only as long as the check does.
const CheckRow* RowOf(const BeamCheck& c, const std::string& quantity) {
    for (const CheckRow& r : c.rows) {
        if (r.quantity == quantity) return &r;
    }
    return nullptr;
}

// The deflection row the mesh study follows: at mid-span, or at the free end.
const CheckRow* DeflectionRow(const BeamCheck& c) {
    for (const CheckRow& r : c.rows) {
        // Compares the bytes of the name, so the quantity must begin with exactly this spelling;
        // E·I·δ, as the headings write it, would not match. With several deflection rows the first
        // one is taken.
        if (r.quantity.starts_with("EIδ")) return &r;
    }
    return nullptr;
}

// Shows how the CalculiX results depend on the number of elements, with one row per beam and mesh.
// Without study data the section is left out, heading included.
void MeshStudy(std::ostream& d, const DocumentInput& in) {
    if (in.meshStudy.empty()) return;
    // The element counts and the conclusions in this text are fixed, while the table prints the
    // counts from the data; a different choice of meshes calls for both to be looked at.
    d << "## Mesh study\n\n"
         "The same beams solved by CalculiX with 30, 60, 120 (the mesh of the tables) and 240 elements. "
         "\"Along the span\" is the largest relative difference of CalculiX against the closed form over every "
         "element-end node of that mesh (scaled as in the tables); the deflection is that of the first "
         "deflection row of the beam, with its own relative difference. The moment of CalculiX is formed from "
         "the nodal loads (see the model), so it is exact on every mesh that has a node at each load break. The "
         "deflection is converged already on 30 elements: a quadratic element with consistent nodal loads "
         "reproduces the piecewise polynomial deflection of these loads at its nodes, so what stays between "
         "the meshes is the seven-digit print of ccx (a few 10⁻⁷ of the value, more when the rounding of a "
         "reaction enters) and the shear deformation the bricks keep (next section), which no mesh removes. "
         "The tables use 120 elements for the resolution of the curves along the span, not for their "
         "accuracy.\n\n"
         "| Beam | Elements | M along the span | E·I·δ along the span | Deflection row | CalculiX | Closed form | "
         "Own difference |\n|---|---|---|---|---|---|---|---|\n";
    for (const MeshStudyBeam& s : in.meshStudy) {
        // checks and elements run in parallel: entry i of one belongs to entry i of the other, so
        // elements needs at least as many entries as checks.
        for (size_t i = 0; i < s.checks.size(); ++i) {
            const BeamCheck& c = s.checks[i];
            // The row can be missing, hence the test of r before it is used in the cells below.
            // The two span columns depend on the beam's hasCalculix, the CalculiX value on that of
            // the row.
            const CheckRow* r = DeflectionRow(c);
            d << "| " << c.beam.id << " | " << s.elements[i] << " | "
              << (c.hasCalculix ? Difference(c.curves.CalculixLargestM()) : "-") << " | "
              << (c.hasCalculix ? Difference(c.curves.CalculixLargestD()) : "-") << " | "
              << (r ? r->quantity : "-") << " | " << (r && r->hasCalculix ? Value(r->calculix) : "-") << " | "
              << (r ? Value(r->closedForm) : "-") << " | "
              << (r && r->hasCalculix ? Difference(r->OwnCalculixVsClosedForm()) : "-") << " |\n";
        }
    }
    d << "\nThe decks and results of every mesh are kept beside the others (S1-03-e30.inp …).\n\n";
}

// Explains the value where CalculiX is furthest from the closed form by its own size. It shows the
// usual model first and then the same beam with a much stiffer shear modulus: if the difference
// shrinks with 1/G, shear deformation of the model is its cause.
void LocalDifference(std::ostream& d, const DocumentInput& in) {
    // A negative index means that no beam was chosen. The test has to come before the cast to
    // size_t, which would turn -1 into a huge index.
    if (in.localBeam < 0) return;
    const BeamCheck& usual = in.checks[size_t(in.localBeam)];
    const CheckRow* a = RowOf(usual, in.localQuantity);
    const CheckRow* b = RowOf(in.stiffShear, in.localQuantity);
    // Without the row there is nothing to explain, and this return precedes the heading. A missing
    // row in the stiffer run, by contrast, only drops the second paragraph.
    if (!a) return;
    const Beam& beam = usual.beam;
    // Two measures of one difference are set side by side: against the value itself, where it
    // looks large, and against the largest deflection of the beam, which is what the tolerance
    // applies to. The unit t·m³ is typed in, so the chosen quantity has to be a deflection.
    d << "## Where CalculiX differs locally\n\n"
         "Against its own size, the CalculiX value that differs most from the closed form is "
      << in.localQuantity << " of " << beam.id << " (" << beam.note << ", span " << Metres(beam.span) << "): "
      << Value(a->calculix) << " against " << Value(a->closedForm) << " t·m³, "
      << Difference(a->OwnCalculixVsClosedForm()) << " of its own size, while the program agrees with the closed "
      << "form to " << Difference(a->OwnProgramVsClosedForm())
      << ". Measured against the largest deflection of the beam it is " << Difference(a->CalculixVsClosedForm())
      << ", within the tolerance: the value is small because it lies next to a support.\n\n";
    if (b && b->hasCalculix) {
        // The deck name is built with 100 * kShearFactor and has to name the deck of
        // in.stiffShear. G = 10000 × E and the remark about a tenth of the difference are plain
        // text, not computed, so they need checking again when another beam is chosen.
        d << "The difference is shear deformation of the finite-element model. The same beam solved with a shear "
             "modulus a hundred times stiffer (G = 10000 × E, deck "
          << DeckName(beam, 120, 100 * kShearFactor) << ".inp) gives " << Value(b->calculix) << ", "
          << Difference(b->OwnCalculixVsClosedForm())
          << " of its own size: the difference falls with 1/G. The program, an Euler–Bernoulli beam, has no "
             "shear deformation by design, and neither have the closed forms. Beam theory (Timoshenko) puts the "
             "shear deflection under a point load P at a on a simple beam at P·a·b / (L·κ·G·A), "
             "b = L − a, κ = 5/6, which is about a tenth of the difference found here: within a section depth of "
             "the support (the square section of the model is "
          << Metres(beam.span / 80.0)
          << " deep) the bricks carry part of the load straight into the support, a local shear strain that beam "
             "theory does not describe. The deflection there is almost nothing, so this strain is a large part of "
             "it; it is no fault of the program.\n\n";
    }
}

void Tables(std::ostream& d, const DocumentInput& in) {
    d << "## Tables\n\n"
         "One table per support and load type. Positions x are in m from the left end. \"-\" marks a column "
         "that was not computed, and an own difference of a value that is 0 in the closed form.\n\n";
    // The tables are built anew here, by the same function the summary uses, so both have the same
    // tables in the same order. They point into in.checks, which stays alive through the loop.
    for (const Table& t : TablesOf(in.checks)) BeamTable(d, t);
}

} // namespace

// The order of this list is the order of the document. The list is built on the first call and
// kept, so the returned reference stays valid. A new section needs a function with the
// SectionWriter signature and an entry here.
const std::vector<SectionWriter>& DocumentSections() {
    static const std::vector<SectionWriter> sections = {
        Header,        Summary,      Assumptions,     Method, Formulas,       CalculixModel,
        Textbook,      MeshStudy,    LocalDifference, Plots,  DesignSummary, WorkedExamples,
        CombinationExample, Tables,  DesignTables, SpanLinesSection,
    };
    return sections;
}

// Nothing is written between two sections, so a section has to end with a blank line of its own;
// otherwise the next heading would run into its last table or paragraph.
std::string VerificationDocument(const DocumentInput& in) {
    std::ostringstream d;
    for (SectionWriter write : DocumentSections()) write(d, in);
    return d.str();
}

// Tests the start of a single line, passed without a line break before it. It serves to leave out
// the lines that may differ when two runs of the document are compared.
bool IsRunLine(const std::string& line) { return line.starts_with(kMadeLabel) || line.starts_with(kRunTimeLabel); }

// Lists seven pictures, the six load types and then the mixed loads, in the order the plots
// section shows them. Each pairs one simple beam with one cantilever.
std::vector<PlotFile> PlotFiles(const std::string& folder) {
    std::vector<PlotFile> plots;
    for (int group : {1, 2, 3, 4, 5, 6, 0}) {
        const std::string g = group == 0 ? "M" : std::to_string(group);
        const std::string name = group == 0 ? "mixed.png" : "type" + g + ".png";
        // Group 3 gives type3.png with beams S3-07 and C3-07; group 0 gives mixed.png with SM-04
        // and CM-04. The ids must exist among the checked beams, or Plots prints a dash for their
        // difference.
        plots.push_back({group, folder + "/" + name, "S" + g + (group ? "-07" : "-04"), "C" + g + (group ? "-07" : "-04")});
    }
    return plots;
}

} // namespace rys::verify
