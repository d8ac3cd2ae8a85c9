// How the verification document writes numbers: values to seven significant
// digits (a Single's), differences to two, with no "-0".
#pragma once

#include <cstdio>
#include <string>

namespace rys::verify {

inline std::string Format(const char* pattern, double v) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

inline std::string Value(double v) { return v == 0 ? "0" : Format("%.7g", v); }
inline std::string Difference(double d) { return d == 0 ? "0" : Format("%.1e", d); }

} // namespace rys::verify
