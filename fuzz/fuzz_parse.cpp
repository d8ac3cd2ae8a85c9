// The lenient parse on hostile text, against an independent reading of its
// rule: blanks dropped, then the longest leading number (sign, digits with at
// most one point, exponent E/e/D/d with optional sign and digits), read by
// strtod; no number reads as 0. ±0 count as equal.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/numbers.h"
#include "fuzz/fuzz_support.h"

using namespace rys;
using namespace rys::fuzz;

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

double Reference(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s.push_back(c);
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.push_back(s[i++]);
    size_t digits = 0;
    while (i < s.size() && Digit(s[i])) number.push_back(s[i++]), ++digits;
    if (i < s.size() && s[i] == '.') {
        number.push_back(s[i++]);
        while (i < s.size() && Digit(s[i])) number.push_back(s[i++]), ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        size_t expDigits = 0;
        while (j < s.size() && Digit(s[j])) exponent.push_back(s[j++]), ++expDigits;
        if (expDigits > 0) number += exponent;
    }
    return std::strtod(number.c_str(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool cLocale = std::setlocale(LC_NUMERIC, "C") != nullptr;
    (void)cLocale;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double got = ParseNumber(text);
    const double want = Reference(text);
    if (std::isnan(got)) Violated("parse", "NaN");
    if (!(got == want))
        Violated("parse", "\"" + std::string(text) + "\" reads as " + std::to_string(got) + ", expected " +
                              std::to_string(want));
    if (!SameBits(ParseSingle(text), static_cast<float>(got))) Violated("parse", "ParseSingle differs");
    return 0;
}
