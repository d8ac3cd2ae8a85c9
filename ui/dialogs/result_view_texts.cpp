/*
 * Turns calculated numbers into the strings of the result window, touching no widget and keeping
 * no state between calls. ComposeResultView scales stresses and their limits to the input unit,
 * judges the unrounded numbers, then hands them to the helpers above it, which round against the
 * member: positive stresses and deflections up, the span ratio down. ComposeSpanMaxima and
 * ComposeCombinations put maxima and verdicts that were worked out beforehand into words.
 */
#include "ui/dialogs/result_view_texts.h"

#include "base/numbers.h"
#include "report/span_bands.h"

namespace rys {

namespace {

// A value that the window rounds up by adding to it (as a Double) before the
// pattern rounds it.
std::string RoundedUp(double value, double add, const char* pattern) {
    return FormatPattern(value + add, pattern, Precision::Double);
}

// A stress in the input unit: positive values rounded up to the hundredth,
// anything else 0.00.
std::string StressText(float stress, float unitFactor) {
    // 95.861 becomes 95.866 and prints as 95.87, where plain rounding would give 95.86.
    if (stress > 0) return RoundedUp(float(stress * unitFactor), 0.005, "#0.00");
    return FormatPattern(0.0f, "#0.00");
}

std::string DeflectionText(float delta) {
    // Zero and negative deflections are printed to the tenth with nothing added.
    if (delta <= 0) return FormatPattern(delta, "#0.0");
    // 1.2341 becomes 1.2346 and prints as 1.235; from 100 up one decimal is kept, so 123.41 prints
    // as 123.5.
    if (delta < 100) return RoundedUp(delta, 0.0005, "#0.000");
    return RoundedUp(delta, 0.05, "#0.0");
}

// The span ratio rounded down to the tenth; beyond a million L/999999.9.
std::string SpanRatioText(float ratio) {
    // 300.19 less 0.05 is 300.14, which prints as L/300.1.
    if (ratio <= 1e6f) return "L/" + RoundedUp(ratio, -0.05, "#0.0");
    // A float of this size moves in steps of 0.0625; 999999.875 is exactly representable and
    // prints as 999999.9.
    return "L/" + FormatPattern(999999.875f, "#0.0");
}

std::string LimitText(bool ok, const std::string& limit) { return (ok ? "≦ " : "＞ ") + limit; }

} // namespace

ResultViewTexts ComposeResultView(const std::string& name, const CalcResultRecord& r, const DeflectionLimits& limits,
                                  int inputUnit, float f) {
    ResultViewTexts t;
    t.frameCaption = "[ " + name + " ] の断面チェック";

    const float fb = r.fb * f, sigma = r.Sigma * f;
    const float fs = r.fs * f, tau = r.Tau * f;
    // Equality passes in every row. The first three values must not exceed their limit, while the
    // span ratio must reach at least N.
    t.ok = {fb >= sigma, fs >= tau, r.Delta <= limits.Limit, r.SpanRatio >= float(limits.N)};

    t.values = {StressText(r.Sigma, f), StressText(r.Tau, f), DeflectionText(r.Delta), SpanRatioText(r.SpanRatio)};
    const std::string stressUnit = inputUnit == 0 ? "(kg/cm2)" : "(N/cm2)";
    t.units = {stressUnit, stressUnit, "(cm)", ""};
    t.limits = {LimitText(t.ok[RowSigma], FormatPattern(fb, "#0.0")),
                LimitText(t.ok[RowTau], FormatPattern(fs, "#0.0")),
                LimitText(t.ok[RowDelta], FormatPattern(limits.Limit, "#0.0")),
                LimitText(t.ok[RowSpanRatio], "L/" + FormatPattern(double(limits.N), "#0", Precision::Single))};
    t.note = std::string("荷重単位を 入力単位 「") + (inputUnit == 0 ? "kg" : "N") + "」 として算定・表示";
    return t;
}

SpanMaximaTexts ComposeSpanMaxima(const SpanMaxima& m, const CalcResultRecord& r, int inputUnit, float f) {
    SpanMaximaTexts t;
    const std::string at = "  (x = ";
    // Only the printed moment is scaled by f; the shortfall warning below gets the unscaled
    // records.
    t.moment = "最大曲げﾓｰﾒﾝﾄ  M = " + FormatPattern(m.moment.value * f, "#0.000", Precision::Single) +
               (inputUnit == 0 ? " t･m" : " kN･m") + at + FormatPattern(m.moment.x, "#0.000", Precision::Single) +
               " m)";
    t.deflection = "最大たわみ  δ = " + FormatPattern(m.deflection.value, "#0.000", Precision::Single) + " cm" + at +
                   FormatPattern(m.deflection.x, "#0.000", Precision::Single) + " m)";
    t.warning = report::SpanShortfallWarning(r, m);
    return t;
}

CombinationTexts ComposeCombinations(const CombinationCheck& check) {
    CombinationTexts t;
    auto ratio = [](double r) { return FormatPattern(r, "#0.00", Precision::Double); };
    for (const CombinationResult& r : check.results) {
        // The "(-)" marks a deflection that is shown only; the verdict at the end of the line
        // comes from the JudgeAny entry.
        const bool judged = r.combination.longTerm;
        std::string line = CombinationLabel(r.combination);
        line += "  σ/fb " + ratio(r.ratios[JudgeBending]) + "  τ/fs " + ratio(r.ratios[JudgeShear]);
        line += "  δ " + FormatPattern(r.result.Delta, "#0.000") + " cm  L/δ " + FormatPattern(r.result.SpanRatio, "#0");
        if (!judged) line += " (-)";
        line += r.judgement[JudgeAny] ? "  NG" : "  OK";
        t.lines.push_back(line);
    }
    static constexpr const char* checks[] = {"曲げ", "せん断", "たわみ", "変形角"};
    t.governing = "決定:";
    for (size_t k = 0; k < 4; ++k) {
        const int g = check.governing[k];
        // A negative index means no combination governs this check, and it must not be used to
        // index the results.
        if (g < 0) continue;
        t.governing += std::string(k ? " / " : " ") + checks[k] + " " +
                       CombinationLabel(check.results[size_t(g)].combination);
    }
    t.ok = check.judgement[JudgeAny] == 0;
    t.verdict = std::string("荷重の組合せ: ") + (t.ok ? "OK" : "NG");
    return t;
}

} // namespace rys
