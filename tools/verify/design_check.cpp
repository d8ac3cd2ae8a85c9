/*
 * Recomputes a member's design from its formulas and holds the result against the program's
 * calculation and the text of its report. ExpectedDesign works from the member alone, through
 * section, strengths, closed-form forces, stresses, limits and flags. CheckDesign enters the same
 * member in a one-member job, calculates it, composes the report and picks out the calculation
 * table. Each quantity then becomes a row that carries the expected value, the program's value and
 * the number found in the printed cell, so a row can fail in the calculation, in the printing or
 * in both.
 */
#include "tools/verify/design_check.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

#include "materials/default_data_file.h"
#include "model/class_values.h"
#include "model/rys_cal.h"
#include "report/calc_sheet.h"
#include "tools/verify/closed_form.h"
#include "tools/verify/load_pieces.h"

namespace rys::verify {
namespace {

// Converts between the two unit systems: 1 t is 9.80665 kN, and 1 kgf/cm² is 9.80665 N/cm². SI
// loads are divided by it and values shown in SI are multiplied by it.
constexpr double kUnit = 9.80665;
constexpr double kPi = 3.14159265358979323846;

// The default deflection limits of a new default data file: (cm, N) for a
// simple beam long and short term, a cantilever long and short term.
struct DefaultLimit {
    double limit;
    int N;
};
constexpr DefaultLimit kDefaultLimits[2][2] = {{{2.0, 300}, {3.0, 200}}, {{2.5, 250}, {3.5, 170}}};

// The member's loads in t (t/m²), as a beam of the statics check.
Beam StaticsBeam(const DesignMember& m) {
    const BeamRecord& b = m.beam;
    const double k = m.inputUnit == UnitSI ? kUnit : 1.0;
    Beam beam;
    beam.id = m.id;
    beam.support = b.Support == SupportCantilever ? Support::Cantilever : Support::Simple;
    beam.span = b.Span;
    for (int i = 0; i < b.LoadCount; ++i) {
        LoadRow r;
        r.type = b.LoadType[size_t(i)];
        // The division is done in double and narrowed once; an SI load of 19.6133 becomes 2.
        r.value = float(double(b.LoadValue[size_t(i)]) / k);
        r.len = b.LoadLen[size_t(i)];
        r.height = b.LoadHeight[size_t(i)];
        beam.rows.push_back(r);
    }
    return beam;
}

// A measurer of fixed pitch: the report's cell texts do not depend on it.
class PitchMeasurer : public report::TextMeasurer {
public:
    double TextWidth(const report::FontSpec& font, std::string_view utf8) const override {
        return double(utf8.size()) * font.size * 10.0;
    }
    double LineHeight(const report::FontSpec& font) const override { return font.size * 24.0; }
    double Ascent(const report::FontSpec& font) const override { return font.size * 18.0; }
};

// The numbers of a printed text, in order: a digit run with an optional
// fraction and minus sign that does not continue a word ("cm2" holds none).
std::vector<double> NumbersIn(const std::string& text) {
    std::vector<double> numbers;
    for (size_t i = 0; i < text.size();) {
        // A minus counts only directly before a digit. The casts matter because isdigit is
        // undefined for negative char values, which the bytes of UTF-8 text can be.
        const bool minus = text[i] == '-' && i + 1 < text.size() && std::isdigit((unsigned char)text[i + 1]);
        const bool digit = std::isdigit((unsigned char)text[i]);
        // Looking at the previous character also keeps the rest of a skipped run from starting a
        // number: "b2.5" gives nothing. A minus after a digit only separates, so "3-5" gives 3 and
        // 5.
        const bool afterWord = i > 0 && (std::isalpha((unsigned char)text[i - 1]) || text[i - 1] == '.' ||
                                         std::isdigit((unsigned char)text[i - 1]));
        if ((minus || digit) && !afterWord) {
            size_t end = i + (minus ? 1 : 0);
            while (end < text.size() && (std::isdigit((unsigned char)text[end]) || text[end] == '.')) ++end;
            numbers.push_back(std::stod(text.substr(i, end - i)));
            i = end;
        } else {
            ++i;
        }
    }
    return numbers;
}

// Lines count from 0. A line that does not exist gives an empty text, in which NumbersIn finds
// nothing, so the row that asked for it does not agree.
std::string LineOf(const std::string& text, size_t line) {
    size_t start = 0;
    for (size_t k = 0; k < line; ++k) {
        const size_t at = text.find('\n', start);
        if (at == std::string::npos) return {};
        start = at + 1;
    }
    // On the last line find returns npos; the count is then larger than the text and substr cuts
    // it at the end.
    return text.substr(start, text.find('\n', start) - start);
}

} // namespace

// Same order as `ng`, with a value above 1 meaning the check fails. The last ratio is turned over
// because a large L/δ is the good side: N = 300 against L/δ = 600 gives 0.5.
std::array<double, 4> DesignValues::Ratios() const {
    return {std::fabs(sigma) / fb, std::fabs(tau) / fs, std::fabs(delta) / limit,
            spanRatio == 0 ? INFINITY : double(N) / std::fabs(spanRatio)};
}

BaseStrengths ClassBaseStrengths(int speciesClass) {
    // べいまつ, ひのき, べいつが, べいすぎ, 集成材, その他, あかまつ, からまつ
    static const BaseStrengths table[8] = {{28.2, 2.4, 9800}, {26.7, 2.1, 8820},  {25.2, 2.1, 7840},
                                           {22.2, 1.8, 6860}, {28.2, 2.4, 11760}, {29.4, 2.4, 8330},
                                           {28.2, 2.4, 7840}, {26.7, 2.1, 7840}};
    // Classes count from 1, and a number outside 1 to 8 gives a default BaseStrengths. The table
    // is in N/mm², which the callers convert.
    return speciesClass >= 1 && speciesClass <= 8 ? table[speciesClass - 1] : BaseStrengths{};
}

DesignValues ExpectedDesign(const DesignMember& member) {
    const BeamRecord& b = member.beam;
    const BeamFactors& f = member.factors;
    DesignValues v;
    // Millimetres to centimetres: a 120 × 240 section gives w = 12 and h = 24, hence I = 13824
    // cm⁴, Z = 1152 cm³ and A = 288 cm².
    const double w = b.Width / 10.0, h = b.Depth / 10.0;
    switch (b.SectionShape) {
    case ShapeRectangle:
        v.I = w * h * h * h / 12.0, v.Z = w * h * h / 6.0, v.A = w * h, v.alpha = 1.5;
        break;
    case ShapeRoundLog:
        // The depth serves as the diameter of a log; the width plays no part.
        v.I = kPi * std::pow(h, 4) / 64.0, v.Z = kPi * std::pow(h, 3) / 32.0, v.A = kPi * h * h / 4.0;
        v.alpha = 4.0 / 3.0;
        break;
    default:
        v.I = b.Io, v.Z = b.Zo, v.A = b.Ao, v.alpha = 1.0;
        break;
    }
    v.Ze = v.Z * b.EffZ / 100.0;
    v.Ae = v.A * b.EffA / 100.0;

    const BaseStrengths base = ClassBaseStrengths(b.SpeciesClass);
    // A positive class value of the member is used as it stands, already in kgf/cm². Otherwise a
    // third of the base strength is converted: 28.2 N/mm² gives 9.4, then about 95.85 kgf/cm².
    v.Fbo = member.classFbo > 0 ? member.classFbo : base.Fb / 3.0 / kUnit * 100.0;
    v.Fso = member.classFso > 0 ? member.classFso : base.Fs / 3.0 / kUnit * 100.0;
    v.Eo = member.classEo > 0 ? member.classEo : base.E / kUnit * 100.0;
    const bool shortTerm = b.ShortTerm == 1;
    v.E = v.Eo;
    v.Ee = v.Eo * (shortTerm ? b.EffEoShort : b.EffEoLong) / 100.0;
    v.fb = double(f.DurationFactor) * v.Fbo * b.Cf * b.Cb * f.Fsys;
    v.fs = double(f.DurationFactor) * v.Fso * f.Fsys;

    const Beam beam = StaticsBeam(member);
    const ClosedForm closed(beam.support, beam.span, PiecesOf(beam));
    const bool simple = beam.support == Support::Simple;
    // A simple beam is judged at the given position or at midspan, with no search for the largest
    // moment. For a cantilever the moment is taken at the fixed end, x = 0, and the deflection
    // below at the free end.
    const double x = simple ? (b.CalcPosMode == CalcPosGiven ? double(b.CalcPos) : b.Span / 2.0) : 0.0;
    v.M = closed.Moment(x);
    v.QL = closed.ReactionLeft();
    v.QR = simple ? closed.ReactionRight() : 0.0;
    v.alphaQL = v.alpha * v.QL;
    v.alphaQR = v.alpha * v.QR;
    v.EIDelta = closed.EIDeflection(simple ? x : double(b.Span));
    // E·I·δ in t·m³ is 10⁹ kgf·cm³, and dividing Ee by 1000 leaves 10⁶. With E·I·δ = 2, Ee =
    // 100000 and I = 20000 the deflection is 1 cm.
    v.delta = v.EIDelta * 1e6 / ((v.Ee / 1000.0) * v.I);
    // 1 t·m is 10⁵ kgf·cm, so M = 1 on Ze = 1152 gives about 86.81 kgf/cm².
    v.sigma = v.M * 1e5 / v.Ze;
    v.tau = std::max(std::fabs(v.alphaQL), std::fabs(v.alphaQR)) * 1e3 / v.Ae;
    v.spanRatio = v.delta == 0 ? 1e7 : b.Span * 100.0 / v.delta;

    v.ownLimits = b.OwnDeflLimits == 1;
    if (v.ownLimits) {
        v.limit = shortTerm ? b.DeflLimitShort : b.DeflLimitLong;
        v.N = shortTerm ? b.SpanRatioShort : b.SpanRatioLong;
    } else {
        // The first index is the support and the second the term: a simple beam under short-term
        // load gets 3.0 cm and L/200.
        const DefaultLimit d = kDefaultLimits[simple ? 0 : 1][shortTerm ? 1 : 0];
        v.limit = d.limit;
        v.N = d.N;
    }
    // The comparisons are strict, so a value exactly at its limit passes.
    v.ng = {std::fabs(v.sigma) > v.fb, std::fabs(v.tau) > v.fs, std::fabs(v.delta) > v.limit,
            std::fabs(v.spanRatio) < v.N};
    return v;
}

double DesignRow::OwnDifference() const {
    // Rows without a program value count as no difference. An expected 0 against anything else is
    // infinite, since there is no size to measure it by.
    if (!hasProgram || expected == program) return 0;
    return expected == 0 ? INFINITY : std::fabs(program - expected) / std::fabs(expected);
}

double DesignCheck::LargestDifference() const {
    double d = 0;
    for (const DesignRow& r : rows) d = std::max(d, r.OwnDifference());
    return d;
}

// Covers the printed text and the flags only; how far the program's numbers are off is left to
// LargestDifference.
bool DesignCheck::AllAgree() const {
    for (const DesignRow& r : rows) {
        if (!r.printedAgrees) return false;
    }
    for (size_t k = 0; k < 4; ++k) {
        if (!verdictPrinted[k] || programNg[k] != expected.ng[k]) return false;
    }
    return true;
}

DesignCheck CheckDesign(const DesignMember& member) {
    DesignCheck check;
    check.member = member;
    check.expected = ExpectedDesign(member);
    const DesignValues& e = check.expected;

    auto job = std::make_unique<Job>();
    job->Defaults = BuiltInDefaults();
    job->InputUnit = member.inputUnit;
    job->OutputUnit = member.outputUnit;
    // Packs both unit choices into one number: input 1 with output 0 gives 2.
    job->Info.UnitMode = int16_t(2 * member.inputUnit + member.outputUnit);
    job->Info.MemberCount = 1;
    job->Info.ReportTitle = "梁桁断面算定結果";
    job->Info.PageNumbering = 2;
    job->Info.StartPage = 1;
    // The class arrays count from 0, so the member must have a class of at least 1; 0 would index
    // far outside them.
    const int cls = member.beam.SpeciesClass - 1;
    job->ClassFbo[size_t(cls)] = member.classFbo;
    job->ClassFso[size_t(cls)] = member.classFso;
    job->ClassEo[size_t(cls)] = member.classEo;
    job->Beam(1) = member.beam;
    // The defaults and the class values have to be in the job before this call, which reads the
    // material from it. The strengths are written after the member is copied in, or the copy would
    // overwrite them.
    const ClassMaterial material = ClassMaterialValues(*job, cls);
    job->Beam(1).Fbo = material.Fbo;
    job->Beam(1).Fso = material.Fso;
    job->Beam(1).Eo = material.Eo;
    job->Factor(1) = member.factors;
    SetUnitFactors(*job);
    CalculateMember(*job, 1);
    // A copy, so the rows compare what CalculateMember left, whatever happens to the job
    // afterwards.
    const CalcResultRecord p = job->CalcResult;
    for (size_t k = 0; k < 4; ++k) check.programNg[k] = job->Judgement[0][k];

    const auto sheet = report::ComposeReport(*job, std::make_shared<PitchMeasurer>());
    for (const report::Page& page : sheet->Doc.Pages()) {
        for (const report::PageItem& item : page.items) {
            const auto* placed = std::get_if<report::PlacedTable>(&item);
            // The calculation table is recognised by its shape alone, 29 rows by 2 columns. If no
            // table matches, the cells stay empty and no row or verdict agrees; a change to the
            // table's layout must be followed here and in the row numbers below.
            if (!placed || placed->table.RowCount() != 29 || placed->table.ColumnCount() != 2) continue;
            for (int r = 1; r <= 29; ++r) {
                check.labels[size_t(r - 1)] = placed->table.Cell(r, 1).text;
                check.printed[size_t(r - 1)] = placed->table.Cell(r, 2).text;
            }
        }
    }

    const bool si = member.outputUnit == UnitSI;
    // Forces are shown in kg or kN: 1.5 t is 1500 kg, or 1.5 · 1 · 9.80665 = 14.710 kN. Stresses
    // use `k` alone.
    const double k = si ? kUnit : 1.0, fscale = si ? 1.0 : 1000.0;
    const std::string W = si ? "N" : "kg", X = si ? "kN" : "kg";
    const double forceUnit = si ? 0.001 : 0.1;
    // One row: the printed number is the n-th number of a line of the cell.
    auto add = [&](std::string quantity, std::string unit, double expected, double program, int row, size_t line,
                   size_t n, double shown, double last, bool hasProgram = true) {
        DesignRow r;
        r.quantity = std::move(quantity);
        r.unit = std::move(unit);
        r.expected = expected;
        r.program = program;
        r.hasProgram = hasProgram;
        r.printed = LineOf(check.printed[size_t(row - 1)], line);
        r.shown = shown;
        r.unitOfShown = last;
        const std::vector<double> numbers = NumbersIn(r.printed);
        // When the line holds too few numbers `printedAgrees` stays false, so a missing value is a
        // failure.
        if (n < numbers.size()) {
            r.printedNumber = numbers[n];
            // Half the last digit, plus a little slack for rounding in the program's own
            // arithmetic: for 86.806 shown to 0.01, a printed 86.81 agrees and 86.82 does not.
            r.printedAgrees = std::fabs(r.printedNumber - shown) <= 0.5 * last * (1 + 1e-6) + 1e-6 * std::fabs(shown);
        }
        check.rows.push_back(std::move(r));
    };
    add("I", "cm⁴", e.I, p.I, 12, 0, 0, e.I, 0.1);
    add("Z", "cm³", e.Z, p.Z, 14, 0, 0, e.Z, 0.1);
    add("A", "cm²", e.A, p.A, 15, 0, 0, e.A, 0.1);
    add("Ze = Z·EffZ/100", "cm³", e.Ze, p.Ze, 17, 0, 0, e.Ze, 0.1);
    add("Ae = A·EffA/100", "cm²", e.Ae, p.Ae, 18, 0, 0, e.Ae, 0.1);
    add("E = Eo", "kgf/cm²", e.E, p.E, 13, 0, 0, e.E * k, 0.1);
    add("Ee = E·EffE/100", "kgf/cm²", e.Ee, p.Ee, 16, 0, 0, e.Ee * k, 0.1);
    // The program's side is three times the strength that ClassMaterialValues gave the job, so
    // this row and the next test that conversion.
    add("Fb = 3·Fbo", "kgf/cm²", 3 * e.Fbo, 3.0 * double(job->Beam(1).Fbo), 29, 1, 0, 3 * e.Fbo * k, 0.1);
    add("Fs = 3·Fso", "kgf/cm²", 3 * e.Fso, 3.0 * double(job->Beam(1).Fso), 29, 1, 1, 3 * e.Fso * k, 0.1);
    add("fb = k·Fbo·Cf·Cb·Fsys", "kgf/cm²", e.fb, p.fb, 21, 0, 0, e.fb * k, 0.1);
    add("fs = k·Fso·Fsys", "kgf/cm²", e.fs, p.fs, 22, 0, 0, e.fs * k, 0.1);
    // The program's side is the shape factor entered with the member, held against the one its
    // section shape calls for.
    add("α", "", e.alpha, member.beam.ShapeFactor, 29, 0, 0, e.alpha, 0.01);
    // Moments are shown per centimetre, hence the extra 100: 1.5 t·m is 150000 kg·cm.
    add("M", "t·m", e.M, p.M, 7, 0, 0, e.M * 100 * fscale * k, forceUnit);
    add("α·QL", "t", e.alphaQL, p.AlphaQL, 8, 0, 0, e.alphaQL * fscale * k, forceUnit);
    add("QL", "t", e.QL, p.QL, 8, 0, 1, e.QL * fscale * k, forceUnit);
    add("α·QR", "t", e.alphaQR, p.AlphaQR, 9, 0, 0, e.alphaQR * fscale * k, forceUnit);
    add("QR", "t", e.QR, p.QR, 9, 0, 1, e.QR * fscale * k, forceUnit);
    // The added half digit makes the printed stress round up: 86.801 becomes 86.806 and must print
    // as 86.81. Zero and negative stresses get no such step.
    add("σ = M·10⁵/Ze", "kgf/cm²", e.sigma, p.Sigma, 25, 0, 0, e.sigma * k + (e.sigma > 0 ? 0.005 : 0), 0.01);
    add("τ = α·Q·10³/Ae", "kgf/cm²", e.tau, p.Tau, 26, 0, 0, e.tau * k + (e.tau > 0 ? 0.005 : 0), 0.01);
    // Rounded up in the third decimal, without its sign: 1.2341 must print as 1.235. From 1000 cm
    // on only one decimal is expected.
    const double d = std::fabs(e.delta) + (e.delta > 0.0005 ? 0.0005 : 0);
    add("δ = EIδ·10⁶/((Ee/1000)·I)", "cm", e.delta, p.Delta, 27, 0, 0, d, d >= 1000 ? 0.1 : 0.001);
    // A limit has no calculated counterpart, so the expected value fills both columns and only the
    // printed number is tested. The input rows further down do the same.
    add("deflection limit", "cm", e.limit, e.limit, 27, 0, 1, e.limit, 0.1, false);
    // Taking off half a digit rounds the ratio down, the unfavourable side as for the stresses:
    // 432.19 must print as 432.1.
    const double r = std::fabs(e.spanRatio) - (std::fabs(e.spanRatio) > 0.05 ? 0.05 : 0);
    add("L/δ = 100·L/δ", "", e.spanRatio, p.SpanRatio, 27, 1, 0, r, 0.1);
    add("N", "", e.N, e.N, 27, 1, 1, e.N, 1, false);

    // The inputs the sheet prints back: the section's size, the span, the
    // moment position, the factors and the effective ratios.
    const BeamRecord& b = member.beam;
    // A section with typed-in properties has no size to look for and adds no row here.
    if (b.SectionShape == ShapeRectangle) {
        add("width b", "mm", b.Width, b.Width, 2, 0, 0, b.Width, 1, false);
        add("depth h", "mm", b.Depth, b.Depth, 2, 0, 1, b.Depth, 1, false);
    } else if (b.SectionShape == ShapeRoundLog) {
        add("diameter d", "mm", b.Depth, b.Depth, 2, 0, 0, b.Depth, 1, false);
    }
    add("span L", "m", b.Span, b.Span, 3, 0, 0, b.Span, 0.001, false);
    if (b.Support == SupportSimple && b.CalcPosMode == CalcPosGiven) {
        add("moment position x", "m", b.CalcPos, b.CalcPos, 6, 0, 0, b.CalcPos, 0.001, false);
    }
    // The two factors are looked for only when at least one of them differs from 1.
    if (b.Cf != 1 || b.Cb != 1) {
        add("Cf", "", b.Cf, b.Cf, 20, 0, 0, b.Cf, 0.01, false);
        add("Cb", "", b.Cb, b.Cb, 20, 0, 1, b.Cb, 0.01, false);
    }
    const float eff = b.ShortTerm == 1 ? b.EffEoShort : b.EffEoLong;
    add("Fsys", "", member.factors.Fsys, member.factors.Fsys, 29, 0, 1, member.factors.Fsys, 0.001, false);
    add("duration factor", "", member.factors.DurationFactor, member.factors.DurationFactor, 29, 2, 0,
        member.factors.DurationFactor, 0.01, false);
    add("effective ratio of E", "%", eff, eff, 29, 3, 0, eff, 0.1, false);
    add("effective ratio of Z", "%", b.EffZ, b.EffZ, 29, 3, 1, b.EffZ, 0.1, false);
    add("effective ratio of A", "%", b.EffA, b.EffA, 29, 3, 2, b.EffA, 0.1, false);

    // The verdicts: "≦ fb  OK" or "＞ fb  NG" and so on.
    auto verdict = [&](int row, size_t line, const char* symbol, int ng) {
        const std::string text = LineOf(check.printed[size_t(row - 1)], line);
        // The text is searched for the expected verdict, not for the program's flag, so a wrong
        // flag printed faithfully still fails. The sign and the OK or NG must both match.
        const std::string want = std::string(ng ? "＞ " : "≦ ") + symbol;
        return text.find(want) != std::string::npos && text.find(ng ? "  NG" : "  OK") != std::string::npos;
    };
    check.verdictPrinted = {verdict(25, 0, "fb", e.ng[0]), verdict(26, 0, "fs", e.ng[1]), verdict(27, 0, "", e.ng[2]),
                            verdict(27, 1, "L/", e.ng[3])};
    return check;
}

} // namespace rys::verify
