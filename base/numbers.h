// Number rules shared by every input field, list line, file and report text:
// the lenient parse, the display patterns, the general number text and the
// conversion to whole numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rys {

// Lenient parse: blanks (space, tab, CR, LF) are skipped anywhere, then the
// longest leading number is taken — an optional sign, digits with at most one
// decimal point, and an optional exponent (E, e, D or d with optional sign).
// Text without a number reads as 0; it never fails. A number too large for a
// double reads as ±infinity.
double ParseNumber(std::string_view text);

// A value rounded to single precision, as the records keep their values.
inline float ToSingle(double value) { return static_cast<float>(value); }

// The parse stored as a Single.
inline float ParseSingle(std::string_view text) { return static_cast<float>(ParseNumber(text)); }

// How many significant decimal digits a value carries: a Single 7, a Double 15.
enum class Precision { Single, Double };

// Display pattern "#0", "#0.0", "#0.00", "#0.000", "#0.0000", optionally followed
// by literal text ("#0.00･Fb(s)/3"). At least one digit before the point, fixed
// decimals, no grouping, halves rounded away from zero on the decimal text of the
// value (7 or 15 significant digits), so 1.005 (Single) shows as 1.01. Every
// negative value has a minus sign, also one that rounds to zero (-0.004 with
// "#0.00" shows as "-0.00"); zero, also -0.0, shows none. Non-finite values
// show as "∞", "-∞" or "NaN" followed by the literal text.
std::string FormatPattern(double value, std::string_view pattern, Precision precision);
inline std::string FormatPattern(float value, std::string_view pattern) {
    return FormatPattern(static_cast<double>(value), pattern, Precision::Single);
}

// General number text: the shortest decimal text that reads back as the same
// value, with at most 7 (Single) or 15 (Double) significant digits. Fixed
// notation from 0.0001 up to 7 (15) integer digits, else "1.5E-05", "1.234568E+07".
std::string GeneralText(float value);
std::string GeneralText(double value);

// Conversion to a whole number: nearest, halves to even. Out-of-range values
// saturate at the type's limits; NaN gives 0.
int32_t RoundToLong(double value);
int16_t RoundToInteger(double value);

} // namespace rys
