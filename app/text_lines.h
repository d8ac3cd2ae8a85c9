// Lines and blanks of the program's text files (species table, settings file)
// and of input field texts.
#pragma once

#include <string_view>
#include <vector>

namespace rys {

// The text without the blanks (spaces and tabs) at both of its ends.
std::string_view TrimBlanks(std::string_view s);

// The lines of a text: CR LF, a lone CR or a lone LF ends a line; a last line
// without an ending still counts. CR and LF never occur inside a code page 932
// double-byte character, so file bytes can be split before conversion.
std::vector<std::string_view> SplitLines(std::string_view bytes);

} // namespace rys
