// What the result window shows for the member calculated last: the four
// values with their units, limits and verdicts, in the job's input unit.
#pragma once

#include <vector>

#include "model/load_combinations.h"

#include <array>
#include <string>

#include "model/rys_type.h"
#include "model/section_check.h"
#include "model/span_lines.h"

namespace rys {

// Rows of the window, top to bottom.
enum ResultRow : int { RowSigma = 0, RowTau = 1, RowDelta = 2, RowSpanRatio = 3 };

struct ResultViewTexts {
    std::string frameCaption;            // "[ " + name + " ] の断面チェック"
    std::array<std::string, 4> values;   // "95.87", "1.000", "L/300.0"
    std::array<std::string, 4> units;    // "(kg/cm2)" or "(N/cm2)" for σ and τ, "(cm)" for δ, empty
    std::array<std::string, 4> limits;   // "≦ 980.7", "＞ L/300"
    std::array<bool, 4> ok{};            // the verdict of each row
    std::string note;                    // which load unit the values are in
};

// The texts for `result` of the member named `name`, judged against `limits`
// (the member's deflection limit and span ratio N), with the input unit
// `inputUnit` (0 conventional, 1 SI) and its factor `unitFactor`.
//
// The window compares the signed values: a stress that points the other way
// (negative) shows as 0.00 and passes here, whatever its size.
ResultViewTexts ComposeResultView(const std::string& name, const CalcResultRecord& result,
                                  const DeflectionLimits& limits, int inputUnit, float unitFactor);

// The two lines under the table: the largest moment and the largest
// deflection along the span with their positions, and a warning when the
// calculation's value (at its moment position; a cantilever's fixed and free
// ends) falls more than 1 % short of the largest. Moments in the input unit.
struct SpanMaximaTexts {
    std::string moment;      // "最大曲げﾓｰﾒﾝﾄ  M = 2.730 kN･m  (x = 0.910 m)"
    std::string deflection;  // "最大たわみ  δ = 1.234 cm  (x = 1.764 m)"
    std::string warning;     // one line per value that falls short; empty when none does
};
SpanMaximaTexts ComposeSpanMaxima(const SpanMaxima& maxima, const CalcResultRecord& result, int inputUnit,
                                  float unitFactor);

// The load combinations of a member checked by them: one line a combination
// ("長期積雪 G+P+0.7S  σ/fb 0.74  τ/fs 0.34  δ 0.700 cm  L/δ 520  OK"; the
// deflection of a short-term combination shown, not judged: "-"), the
// governing combination of each check, and the verdict over all of them.
struct CombinationTexts {
    std::vector<std::string> lines;
    std::string governing;  // "決定: 曲げ 短期積雪 G+P+S / せん断 … / たわみ … / 変形角 …"
    std::string verdict;    // "荷重の組合せ: OK" or "荷重の組合せ: NG"
    bool ok = true;
};
CombinationTexts ComposeCombinations(const CombinationCheck& check);

} // namespace rys
