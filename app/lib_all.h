// General helpers shared by the windows: the number splitter of list lines
// and the path and file helpers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rys {

// The number splitter: reads the numbers of a text such as a load list line,
// written in plain decimal notation and separated by any other characters.
// "-" makes the next number negative; "E"/"e" after a number takes the next
// number as its power of ten (1.5E3 = 1500, 1.5e-3 = 0.0015); "r(a b …)"
// after a number r repeats the group r times in place of r (3(1.5 2) gives
// 1.5 2 1.5 2 1.5 2). Each number is formed in double precision and stored as
// a Single.
//
// The numbers go to v[1], v[2], … (v[0] is never touched); entries past the
// count keep what the caller put there. Returns the count n, at most
// v.size() − 1: numbers that do not fit are dropped. A group that follows no
// number is taken once.
int SplitNumbers(std::string_view text, std::span<float> v);

// The same, returning the numbers themselves (the first at index 0), at most
// `maxCount` of them.
std::vector<float> SplitNumbers(std::string_view text, size_t maxCount = 1000);

// Path helpers on Windows-style paths ("C:\a\b.Rys"), as the job paths, the
// settings file and the captions hold them. Only the backslash separates.

// The first character of the path (its drive letter); empty for an empty path.
std::string DriveOf(std::string_view path);

// The text after the last backslash; the whole text when there is none; an
// empty text when the path ends with a backslash. No value for an empty path
// (the caller keeps what it had).
std::optional<std::string> FileNameOf(std::string_view path);

// FileNameOf of the text before the last full stop: "b" for "C:\a\b.Rys". No
// value when the path has no full stop (or nothing before it).
std::optional<std::string> BaseNameOf(std::string_view path);

// The same two for a path of the platform the program runs on (UTF-8), where
// "/" separates (and on Windows also "\").
std::optional<std::string> NativeFileNameOf(std::string_view path);
std::optional<std::string> NativeBaseNameOf(std::string_view path);

// 1 when the path (UTF-8) is not empty and names a file that can be opened for
// reading; 0 otherwise, also for a folder. Never throws.
int FileExists(std::string_view path);

// 1 when a directory search for the path (UTF-8) finds an entry that is not a
// folder; the last component may hold the wildcards "*" and "?". 0 otherwise.
// Never throws.
int FileListed(std::string_view path);

} // namespace rys
