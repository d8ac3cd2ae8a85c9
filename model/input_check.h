// The checks of the input area before a member is stored, a load row is added
// or changed, or a calculation runs, and the messages of their codes.
#pragma once

#include <string>
#include <utility>

#include "model/input_area.h"

namespace rys {

// The whole input area: the member fields and the load row being edited in the
// panel of CurrentLoadType. 0 when acceptable, else the code of the first
// error: 99 span; 91..95 section; 96 effective ratios; 97 Cf, Cb; 102 Fsys;
// 98 deflection limits; then the load row: 1 value, 2 length, 3 both, 5
// height, 4 the load ends beyond the span (more than 1e-6 m).
int CheckMemberInput(const InputArea& area);

// Every line of the load list against the span field: (1, row number 1-based)
// of the first row whose end lies more than 1e-6 m beyond the span, or (0, 0).
std::pair<int, int> CheckLoadLengths(const InputArea& area);

// Range of the span field and the size boxes of the selected section type.
// 0, or the first failing test: 11 span negative (or zero while the span
// field is not blank), 1 span above 50 m, 12/2 depth negative/above 1000 mm,
// 13/3 width, 14/4 diameter of a round log.
int CheckDimensionRange(const InputArea& area);

// Longest span (m) and section size (mm) the range check accepts.
inline constexpr float MaxSpan = 50.0f;
inline constexpr float MaxSectionSize = 1000.0f;

// The message of an input error code 1..5 or 91..102 (lines separated by a
// lone CR); an empty text for any other code.
std::string InputErrorMessage(int code);

// The message of a range code of CheckDimensionRange; empty for 0 or an
// unknown code.
std::string RangeMessage(int code);

// Whether a range code belongs to the span field (1, 11) rather than to a size box.
inline bool IsSpanRangeCode(int code) { return code == 1 || code == 11; }

} // namespace rys
