// Lines, blanks and characters of the program's texts: the text files
// (species table, settings file), the input field texts and the fixed-pitch
// lists.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace rys {

// The text without the blanks (spaces and tabs) at both of its ends: lines of
// the text files.
std::string_view TrimBlanks(std::string_view s);

// The text without the spaces at both of its ends (tabs are kept): field
// texts and the names the report shows.
std::string_view TrimSpaces(std::string_view s);

// The lines of a text: CR LF, a lone CR or a lone LF ends a line; a last line
// without an ending still counts. CR and LF never occur inside a code page 932
// double-byte character, so file bytes can be split before conversion.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// How many characters (not bytes) a UTF-8 text holds.
size_t CharacterCount(std::string_view utf8);

// The first `count` characters (not bytes) of a UTF-8 text.
std::string_view FirstCharacters(std::string_view utf8, size_t count);

// How many bytes the UTF-8 sequence starting with `lead` takes (1 for a byte
// that starts no sequence).
size_t Utf8SequenceLength(unsigned char lead);

// Display width of a text in a fixed-pitch list or table: a full-width
// character counts 2 columns, a half-width one 1.
size_t DisplayWidth(std::string_view utf8);

} // namespace rys
