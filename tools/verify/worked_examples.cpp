// The three worked examples of the design check, written out as an engineer
// checks a member by hand: each step's formula, the member's numbers put in,
// the hand value, the program's value and what the report prints. The load
// effects use the textbook formulas of the examples' loads, not the general
// closed forms, so they are a third way to the same numbers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/verify/design_document.h"
#include "tools/verify/number_text.h"

namespace rys::verify {
namespace {

// kN in one tonne-force: it turns SI loads into t, and with a factor of 100 it turns N/mm² into
// kgf/cm².
constexpr double kUnit = 9.80665;

// Six significant digits, for the text alone. The hand values are computed from the full doubles,
// so working a line again from its printed numbers can differ in the last digits.
std::string G(double v) { return Format("%.6g", v); }

// A cell of a Markdown table: a bar of |x| would end the cell.
std::string Cell(std::string text) {
    // The step of 2 passes over the backslash and the bar just written; a step of 1 would find the
    // same bar again and never end. "|x|" becomes "\|x\|".
    for (size_t at = 0; (at = text.find('|', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\|");
    return text;
}

// Writes the rows of one example's table. Step and Text share the counter, so the numbering runs
// on through both; the stream and the check are references and must outlive the writer.
struct Writer {
    std::ostream& d;
    const DesignCheck& c;
    int step = 0;

    // Matches by prefix and takes the first hit, so the order of c.rows matters: "Z" also fits
    // "Ze", and the row of Z has to come first. A quantity without a row gives null, which Step
    // prints as a dash and empty cells.
    const DesignRow* Row(const std::string& quantity) const {
        for (const DesignRow& r : c.rows) {
            if (r.quantity.starts_with(quantity)) return &r;
        }
        return nullptr;
    }
    // A step with the program's value and the report's text of row `quantity`.
    void Step(const std::string& what, const std::string& formula, const std::string& numbers, double hand,
              const std::string& unit, const std::string& quantity = "") {
        const DesignRow* r = quantity.empty() ? nullptr : Row(quantity);
        std::string shown;
        if (r) {
            // The decimals follow from the unit of the last printed digit: 0.01 gives -log10 = 2
            // decimals and 1 gives 0. A unit of 10 gives -1, which is raised to 0. lround absorbs
            // the small error of the logarithm.
            const int decimals = std::max(0, int(std::lround(-std::log10(r->unitOfShown))));
            shown = Format(("%." + std::to_string(decimals) + "f").c_str(), r->shown);
        }
        // The nine cells must match the header that WorkedExample writes. Formula, numbers and
        // printed text go through Cell because they can hold bars; `what` and `unit` go in as they
        // are, so callers must keep bars out of them.
        d << "| " << ++step << " | " << what << " | " << Cell(formula) << " | " << Cell(numbers) << " | " << Value(hand)
          << " | " << unit << " | " << (r && r->hasProgram ? Value(r->program) : "-") << " | " << shown << " | "
          << (r ? "`" + Cell(r->printed) + "`" : "") << " |\n";
    }
    // A step without numbers: three filled cells and six empty ones, to keep the nine columns.
    void Text(const std::string& what, const std::string& text) {
        d << "| " << ++step << " | " << what << " | " << Cell(text) << " | | | | | | |\n";
    }
};

// The load effects of each example by the textbook formulas.
struct Effects {
    std::string mFormula, mNumbers, qlFormula, qlNumbers, qrFormula, qrNumbers, dFormula, dNumbers;
    double M = 0, QL = 0, QR = 0, EID = 0;
};

// Picks the formulas by the member's id and reads its load rows by fixed index, so the order of
// the loads in the design set matters here. The last branch takes every id but W1 and W2; a
// further worked member needs a branch of its own.
Effects EffectsOf(const DesignMember& m) {
    const BeamRecord& b = m.beam;
    // Divides the loads alone, as the lengths are in m in both unit systems.
    const double k = m.inputUnit == UnitSI ? kUnit : 1.0;
    const double L = b.Span;
    Effects e;
    if (m.id == "W1") {
        const double q = double(b.LoadValue[0]) * b.LoadHeight[0] / k, P = double(b.LoadValue[1]) / k;
        // With q = 1, P = 2 and L = 4: M = 2 + 2 = 4, QL = QR = 2 + 1 = 3 and EID = 3.333 + 2.667
        // = 6.
        e.M = q * L * L / 8 + P * L / 4;
        e.QL = e.QR = q * L / 2 + P / 2;
        e.EID = 5 * q * std::pow(L, 4) / 384 + P * std::pow(L, 3) / 48;
        e.mFormula = "q·L²/8 + P·L/4, q = w·H, P at mid-span";
        e.mNumbers = G(q) + " × " + G(L) + "² / 8 + " + G(P) + " × " + G(L) + " / 4";
        e.qlFormula = e.qrFormula = "q·L/2 + P/2";
        e.qlNumbers = e.qrNumbers = G(q) + " × " + G(L) + " / 2 + " + G(P) + " / 2";
        e.dFormula = "5·q·L⁴/384 + P·L³/48";
        e.dNumbers = "5 × " + G(q) + " × " + G(L) + "⁴ / 384 + " + G(P) + " × " + G(L) + "³ / 48";
    } else if (m.id == "W2") {
        const double q = double(b.LoadValue[0]) * b.LoadHeight[0] / k;
        // With q = 1 and L = 2, M, QL and EID all come to 2. QR keeps its initial 0.
        e.M = q * L * L / 2;
        e.QL = q * L;
        e.EID = q * std::pow(L, 4) / 8;
        e.mFormula = "q·L²/2 at the fixed end, q = w·H ÷ 9.80665";
        e.mNumbers = G(q) + " × " + G(L) + "² / 2";
        e.qlFormula = "q·L";
        e.qlNumbers = G(q) + " × " + G(L);
        e.qrFormula = "0 (a cantilever has one support)";
        e.qrNumbers = "";
        e.dFormula = "q·L⁴/8 at the free end";
        e.dNumbers = G(q) + " × " + G(L) + "⁴ / 8";
    } else {  // W3: a point load P at a and a uniform q over the span, taken at x ≥ a
        const double P = double(b.LoadValue[0]) / k, a = b.LoadLen[0][0], bb = L - a;
        const double q = double(b.LoadValue[1]) * b.LoadHeight[1] / k, x = b.CalcPos;
        // With P = 3, a = 1, q = 2, L = 3 and x = 2: M = 1 + 2 = 3, QL = 2 + 3 = 5 and QR = 1 + 3
        // = 4, which together carry the load of 9. EID = 1.167 + 1.833 = 3. The point-load terms
        // hold to the right of the load, so CalcPos must not lie left of a.
        e.M = P * a * (L - x) / L + q * x * (L - x) / 2;
        e.QL = P * bb / L + q * L / 2;
        e.QR = P * a / L + q * L / 2;
        e.EID = P * a * (L - x) * (L * L - a * a - (L - x) * (L - x)) / (6 * L) +
                q * x * (L * L * L - 2 * L * x * x + x * x * x) / 24;
        e.mFormula = "P·a·(L − x)/L + q·x·(L − x)/2 (x ≥ a; q < 0 upward)";
        e.mNumbers = G(P) + " × " + G(a) + " × (" + G(L) + " − " + G(x) + ") / " + G(L) + " + (" + G(q) + ") × " + G(x) +
                     " × (" + G(L) + " − " + G(x) + ") / 2";
        e.qlFormula = "P·(L − a)/L + q·L/2";
        e.qlNumbers = G(P) + " × " + G(bb) + " / " + G(L) + " + (" + G(q) + ") × " + G(L) + " / 2";
        e.qrFormula = "P·a/L + q·L/2";
        e.qrNumbers = G(P) + " × " + G(a) + " / " + G(L) + " + (" + G(q) + ") × " + G(L) + " / 2";
        e.dFormula = "P·a·(L − x)·(L² − a² − (L − x)²)/(6L) + q·x·(L³ − 2L·x² + x³)/24";
        e.dNumbers = G(P) + " × " + G(a) + " × " + G(L - x) + " × (" + G(L) + "² − " + G(a) + "² − " + G(L - x) +
                     "²) / (6 × " + G(L) + ") + (" + G(q) + ") × " + G(x) + " × (" + G(L) + "³ − 2 × " + G(L) + " × " +
                     G(x) + "² + " + G(x) + "³) / 24";
    }
    return e;
}

// The section, strength and limit steps show the values of c.expected, with the formula as text
// beside them. From the moment on, the load effects come from EffectsOf, and deflection, stresses
// and span ratio are worked out here from them, so a fault in the general closed forms would show
// up as a difference.
void WorkedExample(std::ostream& d, const DesignCheck& c) {
    const DesignMember& m = c.member;
    const BeamRecord& b = m.beam;
    const DesignValues& v = c.expected;
    d << "### Worked example " << m.id << "\n\n" << m.note << ".\n\n"
      << "| Step | What | Formula | With the numbers | Hand value | Unit | Program | In the report's units | "
         "Report prints |\n|---|---|---|---|---|---|---|---|---|\n";
    Writer w{d, c};
    // From mm to cm, for the printed numbers. A section of 120 × 240 mm reads 12 × 24³ / 12 =
    // 13824 cm⁴.
    const double h = b.Depth / 10.0, bw = b.Width / 10.0;
    if (b.SectionShape == ShapeRectangle) {
        w.Step("moment of inertia", "I = b·h³/12", G(bw) + " × " + G(h) + "³ / 12", v.I, "cm⁴", "I");
        w.Step("section modulus", "Z = b·h²/6", G(bw) + " × " + G(h) + "² / 6", v.Z, "cm³", "Z");
        w.Step("area", "A = b·h", G(bw) + " × " + G(h), v.A, "cm²", "A");
    } else if (b.SectionShape == ShapeRoundLog) {
        // The depth serves as the diameter of a log; the width plays no part.
        w.Step("moment of inertia", "I = π·d⁴/64", "π × " + G(h) + "⁴ / 64", v.I, "cm⁴", "I");
        w.Step("section modulus", "Z = π·d³/32", "π × " + G(h) + "³ / 32", v.Z, "cm³", "Z");
        w.Step("area", "A = π·d²/4", "π × " + G(h) + "² / 4", v.A, "cm²", "A");
    } else {
        w.Step("moment of inertia", "I = Io, typed in", "", v.I, "cm⁴", "I");
        w.Step("section modulus", "Z = Zo, typed in", "", v.Z, "cm³", "Z");
        w.Step("area", "A = Ao, typed in", "", v.A, "cm²", "A");
    }
    w.Step("effective section modulus", "Ze = Z·EffZ/100", G(v.Z) + " × " + G(b.EffZ) + " / 100", v.Ze, "cm³", "Ze");
    w.Step("effective area", "Ae = A·EffA/100", G(v.A) + " × " + G(b.EffA) + " / 100", v.Ae, "cm²", "Ae");
    const BaseStrengths base = ClassBaseStrengths(b.SpeciesClass);
    // A positive classFbo means the user has set the class's values, so the base strengths looked
    // up above do not enter the text. The Fbo and Fso steps name no row in either branch and show
    // a dash for the program.
    if (m.classFbo > 0) {
        w.Step("Fb/3 of the class", "the user's value of the class (allowable stress editor)", "", v.Fbo, "kgf/cm²");
        w.Step("Fs/3 of the class", "the user's value", "", v.Fso, "kgf/cm²");
        w.Step("Young's modulus", "E = the user's value", "", v.E, "kgf/cm²", "E =");
    } else {
        // The base strengths are in N/mm²: 22.2 / 3 = 7.4 N/mm², which is 75.459 kgf/cm².
        w.Step("Fb/3 from the base strength", "Fbo = Fb/3 ÷ 9.80665 × 100", G(base.Fb) + " / 3 / 9.80665 × 100", v.Fbo,
               "kgf/cm²");
        w.Step("Fs/3 from the base strength", "Fso = Fs/3 ÷ 9.80665 × 100", G(base.Fs) + " / 3 / 9.80665 × 100", v.Fso,
               "kgf/cm²");
        w.Step("Young's modulus", "E = E₀ ÷ 9.80665 × 100", G(base.E) + " / 9.80665 × 100", v.E, "kgf/cm²", "E =");
    }
    // The check works with a third of the base strength while the report prints the whole, so the
    // step multiplies back.
    w.Step("base strength printed", "Fb = 3·Fbo", "3 × " + G(v.Fbo), 3 * v.Fbo, "kgf/cm²", "Fb");
    w.Step("", "Fs = 3·Fso", "3 × " + G(v.Fso), 3 * v.Fso, "kgf/cm²", "Fs");
    const int eff = b.ShortTerm ? b.EffEoShort : b.EffEoLong;
    w.Step("effective Young's modulus", std::string("Ee = E·") + (b.ShortTerm ? "EffEoShort" : "EffEoLong") + "/100",
           G(v.E) + " × " + G(eff) + " / 100", v.Ee, "kgf/cm²", "Ee");
    const double k = m.factors.DurationFactor;
    w.Step("allowable bending stress", "fb = k·Fbo·Cf·Cb·Fsys",
           G(k) + " × " + G(v.Fbo) + " × " + G(b.Cf) + " × " + G(b.Cb) + " × " + G(m.factors.Fsys), v.fb, "kgf/cm²", "fb");
    w.Step("allowable shear stress", "fs = k·Fso·Fsys", G(k) + " × " + G(v.Fso) + " × " + G(m.factors.Fsys), v.fs,
           "kgf/cm²", "fs");
    const Effects e = EffectsOf(m);
    const bool simple = b.Support == SupportSimple;
    w.Step(simple ? "moment at x = " + G(b.CalcPos) + " m" : "moment at the fixed end", e.mFormula, e.mNumbers, e.M,
           "t·m", "M");
    w.Step("shear at the left end", e.qlFormula, e.qlNumbers, e.QL, "t", "QL");
    w.Step("shear at the right end", e.qrFormula, e.qrNumbers, e.QR, "t", "QR");
    w.Step("α·QL", "α·QL, α = " + G(v.alpha), G(v.alpha) + " × " + G(e.QL), v.alpha * e.QL, "t", "α·QL");
    w.Step("E·I·δ", e.dFormula, e.dNumbers, e.EID, "t·m³");
    // t·m³ times 10⁶ gives t·cm³, and Ee / 1000 is in t/cm², so the result is in cm: 0.5 t·m³ with
    // Ee = 50000 and I = 10000 gives 500000 / (50 × 10000) = 1 cm.
    const double delta = e.EID * 1e6 / ((v.Ee / 1000) * v.I);
    w.Step("deflection", "δ = E·I·δ·10⁶/((Ee/1000)·I)",
           G(e.EID) + " × 10⁶ / ((" + G(v.Ee) + " / 1000) × " + G(v.I) + ")", delta, "cm", "δ");
    // 10⁵ turns t·m into kgf·cm: 1 t·m on Ze = 1000 cm³ gives 100 kgf/cm².
    const double sigma = e.M * 1e5 / v.Ze;
    w.Step("bending stress", "σ = M·10⁵/Ze", G(e.M) + " × 10⁵ / " + G(v.Ze), sigma, "kgf/cm²", "σ");
    // Absolute values, since an upward load can make a shear negative. This keeps tau from being
    // negative, and the judgement compares it without fabs.
    const double q = std::max(std::fabs(e.QL), std::fabs(e.QR));
    const double tau = v.alpha * q * 1e3 / v.Ae;
    w.Step("shear stress", "τ = α·max(|QL|, |QR|)·10³/Ae", G(v.alpha) + " × " + G(q) + " × 10³ / " + G(v.Ae), tau,
           "kgf/cm²", "τ");
    // The span goes from m to cm: 4 m over 1 cm gives 400. The ratio takes the sign of the
    // deflection, hence the fabs in the judgement, and the deflection must not be 0.
    const double ratio = b.Span * 100 / delta;
    w.Step("span ratio", "L/δ = 100·L/δ", "100 × " + G(b.Span) + " / " + G(delta), ratio, "", "L/δ");
    const std::string limits = v.ownLimits ? std::string("the member's own ") + (b.ShortTerm ? "short-term" : "long-term")
                                                 + " limits"
                                           : std::string("the default limits of a ") + (simple ? "simple beam" : "cantilever") +
                                                 (b.ShortTerm ? ", short term" : ", long term");
    w.Step("deflection limit", limits, "", v.limit, "cm", "deflection limit");
    w.Step("span-ratio limit N", limits, "", v.N, "", "N");
    const auto ok = [](bool good) { return good ? "OK" : "NG"; };
    // A value equal to its limit passes. The ratio is compared the other way round, because a
    // larger L/δ means a stiffer member. The program's four flags follow in the same order:
    // bending, shear, deflection, ratio.
    w.Text("judgement", std::string("|σ| ") + (std::fabs(sigma) <= v.fb ? "≦" : "＞") + " fb: " + ok(std::fabs(sigma) <= v.fb) +
                            "; |τ| " + (tau <= v.fs ? "≦" : "＞") + " fs: " + ok(tau <= v.fs) + "; |δ| " +
                            (std::fabs(delta) <= v.limit ? "≦" : "＞") + " " + G(v.limit) + " cm: " +
                            ok(std::fabs(delta) <= v.limit) + "; |L/δ| " + (std::fabs(ratio) >= v.N ? "≧" : "＜") +
                            " " + std::to_string(v.N) + ": " + ok(std::fabs(ratio) >= v.N) +
                            " (the program: " + (c.programNg[0] ? "NG" : "OK") + ", " + (c.programNg[1] ? "NG" : "OK") +
                            ", " + (c.programNg[2] ? "NG" : "OK") + ", " + (c.programNg[3] ? "NG" : "OK") + ")");
    // The closing sentence gives the largest of three relative differences, so the expected M, QL
    // and E·I·δ must not be 0. QR stays out: for the cantilever it is 0 and could not be divided
    // by.
    d << "\nThe hand values are in the internal units (t, m, cm, kgf/cm²); \"In the report's units\" is the hand "
         "value as the report must print it, in its output units ("
      << (m.outputUnit == UnitSI ? "SI: forces × 9.80665 in kN, stresses in N/cm²" : "conventional: kg and kg/cm²")
      << "), rounded as the design check tables say. The hand value of each step agrees with the general formulas "
         "of the design check (its table, ["
      << m.id << "](#design-" << (m.id == "W1" ? "w1" : m.id == "W2" ? "w2" : "w3") << ")) to "
      << Difference(std::max({std::fabs(e.M - v.M) / std::fabs(v.M), std::fabs(e.EID - v.EIDelta) / std::fabs(v.EIDelta),
                              std::fabs(e.QL - v.QL) / std::fabs(v.QL)}))
      << " of its value (M, QL and E·I·δ).\n\n";
}

} // namespace

void WorkedExamples(std::ostream& d, const DocumentInput& in) {
    d << "## Worked examples\n\n"
         "Three members of the design check, step by step as an engineer checks a member by hand. Each number "
         "stands beside the program's value and the line the calculation report prints for it.\n\n";
    // The examples come in the order of kWorkedMembers, whatever the order of the design checks.
    // An id that in.design lacks is left out without a message.
    for (const char* id : kWorkedMembers) {
        for (const DesignCheck& c : in.design) {
            if (c.member.id == id) WorkedExample(d, c);
        }
    }
}

} // namespace rys::verify
