// Conversion between the UTF-8 text held in memory and the Japanese ANSI code
// page 932 (Windows' Shift-JIS) used in every file of the program. All
// conversions of the program go through here, so a Windows build can swap in
// the system's own code page 932 converter.
#pragma once

#include <string>
#include <string_view>

namespace rys {

// UTF-8 → code page 932. A character with no code page 932 form becomes "?".
std::string Utf8ToCp932(std::string_view utf8);

// Code page 932 → UTF-8. A byte sequence that is not valid code page 932
// (a lone lead byte, an unassigned code) becomes U+FFFD; never fails.
std::string Cp932ToUtf8(std::string_view cp932);

// The first character of a UTF-8 text that code page 932 cannot store as it
// is: one the code page lacks (it would be written as "?") or one it writes as
// a look-alike that reads back as another character (¥ as \, − as －). Empty
// when every character comes back unchanged.
std::string FirstCharacterCp932CannotStore(std::string_view utf8);

} // namespace rys
