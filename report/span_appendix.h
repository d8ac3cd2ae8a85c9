// The appendix of the calculation report, printed when the print settings
// ask for it: after every other page, one member a half page (the members of
// the report, in their order) with its bending moment, shear and deflection
// along the span in the report's units, their largest values with the
// positions where they occur, the calculation's moment position marked and
// the warning when the value there falls short of the largest.
#pragma once

#include <array>
#include <string>

#include "model/job.h"
#include "model/span_lines.h"
#include "report/report_sheet.h"

namespace rys::report {

inline constexpr const char* SpanAppendixHeading = "■ 付録  断面力図";

// The texts of one member's half page, from job.CalcResult of member m (as
// CalculateMember left it) and its lines along the span.
struct SpanAppendixTexts {
    std::string title;  // "■ 付録  断面力図    部材名  B1    スパン長 L= 3.640 (m)    単純梁"
    // The table of the largest values: a header row, then the moment, the
    // shear and the deflection: name (unit), largest, its position, the
    // value at the calculation's position.
    std::array<std::array<std::string, 4>, 4> table;
    std::string warning;                   // SpanShortfallWarning; may be empty
    std::array<std::string, 3> bandTitles;  // "曲げﾓｰﾒﾝﾄ M"
    std::array<std::string, 3> bandUnits;   // "(kN･cm)"
    std::array<std::string, 3> maxLabels;   // "最大 204.800  (x = 0.910 m)"
    std::string calcPosLabel;              // "算定位置 x = 1.820 m"; empty for a cantilever
    std::array<std::string, 2> endLabels;  // "左端 x = 0", "右端 x = 3.640 m"
};
SpanAppendixTexts SpanAppendixText(const Job& job, int m, const SpanLines& lines);

// Composes the appendix of the job (unit factors set) at the end of the
// report, every member recalculated; starts on a new page.
void ComposeSpanAppendix(Job& job, ReportSheet& sheet);

} // namespace rys::report
