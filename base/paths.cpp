/*
 * Takes drive, file name and base name out of path text, and asks the disk whether a file can be
 * opened or is listed. The name functions share two templates and differ in the separator: the
 * backslash alone, or those of the platform. They work on the text only, while the disk checks
 * convert the path from UTF-8 first and answer 0 on errors and exceptions.
 */
#include "base/paths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/file_io.h"
#include "base/text_lines.h"

namespace rys {

namespace {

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
    // `i` stays one past the character tested, so the unsigned index never wraps and is already
    // the start of the name. A path ending in a separator gives an empty name, not nullopt.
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
        // The "*" is excluded first, or a name holding a literal "*" would use it up as an
        // ordinary character.
        if (pi < pattern.size() && pattern[pi] != '*' && (pattern[pi] == '?' || pattern[pi] == name[ni])) {
            if (pattern[pi] == '?') {
                // "?" stands for one whole UTF-8 character.
                unsigned char c = static_cast<unsigned char>(name[ni]);
                size_t len = Utf8SequenceLength(c);
                // Keeps a sequence cut short at the end of the name from moving `ni` past it.
                ni += std::min(len, name.size() - ni);
            } else {
                ++ni;
            }
            ++pi;
        } else if (pi < pattern.size() && pattern[pi] == '*') {
            // The star first matches nothing; its place is kept for a retry.
            starP = pi++;
            starN = ni;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the latest star takes one more byte. "*.txt" against "a.b.txt" fails
            // at "b", resumes there and matches from the second full stop.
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

std::string DriveOf(std::string_view path) {
    if (path.empty()) return {};
    unsigned char c = static_cast<unsigned char>(path[0]);
    size_t len = Utf8SequenceLength(c);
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
    // Without this check "/a.b/c" would be cut at the folder's full stop and give "a".
    if (!name || name->rfind('.') == std::string::npos) return std::nullopt;
    return BaseNameWith(path, IsSeparator);
}

int FileExists(std::string_view path) {
    if (path.empty()) return 0;
    try {
        const std::filesystem::path p = PathFromUtf8(path);
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) return 0;
        // Opening is the test, so a file that exists but may not be read counts as 0.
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
        // Only the last component may hold wildcards; those in a folder name are taken literally.
        if (name.find_first_of("*?") == std::string::npos) {
            // The link itself is looked at, so a link with a missing target is still listed; the
            // next status call follows it, so a link to a directory is not.
            fs::file_status st = fs::symlink_status(p, ec);
            if (ec || !fs::exists(st)) return 0;
            return fs::is_directory(fs::status(p, ec)) ? 0 : 1;
        }
        fs::path folder = p.parent_path();
        // A bare pattern such as "*.txt" has no parent, and an empty path cannot be iterated.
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
