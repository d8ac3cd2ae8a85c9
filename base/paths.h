// Path helpers: the parts of a job path as captions and the settings file
// hold them, and whether a file exists.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rys {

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
