// The load combinations of a heavy-snow roof beam worked out by hand from
// the rules the program follows:
//
//   q      = qG + qP + s·qS, s = 0 (長期 G+P), 0.7 (長期積雪), 1 (短期積雪);
//            q = w·H ÷ 9.80665 t/m for a row of w kN/m² over a width H
//   M      = q·L²/8, Q = q·L/2, E·I·δ = 5·q·L⁴/384 (uniform over the span)
//   fb, fs = k·Fb/3·Cf·Cb·Fsys, k·Fs/3·Fsys, k = 1.10, 1.43, 1.60
//   σ      = M·10⁵/Ze, τ = α·Q·10³/Ae
//   δ      = E·I·δ·10⁶/((Ee/1000)·I), Ee = E·EffEoLong/100 for the long-term
//            combinations, E·EffEoShort/100 for the short-term one
//   judged σ/fb and τ/fs always, δ/δa and N/(L/δ) for the long-term ones
#include "tools/verify/combination_example.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "materials/default_data_file.h"
#include "model/class_values.h"
#include "model/load_combinations.h"
#include "model/rys_cal.h"
#include "tools/verify/design_set.h"
#include "tools/verify/number_text.h"

namespace rys::verify {
namespace {

// Serves two conversions: kN to t by dividing, and N/mm² to kgf/cm² by dividing and multiplying by
// 100, so 1 N/mm² is 10.197 kgf/cm².
constexpr double kUnit = 9.80665;

std::string G(double v) { return Format("%.6g", v); }

// Divides by the larger magnitude, so swapping the arguments changes nothing: 100 against 99 gives
// 0.01. Two zeros count as equal instead of dividing 0 by 0.
double Relative(double hand, double program) {
    const double scale = std::max(std::fabs(hand), std::fabs(program));
    return scale == 0 ? 0 : std::fabs(hand - program) / scale;
}

// One row of the comparison table. The hand value is reached through a pointer to member and the
// program's through a function; a null function means there is no program value to compare, and
// the cell shows a dash.
struct Line {
    const char* quantity;
    const char* formula;
    double CombinationHand::*hand;
    double (*program)(const CombinationResult&);
    bool longTermOnly = false;
};

// Built once, on the first call. The order here is the order of the rows in the document.
const std::vector<Line>& Lines() {
    static const std::vector<Line> lines = {
        {"q (t/m)", "qG + qP + s·qS", &CombinationHand::q, nullptr},
        {"M (t·m)", "q·L²/8", &CombinationHand::M, [](const CombinationResult& r) { return double(r.result.M); }},
        {"Q (t)", "q·L/2", &CombinationHand::Q,
         [](const CombinationResult& r) { return std::max(std::fabs(double(r.result.QL)), std::fabs(double(r.result.QR))); }},
        {"fb (kgf/cm²)", "k·Fb/3·Cf·Cb·Fsys", &CombinationHand::fb,
         [](const CombinationResult& r) { return double(r.result.fb); }},
        {"σ (kgf/cm²)", "M·10⁵/Ze", &CombinationHand::sigma, [](const CombinationResult& r) { return double(r.result.Sigma); }},
        {"fs (kgf/cm²)", "k·Fs/3·Fsys", &CombinationHand::fs, [](const CombinationResult& r) { return double(r.result.fs); }},
        {"τ (kgf/cm²)", "α·Q·10³/Ae", &CombinationHand::tau, [](const CombinationResult& r) { return double(r.result.Tau); }},
        {"Ee (kgf/cm²)", "E·EffEo/100 (long or short term)", &CombinationHand::Ee,
         [](const CombinationResult& r) { return double(r.result.Ee); }},
        {"δ (cm)", "5·q·L⁴/384·10⁶/((Ee/1000)·I)", &CombinationHand::delta,
         [](const CombinationResult& r) { return double(r.result.Delta); }},
        {"L/δ", "100·L/δ", &CombinationHand::spanRatio, [](const CombinationResult& r) { return double(r.result.SpanRatio); }},
    };
    return lines;
}

// The order is shared with the ratios and with HandGoverning: indices 0 and 1 are judged for every
// combination, 2 and 3 only for long-term ones.
constexpr std::array<const char*, 4> kCheckNames = {"bending σ/fb", "shear τ/fs", "deflection δ/δa", "span ratio N/(L/δ)"};

} // namespace

// Builds the job in memory, so the hand calculation and the program start from the same record.
// The member is number 1, and both sides read it back under that number.
Job CombinationExampleJob() {
    Job job;
    job.Defaults = BuiltInDefaults();
    job.InputUnit = job.OutputUnit = UnitSI;
    job.Info.UnitMode = 3;
    job.Info.MemberCount = 1;
    job.Info.ReportTitle = "多雪区域 屋根梁";
    job.SnowArea = SnowAreaHeavy;
    job.LongTermSnowFactor = DefaultLongTermSnowFactor;
    BeamRecord& b = job.Beam(1);
    b.Name = "屋根梁 R1";
    b.Width = 120;
    b.Depth = 300;
    b.Span = 3.64f;
    b.EffEoLong = 50;
    b.EffEoShort = 100;
    b.EffZ = b.EffA = 80;
    b.Cf = b.Cb = 1;
    b.SectionShape = ShapeRectangle;
    b.ShapeFactor = 1.5f;
    b.Support = SupportSimple;
    b.CalcPosMode = CalcPosMidSpan;
    // Half of the 3.64 m span, where a uniformly loaded simple beam has its largest moment, the
    // q·L²/8 of the hand calculation.
    b.CalcPos = 1.82f;
    b.SpeciesClass = 1;
    b.SpeciesName = "べいまつ";
    const std::array<float, 3> w = {1.0f, 0.3f, 4.5f};  // kN/m²: fixed, live, snow
    const std::array<int8_t, 3> cases = {LoadCaseFixed, LoadCaseLive, LoadCaseSnow};
    for (size_t i = 0; i < 3; ++i) {
        b.LoadType[i] = 4;
        b.LoadValue[i] = w[i];
        b.LoadLen[i] = {0, 3.64f, 0, 0};
        // The width in metres that turns kN/m² into kN/m: the snow row gives 4.5·0.91 = 4.095
        // kN/m, or 0.4176 t/m.
        b.LoadHeight[i] = 0.91f;
        b.LoadCase[i] = cases[i];
    }
    // Has to match the rows filled above, since CombinationHandValues sums exactly this many.
    b.LoadCount = 3;
    const ClassMaterial material = ClassMaterialValues(job, 0);
    b.Fbo = material.Fbo;
    b.Fso = material.Fso;
    b.Eo = material.Eo;
    job.Factor(1).DurationFactor = 1.1f;
    job.Factor(1).Fsys = 1.0f;
    SetUnitFactors(job);
    return job;
}

// Repeats the check in double from the typed data and the base strengths alone, without calling
// the routine under test. The result has one entry per combination, in the order in which
// CombinationExample pairs them with the program's results.
std::vector<CombinationHand> CombinationHandValues(const Job& job) {
    const BeamRecord& b = job.Beam(1);
    const BeamFactors& f = job.Factor(1);
    const BaseStrengths base = ClassBaseStrengths(b.SpeciesClass);
    // The section goes from mm to cm while the span stays in metres; the powers of ten further
    // down bring the two together.
    const double L = b.Span, bw = b.Width / 10.0, h = b.Depth / 10.0;
    const double I = bw * h * h * h / 12, Ze = bw * h * h / 6 * b.EffZ / 100, Ae = bw * h * b.EffA / 100;
    // F/3 is the part common to all combinations; k multiplies it below. A strength of 30 N/mm²
    // would become 101.97 kgf/cm².
    const double Fbo = base.Fb / 3 / kUnit * 100, Fso = base.Fs / 3 / kUnit * 100, E = base.E / kUnit * 100;
    std::array<double, 3> q{};  // G, P, S
    for (int i = 0; i < b.LoadCount; ++i) {
        const int c = b.LoadCase[size_t(i)];
        // A row that is neither snow nor live counts as fixed load. The three rows give 0.0928,
        // 0.0278 and 0.4176 t/m, and rows of the same case add up.
        q[size_t(c == LoadCaseSnow ? 2 : c == LoadCaseLive ? 1 : 0)] += double(b.LoadValue[size_t(i)]) * b.LoadHeight[size_t(i)] / kUnit;
    }
    const double limit = job.Defaults.SimpleDeflLimitLong, N = job.Defaults.SimpleSpanRatioLong;
    // Each entry is k, the share of the snow load, and 1 for a long-term combination or 0 for a
    // short-term one.
    std::vector<std::array<double, 3>> factors = {{1.10, 0, 1}};
    // Sits between the other two, so in a heavy-snow job index 1 is the long-term snow combination
    // and index 2 the short-term one; elsewhere the short-term one has index 1.
    if (job.SnowArea == SnowAreaHeavy) factors.push_back({1.43, job.LongTermSnowFactor, 1});
    factors.push_back({1.60, 1, 0});
    std::vector<CombinationHand> hand;
    for (const auto& [k, s, longTerm] : factors) {
        CombinationHand c;
        c.durationFactor = k;
        c.snowFactor = s;
        c.longTerm = longTerm != 0;
        // With a snow factor of 0.7 the three loads are 0.1206, 0.4129 and 0.5382 t/m.
        c.q = q[0] + q[1] + s * q[2];
        c.M = c.q * L * L / 8;
        c.Q = c.q * L / 2;
        c.EIDelta = 5 * c.q * std::pow(L, 4) / 384;
        c.Ee = E * (c.longTerm ? b.EffEoLong : b.EffEoShort) / 100;
        // The factor 10⁶ turns t·m³ into t·cm³, and Ee/1000 is in t/cm², so the quotient is in cm.
        c.delta = c.EIDelta * 1e6 / ((c.Ee / 1000) * I);
        // The span is converted to cm, so the ratio has no unit. It needs a deflection other than
        // zero, which this loaded member has.
        c.spanRatio = 100 * L / c.delta;
        c.fb = k * Fbo * b.Cf * b.Cb * f.Fsys;
        c.fs = k * Fso * f.Fsys;
        // t·m becomes kgf·cm by 1000·100. For G+P, M = 0.1998 t·m gives 19979/1440 = 13.87
        // kgf/cm².
        c.sigma = c.M * 1e5 / Ze;
        c.tau = b.ShapeFactor * c.Q * 1e3 / Ae;
        // Every ratio fails above 1. The span ratio is turned over for that, as a larger L/δ is
        // better: L/δ = 600 against N = 300 gives 0.5. A check that is not judged gets 0.
        c.ratios = {c.sigma / c.fb, c.tau / c.fs, c.longTerm ? c.delta / limit : 0, c.longTerm ? N / c.spanRatio : 0};
        hand.push_back(c);
    }
    return hand;
}

std::array<int, 4> HandGoverning(const std::vector<CombinationHand>& hand) {
    // -1 stands for a check that no combination has been judged on.
    std::array<int, 4> g{-1, -1, -1, -1};
    for (size_t k = 0; k < hand.size(); ++k) {
        for (size_t check = 0; check < 4; ++check) {
            // The 0 of an unjudged ratio must not enter: it would otherwise be taken as governing
            // if it came first.
            if (check >= 2 && !hand[k].longTerm) continue;
            // Only a strictly larger ratio takes over, so the earlier combination wins a tie.
            // Bending goes with q/k, here 0.110, 0.289 and 0.336, so index 2 governs it;
            // deflection compares only indices 0 and 1, and index 1 governs.
            if (g[check] < 0 || hand[k].ratios[check] > hand[size_t(g[check])].ratios[check]) g[check] = int(k);
        }
    }
    return g;
}

// Writes one section of a Markdown document to d. The tables pair hand[k] with program.results[k]
// by position, so both must hold the same combinations in the same order. The second parameter is
// not needed, because the example builds its own job.
void CombinationExample(std::ostream& d, const DocumentInput&) {
    const Job job = CombinationExampleJob();
    const BeamRecord& b = job.Beam(1);
    const std::vector<CombinationHand> hand = CombinationHandValues(job);
    const std::array<int, 4> governing = HandGoverning(hand);
    const CombinationCheck program = CalculateCombinations(job, 1);
    const BaseStrengths base = ClassBaseStrengths(b.SpeciesClass);

    d << "## Load combinations: a roof beam in a heavy-snow area\n\n"
         "A member whose load rows carry a load case (固定 G, 積載 P, 積雪 S) is checked under every combination of "
         "the job's snow area, each with its own allowable stresses; the program's values come from "
         "`CalculateCombinations`, the routine behind the result window, the report's combination pages and "
         "`quimrys-batch calc`. The hand values below are worked out here from the formulas alone.\n\n"
         "**Basis.** The combinations are those of 建築基準法施行令 第82条 (long-term G+P; in a 多雪区域 also "
         "the long-term snow combination G+P+0.7S; short-term snow G+P+S). The allowable stresses of timber "
         "are those of 第89条: 1.1·F/3 long-term and 2·F/3 short-term, in the snow combinations 1.3 times "
         "the long-term value (1.43·F/3) and 0.8 times the short-term value (1.60·F/3). The base strengths F "
         "(Fb, Fs) of the species are those of 平成12年建設省告示第1452号. Deflection is judged for the "
         "long-term combinations with the long-term effective Young's modulus; its 50 % stands for the "
         "deformation increase factor 2 of timber beams under long-term load in 平成12年建設省告示第1459号, "
         "and the limits are the member's or the default data's (δa and L/N), not the notice's own. The "
         "heavy-snow area and the snow load itself follow 平成12年建設省告示第1455号; the program does not "
         "derive them: the user sets the area and types the snow row. The way of checking a beam under these "
         "combinations, with the effective section ratios and the span ratio, follows the design guide "
         "木造軸組工法住宅の許容応力度設計. These sources are the basis of the rules; the program checks only "
         "bending, shear, deflection and span ratio of the member as typed, nothing further they ask.\n\n";
    // The figures of the member are printed from the job and the base strengths, so the text
    // follows a change in CombinationExampleJob; the words around them, such as the species and
    // the three uniform rows, are fixed.
    d << "**The member.** " << b.Name << ", " << G(b.Width) << " × " << G(b.Depth) << " mm, べいまつ (class "
      << int(b.SpeciesClass) << ": Fb = " << G(base.Fb) << ", Fs = " << G(base.Fs) << ", E = " << G(base.E)
      << " N/mm²), simple beam of span L = " << G(b.Span) << " m, effective ratios Z, A " << G(b.EffZ)
      << " %, E long-term " << G(b.EffEoLong) << " %, short-term " << G(b.EffEoShort) << " %, α = "
      << G(b.ShapeFactor) << ", Fsys = " << G(job.Factor(1).Fsys) << ". Three uniform rows over the whole span, "
      << "each over a width H = " << G(b.LoadHeight[0]) << " m: G " << G(b.LoadValue[0]) << ", P "
      << G(b.LoadValue[1]) << ", S " << G(b.LoadValue[2]) << " kN/m²; area 多雪区域, long-term snow factor "
      << G(job.LongTermSnowFactor) << ". Internal units: t, m, cm, kgf/cm² (1 kN = 1/9.80665 t). I = b·h³/12 = "
      << G(b.Width / 10.0 * std::pow(b.Depth / 10.0, 3) / 12) << " cm⁴, Ze = b·h²/6·" << G(b.EffZ) << "/100 = "
      << G(b.Width / 10.0 * std::pow(b.Depth / 10.0, 2) / 6 * b.EffZ / 100) << " cm³, Ae = b·h·" << G(b.EffA)
      << "/100 = " << G(b.Width / 10.0 * b.Depth / 10.0 * b.EffA / 100) << " cm²; long-term limits δa = "
      << G(job.Defaults.SimpleDeflLimitLong) << " cm and L/" << job.Defaults.SimpleSpanRatioLong
      << " (the default data's of a simple beam).\n\n";

    d << "| Quantity | Formula |";
    for (const CombinationResult& r : program.results) d << " " << CombinationLabel(r.combination) << " by hand | program |";
    d << "\n|---|---|";
    // Two separators per combination, one for the hand column and one for the program's, to match
    // the heading above.
    for (size_t k = 0; k < program.results.size(); ++k) d << "---|---|";
    d << "\n| k of F/3 | 1.10, 1.43, 1.60 |";
    for (size_t k = 0; k < hand.size(); ++k)
        d << " " << G(hand[k].durationFactor) << " | " << Value(program.results[k].combination.durationFactor) << " |";
    d << "\n| s of S | 0, " << G(job.LongTermSnowFactor) << ", 1 |";
    for (size_t k = 0; k < hand.size(); ++k)
        d << " " << G(hand[k].snowFactor) << " | " << Value(program.results[k].combination.snowFactor) << " |";
    d << "\n";
    // Collects the largest deviation over the quantities that have a program value and over the
    // judged ratios; the rows for k and s do not count.
    double largest = 0;
    for (const Line& line : Lines()) {
        d << "| " << line.quantity << " | " << line.formula << " |";
        for (size_t k = 0; k < hand.size(); ++k) {
            const double h = hand[k].*line.hand;
            d << " " << Value(h) << " | ";
            if (line.program) {
                const double p = line.program(program.results[k]);
                largest = std::max(largest, Relative(h, p));
                d << Value(p);
            } else {
                d << "-";
            }
            d << " |";
        }
        d << "\n";
    }
    for (size_t check = 0; check < 4; ++check) {
        d << "| " << kCheckNames[check] << " | " << (check < 2 ? "every combination" : "long-term ones") << " |";
        for (size_t k = 0; k < hand.size(); ++k) {
            const CombinationResult& r = program.results[k];
            // The same rule as in HandGoverning: the first two checks apply to every combination,
            // the others to long-term ones.
            const bool judged = check < 2 || hand[k].longTerm;
            if (!judged) {
                // A program value other than 0 is printed as it is, so a ratio the program should
                // have left out shows up beside the hand column's "not judged".
                d << " not judged | " << (r.ratios[check] == 0 ? "not judged" : Value(r.ratios[check])) << " |";
                continue;
            }
            largest = std::max(largest, Relative(hand[k].ratios[check], r.ratios[check]));
            // The two verdicts come from separate sources: the hand ratio is tested against 1
            // here, while the program's column shows its own judgement flag, so a disagreement is
            // visible even when the ratios round alike.
            d << " " << Format("%.4f", hand[k].ratios[check]) << (hand[k].ratios[check] <= 1 ? " OK" : " NG") << " | "
              << Format("%.4f", r.ratios[check]) << (r.judgement[check] ? " NG" : " OK") << " |";
        }
        d << "\n";
    }
    d << "\nLargest relative difference of the program from the hand values: " << Difference(largest)
      << " (the rounding of Singles).\n\n"
         "| Check | Governing by hand | Governing in the program | Agree |\n|---|---|---|---|\n";
    bool allAgree = true;
    for (size_t check = 0; check < 4; ++check) {
        // The hand index is looked up in the program's results to get a label, and the comparison
        // below is between labels.
        const std::string byHand = governing[check] < 0 ? "-" : CombinationLabel(program.results[size_t(governing[check])].combination);
        const int g = program.governing[check];
        const std::string byProgram = g < 0 ? "-" : CombinationLabel(program.results[size_t(g)].combination);
        allAgree = allAgree && byHand == byProgram;
        d << "| " << kCheckNames[check] << " | " << byHand << " | " << byProgram << " | "
          << (byHand == byProgram ? "yes" : "**NO**") << " |\n";
    }
    bool ng = false;
    for (const CombinationHand& c : hand) {
        // Unjudged ratios are 0 and so cannot turn the member to NG.
        for (size_t check = 0; check < 4; ++check) ng = ng || c.ratios[check] > 1;
    }
    d << "\nThe member is " << (ng ? "NG" : "OK") << " by hand and " << (program.judgement[JudgeAny] ? "NG" : "OK")
      << " in the program" << (allAgree && ng == (program.judgement[JudgeAny] != 0) ? "." : ": **they differ**.")
      << " The short-term snow combination's deflection, with the short-term modulus, is shown and not judged. "
         "The same member is examples/snow_roof.Rys (with its side file snow_roof.cases.json), whose report "
         "prints these combinations on its combination page.\n\n";
}

} // namespace rys::verify
