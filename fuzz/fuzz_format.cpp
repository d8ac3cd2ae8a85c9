// The display-pattern formatter on any value. Property: the text is the
// number in plain notation with exactly the pattern's decimals, then the
// literal; it reads back within half a unit of its last digit of the value's
// decimal text at 7 (Single) or 15 (Double) significant digits; it has a
// minus sign exactly when the value is below zero (-0.0 is not; -1e-300 shown
// as "-0.0" is); non-finite values show as "∞", "-∞", "NaN".
// Input: 8 bytes of a double, one byte for decimals and precision, then the
// literal text drawn from a small alphabet (no digits, "#" or ".").
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/numbers.h"
#include "fuzz/fuzz_support.h"

using namespace rys;
using namespace rys::fuzz;

namespace {

const char* const LiteralPieces[] = {"･", "F", "b", "(", ")", "/", " ", "t", "m", "²", "k", "N", "s", "＝", "ｃ"};

std::string Describe(double v, const std::string& pattern, const std::string& text) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return std::string(buf) + " with \"" + pattern + "\" gives \"" + text + "\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    double value;
    std::memcpy(&value, data, 8);
    const int decimals = data[8] % 5;
    const bool single = (data[8] / 5) % 2 == 0;
    std::string literal;
    for (size_t i = 9; i < size && i < 17; ++i) literal += LiteralPieces[data[i] % std::size(LiteralPieces)];
    if (single) value = static_cast<double>(static_cast<float>(value));

    std::string pattern = "#0";
    if (decimals > 0) pattern += "." + std::string(decimals, '0');
    pattern += literal;
    const std::string text = FormatPattern(value, pattern, single ? Precision::Single : Precision::Double);

    if (text.size() < literal.size() || text.compare(text.size() - literal.size(), literal.size(), literal) != 0)
        Violated("format", Describe(value, pattern, text) + ": the literal is not at the end");
    const std::string number = text.substr(0, text.size() - literal.size());
    if (!std::isfinite(value)) {
        const char* want = std::isnan(value) ? "NaN" : value > 0 ? "∞" : "-∞";
        if (number != want) Violated("format", Describe(value, pattern, text));
        return 0;
    }

    // -?digits, then "." and exactly `decimals` digits when decimals > 0.
    size_t i = 0;
    if (i < number.size() && number[i] == '-') ++i;
    const size_t intStart = i;
    while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i;
    bool wellFormed = i > intStart && (i - intStart == 1 || number[intStart] != '0');
    if (decimals > 0) {
        wellFormed = wellFormed && i < number.size() && number[i] == '.';
        const size_t fracStart = ++i;
        while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i;
        wellFormed = wellFormed && i - fracStart == static_cast<size_t>(decimals);
    }
    if (!wellFormed || i != number.size()) Violated("format", Describe(value, pattern, text) + ": not a plain number");

    const double shown = std::strtod(number.c_str(), nullptr);
    if ((number[0] == '-') != (value < 0)) Violated("format", Describe(value, pattern, text) + ": sign");

    char dec[64];
    std::snprintf(dec, sizeof dec, single ? "%.6e" : "%.14e", value);
    const double decimal = std::strtod(dec, nullptr);
    if (!std::isfinite(decimal)) {
        // Rounded to its significant digits the value is beyond the largest
        // double (±1.79769313486232E+308): compare the digits themselves.
        std::string digits;
        for (char c : std::string_view(dec).substr(0, std::string_view(dec).find('e')))
            if (c >= '0' && c <= '9') digits.push_back(c);
        if (number.compare(number[0] == '-' ? 1 : 0, digits.size(), digits) != 0)
            Violated("format", Describe(value, pattern, text) + ": digits differ from " + dec);
        return 0;
    }
    const double half = 0.5 * std::pow(10.0, -decimals);
    const double slack = 4 * (std::nextafter(std::fabs(decimal), INFINITY) - std::fabs(decimal)) + half * 1e-9;
    if (!(std::fabs(shown - decimal) <= half + slack))
        Violated("format", Describe(value, pattern, text) + ": more than half a unit from " + dec);
    return 0;
}
