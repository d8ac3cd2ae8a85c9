/*
 * Sets closed formulas for single-load beams beside the results of the calculation for the same
 * beams. OneRow builds a beam with one load row, RunEngine calculates it at a given position, and
 * TextbookValues pairs each result with its formula. All cases share the span and load constants
 * at the top, so one set of inputs describes the whole table.
 */
#include "tools/verify/textbook.h"

#include <cmath>

#include "tools/verify/beam_set.h"
#include "tools/verify/engine_run.h"

namespace rys::verify {
namespace {

// Singles on purpose: the formulas widen these same rounded values to double, so the rounding of
// the inputs doesn't show up as a difference. The text in TextbookInputs repeats the numbers by
// hand and must change with them.
constexpr float kSpan = 3.64f, kP = 1.2f, kW = 0.3f, kH = 1.82f;

Beam OneRow(Support support, int type, std::array<float, 4> len) {
    Beam b;
    b.support = support;
    b.span = kSpan;
    LoadRow r;
    r.type = type;
    // A point load takes P directly and no height. The other types give a load per area and a
    // height, whose product is the line load q.
    r.value = type == 1 ? kP : kW;
    r.height = type == 1 ? 0.0f : kH;
    r.len = len;
    b.rows = {r};
    b.positions = {kSpan / 2.0f};
    return b;
}

} // namespace

double TextbookValue::RelativeDifference() const {
    // Equal values return early, which also covers 0 against 0. The textbook values below are all
    // above zero, so the division is defined.
    return textbook == program ? 0.0 : std::fabs(program - textbook) / std::fabs(textbook);
}

std::string TextbookInputs() {
    return "L = 3.64 m, P = 1.2 t, q = w × H = 0.3 t/m² × 1.82 m = 0.546 t/m (the formulas are "
           "evaluated in double with these values as the member stores them, as Singles)";
}

std::vector<TextbookValue> TextbookValues() {
    // Both factors are widened before the product, so q isn't rounded to a Single a second time.
    const double L = kSpan, P = kP, q = double(kW) * double(kH);
    const double L2 = L * L, L3 = L2 * L, L4 = L3 * L;
    const Support C = Support::Cantilever, S = Support::Simple;
    const std::array<float, 4> whole = {0, kSpan, 0, 0};

    // Cantilevers are calculated at position 0, the fixed end, where M and QL are read, while
    // their EIDelta is compared with the free end's formula. Simple beams are calculated at
    // mid-span.
    const EngineResult cPoint = RunEngine(OneRow(C, 1, {kSpan, 0, 0, 0}), 0);
    const EngineResult cUniform = RunEngine(OneRow(C, 4, whole), 0);
    // The rising and the falling triangle add up to the uniform load, which offers a check on the
    // formulas: 1/3 + 1/6 = 1/2 for M and 11/120 + 1/30 = 1/8 for the deflection.
    const EngineResult cRising = RunEngine(OneRow(C, 2, whole), 0);
    const EngineResult cFalling = RunEngine(OneRow(C, 3, whole), 0);
    const EngineResult sUniform = RunEngine(OneRow(S, 4, whole), kSpan / 2);
    const EngineResult sPoint = RunEngine(OneRow(S, 1, {kSpan / 2, 0, 0, 0}), kSpan / 2);
    const EngineResult sSym = RunEngine(OneRow(S, 6, whole), kSpan / 2);
    // Two mirrored triangles make a uniform load, so by symmetry one gives half its mid-span
    // deflection: 5/768 against 5/384.
    const EngineResult sRising = RunEngine(OneRow(S, 2, whole), kSpan / 2);

    const std::string cp = "cantilever, point load P at the free end";
    const std::string cu = "cantilever, uniform load q over the span";
    const std::string cr = "cantilever, triangle rising to the free end (2:右上がり)";
    const std::string cf = "cantilever, triangle falling to the free end (3:左上がり)";
    const std::string su = "simple beam, uniform load q over the span";
    const std::string sp = "simple beam, point load P at mid-span";
    const std::string ss = "simple beam, symmetric triangle over the span, peak q (6:三角荷重)";
    const std::string sr = "simple beam, triangle rising to the right over the span (2:右上がり)";
    return {
        {cp, "M (fixed end)", "P·L", "t·m", P * L, cPoint.M},
        {cp, "Q (fixed end)", "P", "t", P, cPoint.QL},
        {cp, "E·I·δ (free end)", "P·L³/3", "t·m³", P * L3 / 3, cPoint.EIDelta},
        {cu, "M (fixed end)", "qL²/2", "t·m", q * L2 / 2, cUniform.M},
        {cu, "Q (fixed end)", "qL", "t", q * L, cUniform.QL},
        {cu, "E·I·δ (free end)", "qL⁴/8", "t·m³", q * L4 / 8, cUniform.EIDelta},
        {cr, "M (fixed end)", "qL²/3", "t·m", q * L2 / 3, cRising.M},
        {cr, "E·I·δ (free end)", "11qL⁴/120", "t·m³", 11 * q * L4 / 120, cRising.EIDelta},
        {cf, "M (fixed end)", "qL²/6", "t·m", q * L2 / 6, cFalling.M},
        {cf, "E·I·δ (free end)", "qL⁴/30", "t·m³", q * L4 / 30, cFalling.EIDelta},
        {su, "M (mid-span)", "qL²/8", "t·m", q * L2 / 8, sUniform.M},
        {su, "QL = QR", "qL/2", "t", q * L / 2, sUniform.QL},
        {su, "E·I·δ (mid-span)", "5qL⁴/384", "t·m³", 5 * q * L4 / 384, sUniform.EIDelta},
        {sp, "M (mid-span)", "PL/4", "t·m", P * L / 4, sPoint.M},
        {sp, "E·I·δ (mid-span)", "PL³/48", "t·m³", P * L3 / 48, sPoint.EIDelta},
        {ss, "M (mid-span)", "qL²/12", "t·m", q * L2 / 12, sSym.M},
        {ss, "E·I·δ (mid-span)", "qL⁴/120", "t·m³", q * L4 / 120, sSym.EIDelta},
        {sr, "QL", "qL/6", "t", q * L / 6, sRising.QL},
        {sr, "QR", "qL/3", "t", q * L / 3, sRising.QR},
        {sr, "E·I·δ (mid-span)", "5qL⁴/768", "t·m³", 5 * q * L4 / 768, sRising.EIDelta},
    };
}

} // namespace rys::verify
