#include "app/lib_all.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/file_io.h"
#include "app/numbers.h"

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

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

template <typename Separator>
std::optional<std::string> FileNameWith(std::string_view path, Separator isSeparator) {
    if (path.empty()) return std::nullopt;
    for (size_t i = path.size(); i > 0; --i)
        if (isSeparator(path[i - 1])) return std::string(path.substr(i));
    return std::string(path);
}

template <typename Separator>
std::optional<std::string> BaseNameWith(std::string_view path, Separator isSeparator) {
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return FileNameWith(path.substr(0, dot), isSeparator);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    // Iterative match of "*" (any run) and "?" (any one byte of a character).
    size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
    while (ni < name.size()) {
        if (pi < pattern.size() && pattern[pi] != '*' && (pattern[pi] == '?' || pattern[pi] == name[ni])) {
            if (pattern[pi] == '?') {
                // "?" stands for one whole UTF-8 character.
                unsigned char c = static_cast<unsigned char>(name[ni]);
                size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                ni += std::min(len, name.size() - ni);
            } else {
                ++ni;
            }
            ++pi;
        } else if (pi < pattern.size() && pattern[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < pattern.size() && pattern[pi] == '*') ++pi;
    return pi == pattern.size();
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

std::string DriveOf(std::string_view path) {
    if (path.empty()) return {};
    unsigned char c = static_cast<unsigned char>(path[0]);
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::string(path.substr(0, std::min(len, path.size())));
}

std::optional<std::string> FileNameOf(std::string_view path) {
    return FileNameWith(path, [](char c) { return c == '\\'; });
}

std::optional<std::string> BaseNameOf(std::string_view path) {
    return BaseNameWith(path, [](char c) { return c == '\\'; });
}

std::optional<std::string> NativeFileNameOf(std::string_view path) { return FileNameWith(path, IsSeparator); }

std::optional<std::string> NativeBaseNameOf(std::string_view path) {
    // Only a full stop inside the last component names an extension.
    std::optional<std::string> name = NativeFileNameOf(path);
    if (!name || name->rfind('.') == std::string::npos) return std::nullopt;
    return BaseNameWith(path, IsSeparator);
}

int FileExists(std::string_view path) {
    if (path.empty()) return 0;
    try {
        const std::filesystem::path p = PathFromUtf8(path);
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) return 0;
        std::ifstream in(p, std::ios::binary);
        return in.is_open() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int FileListed(std::string_view path) {
    if (path.empty()) return 0;
    try {
        namespace fs = std::filesystem;
        const fs::path p = PathFromUtf8(path);
        const std::string name = PathToUtf8(p.filename());
        std::error_code ec;
        if (name.find_first_of("*?") == std::string::npos) {
            fs::file_status st = fs::symlink_status(p, ec);
            if (ec || !fs::exists(st)) return 0;
            return fs::is_directory(fs::status(p, ec)) ? 0 : 1;
        }
        fs::path folder = p.parent_path();
        if (folder.empty()) folder = ".";
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_directory(ec)) continue;
            if (WildcardMatch(name, PathToUtf8(it->path().filename()))) return 1;
        }
        return 0;
    } catch (...) {
        return 0;
    }
}

} // namespace rys
