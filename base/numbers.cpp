#include "base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace rys {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-∞" : "∞";
}

// Decimal digits of |value| rounded to `significant` digits: digits holds them
// without leading zeros, and the value is 0.d1d2d3... × 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

DecimalDigits ToDecimalDigits(double magnitude, int significant) {
    DecimalDigits out;
    if (magnitude == 0) {
        out.digits = "0";
        out.exponent = 1;
        return out;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, magnitude);
    // buf is "d.ddddde±XX"
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) out.digits.push_back(*p);
    int exp10 = 0;
    if (*p == 'e') std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), buf + sizeof buf, exp10);
    out.exponent = exp10 + 1;
    return out;
}

} // namespace

double ParseNumber(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c)) s.push_back(c);

    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string number;  // digits, point and exponent in from_chars' form
    size_t mantissaDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++mantissaDigits) number.push_back(s[i]);
    if (i < s.size() && s[i] == '.') {
        number.push_back('.');
        for (++i; i < s.size() && IsDigit(s[i]); ++i, ++mantissaDigits) number.push_back(s[i]);
    }
    if (mantissaDigits == 0) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        size_t expDigits = 0;
        for (; j < s.size() && IsDigit(s[j]); ++j, ++expDigits) exponent.push_back(s[j]);
        if (expDigits > 0) number += exponent;
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves value untouched: the number's order of magnitude
        // decides between overflow and underflow. A long run of zeros after
        // the point ("0.000…01") is as tiny as a large negative exponent.
        const size_t e = number.find('e');
        const std::string_view mantissa = std::string_view(number).substr(0, e);
        const size_t point = std::min(mantissa.find('.'), mantissa.size());
        const size_t first = mantissa.find_first_not_of("0.");  // a digit 1..9: the value is not zero
        long long order = first < point ? static_cast<long long>(point - first) - 1
                                        : -static_cast<long long>(first - point);
        long long exponent = 0;
        if (e != std::string::npos) {
            size_t j = e + 1;
            const bool negativeExponent = number[j] == '-';
            if (number[j] == '+' || number[j] == '-') ++j;
            for (; j < number.size(); ++j) exponent = std::min(exponent * 10 + (number[j] - '0'), 1000000000LL);
            if (negativeExponent) exponent = -exponent;
        }
        value = order + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::string FormatPattern(double value, std::string_view pattern, Precision precision) {
    // Split the pattern into its numeric part ("#0", "#0.00") and literal suffix.
    size_t pos = 0;
    while (pos < pattern.size() && (pattern[pos] == '#' || pattern[pos] == '0')) ++pos;
    int decimals = 0;
    if (pos < pattern.size() && pattern[pos] == '.') {
        size_t q = pos + 1;
        while (q < pattern.size() && pattern[q] == '0') ++q;
        decimals = static_cast<int>(q - pos - 1);
        pos = q;
    }
    const std::string_view suffix = pattern.substr(pos);

    if (!std::isfinite(value)) return NonFiniteText(value) + std::string(suffix);

    const int significant = precision == Precision::Single ? 7 : 15;
    DecimalDigits d = ToDecimalDigits(std::fabs(value), significant);

    // Digits of the integer part and of the decimals, rounded half away from zero
    // at the wanted number of decimals.
    // Value = 0.digits × 10^exponent; the digit at index k has weight 10^(exponent-1-k).
    const int keep = d.exponent + decimals;  // digits to keep from the front
    std::string kept;
    bool roundUp = false;
    if (keep < 0) {
        kept.clear();
    } else {
        for (int k = 0; k < keep; ++k)
            kept.push_back(k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0');
        if (keep < static_cast<int>(d.digits.size())) roundUp = d.digits[keep] >= '5';
    }
    int intDigits = d.exponent;  // how many of `kept` belong before the point
    if (roundUp) {
        int k = static_cast<int>(kept.size()) - 1;
        for (; k >= 0; --k) {
            if (kept[k] == '9') {
                kept[k] = '0';
            } else {
                ++kept[k];
                break;
            }
        }
        if (k < 0) {
            kept.insert(kept.begin(), '1');
            ++intDigits;
        }
    }
    // Lay the kept digits out as integer part and decimals.
    std::string intPart, fracPart;
    const int total = intDigits + decimals;
    // kept holds `total` digits when total >= 0 (after carry), with `intDigits`
    // before the point; pad on the left when intDigits is not positive.
    std::string all = kept;
    if (static_cast<int>(all.size()) < total) all.append(total - all.size(), '0');
    if (intDigits <= 0) {
        intPart = "0";
        std::string lead(static_cast<size_t>(-intDigits), '0');
        fracPart = (lead + all).substr(0, decimals);
        if (static_cast<int>(fracPart.size()) < decimals) fracPart.append(decimals - fracPart.size(), '0');
    } else {
        intPart = all.substr(0, intDigits);
        fracPart = all.substr(intDigits, decimals);
        if (static_cast<int>(fracPart.size()) < decimals) fracPart.append(decimals - fracPart.size(), '0');
        size_t nz = intPart.find_first_not_of('0');
        intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    }
    // Every negative value keeps its minus sign, also one that rounds to zero
    // ("-0.0"): the sign tells the direction of a force. Zero itself (also
    // -0.0) has none.
    std::string out;
    if (value < 0) out.push_back('-');
    out += intPart;
    if (decimals > 0) {
        out.push_back('.');
        out += fracPart;
    }
    out += suffix;
    return out;
}

namespace {

template <typename T>
bool ReadsBackAs(const std::string& text, T value) {
    double parsed = ParseNumber(text);
    return static_cast<T>(parsed) == value;
}

template <typename T>
std::string GeneralTextOf(T value, int maxDigits) {
    const double v = static_cast<double>(value);
    if (!std::isfinite(v)) return NonFiniteText(v);
    if (v == 0) return "0";
    const double mag = std::fabs(v);
    DecimalDigits d;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        d = ToDecimalDigits(mag, digits);
        std::string probe = "0." + d.digits + "e" + std::to_string(d.exponent);
        if (ReadsBackAs<T>(probe, static_cast<T>(mag)) || digits == maxDigits) break;
    }
    // Strip trailing zeros of the mantissa.
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string out = v < 0 ? "-" : "";
    // Fixed notation from 0.0001 up to the largest whole number of maxDigits digits,
    // judged on the rounded decimal text.
    if (d.exponent >= -3 && d.exponent <= maxDigits) {
        if (d.exponent <= 0) {
            out += "0." + std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
        } else if (d.exponent >= static_cast<int>(d.digits.size())) {
            out += d.digits + std::string(d.exponent - d.digits.size(), '0');
        } else {
            out += d.digits.substr(0, d.exponent) + "." + d.digits.substr(d.exponent);
        }
    } else {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        int e = d.exponent - 1;
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
        out += buf;
    }
    return out;
}

} // namespace

std::string GeneralText(float value) { return GeneralTextOf<float>(value, 7); }
std::string GeneralText(double value) { return GeneralTextOf<double>(value, 15); }

int32_t RoundToLong(double value) {
    if (std::isnan(value)) return 0;
    double r = std::nearbyint(value);  // default rounding: nearest, ties to even
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int16_t RoundToInteger(double value) {
    int32_t r = RoundToLong(value);
    if (r > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (r < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(r);
}

} // namespace rys
