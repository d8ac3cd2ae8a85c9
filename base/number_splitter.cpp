#include "base/number_splitter.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/numbers.h"

namespace rys {

namespace {

// The whole number formed by `digits` times 10^exponent, in double precision
// (correctly rounded).
double DigitsTimesPowerOfTen(const std::string& digits, int exponent) {
    std::string text = digits + "e" + std::to_string(exponent);
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it overflows or underflows.
        value = exponent > 0 ? HUGE_VAL : 0.0;
    }
    (void)ptr;
    return value;
}

float ScaleByPowerOfTen(float value, double exponentNumber) {
    const int32_t e = RoundToLong(exponentNumber + 0.1);
    // Zero and an overflowed number stay as they are: infinity divided by
    // an overflowed power of ten would make NaN.
    if (value == 0 || !std::isfinite(value)) return value;
    const double v = value;
    const double scaled = e >= 0 ? v * std::pow(10.0, e) : v / std::pow(10.0, -static_cast<double>(e));
    return static_cast<float>(scaled);
}

// The splitter over the logical array v[1..n] held in `out` (v[i] = out[i-1]).
// Repeat groups stop growing `out` at `limit` entries.
void Split(std::string_view text, std::vector<float>& out, size_t limit) {
    std::string digits;
    int k = 0;          // digit count
    int p = 0;          // decimal position, 0 = no point, -1 = point before any digit
    double s = 1;       // sign of the next number
    int m = 0;          // 0 outside a group, 1 inside, 2 just closed
    bool e = false;     // exponent pending
    std::vector<float> group;
    int64_t r = 1;      // repeat count
    bool countTaken = false;  // r came from a number written before "("

    auto visit = [&](char c) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            ++k;
            return;
        }
        if (c == '.') {
            p = k == 0 ? -1 : k;
            return;
        }
        if (k > 0) {
            const int q = p == 0 ? k : (p == -1 ? 0 : p);
            const double x = DigitsTimesPowerOfTen(digits, q - k);
            digits.clear();
            if (m == 1 && !e) {
                if (group.empty()) {
                    countTaken = !out.empty();
                    r = countTaken ? RoundToLong(static_cast<double>(out.back()) + 0.1) : 1;
                }
                group.push_back(static_cast<float>(s * x));
            } else if (m == 1) {
                if (!group.empty()) group.back() = ScaleByPowerOfTen(group.back(), s * x);
                e = false;
            } else if (!e) {
                out.push_back(static_cast<float>(s * x));
            } else {
                if (!out.empty()) out.back() = ScaleByPowerOfTen(out.back(), s * x);
                e = false;
            }
            s = 1;
        } else if (m == 2) {
            // Replace the repeat count by the group, r times.
            const bool removeCount = group.empty() || countTaken;
            if (removeCount && !out.empty()) out.pop_back();
            for (int64_t i = 0; i < r && out.size() < limit; ++i)
                for (float g : group) {
                    if (out.size() >= limit) break;
                    out.push_back(g);
                }
            r = 1;
            group.clear();
            countTaken = false;
            m = 0;
        }
        k = 0;
        p = 0;
        if (c == '-') s = -1;
        else if (c == '(') m = 1;
        else if (c == ')') m = 2;
        else if ((c == 'E' || c == 'e') && !out.empty()) e = true;
    };

    for (char c : text) visit(c);
    visit(' ');
}

} // namespace

int SplitNumbers(std::string_view text, std::span<float> v) {
    if (v.empty()) return 0;
    const size_t cap = v.size() - 1;
    std::vector<float> out;
    // Every later group can remove at most one number, and takes at least
    // two characters, so numbers up to cap + text length stay exact.
    Split(text, out, cap + text.size() + 1);
    const size_t n = std::min(out.size(), cap);
    for (size_t i = 0; i < n; ++i) v[i + 1] = out[i];
    return static_cast<int>(n);
}

std::vector<float> SplitNumbers(std::string_view text, size_t maxCount) {
    std::vector<float> out;
    Split(text, out, maxCount + text.size() + 1);
    if (out.size() > maxCount) out.resize(maxCount);
    return out;
}
} // namespace rys
