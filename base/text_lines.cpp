/*
 * Cuts and measures text without copying it: the trimmed texts, lines and leading characters are
 * views into the caller's bytes, which must outlive them. Characters are told apart by their UTF-8
 * bit patterns alone, and nothing here checks that the text is well formed.
 */
#include "base/text_lines.h"

#include "base/codepage.h"

namespace rys {

std::string_view TrimBlanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

std::string_view TrimSpaces(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(bytes.substr(start, i - start));
            // CR LF is one ending: "a\r\nb" gives "a" and "b", where two separate endings would
            // put an empty line between them.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // Only text after the last ending adds a line, so "a\n" gives one line and an empty text gives
    // none.
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

size_t CharacterCount(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8)
        if (!IsContinuationByte(c)) ++n;
    return n;
}

std::string_view FirstCharacters(std::string_view utf8, size_t count) {
    size_t i = 0;
    while (i < utf8.size() && count > 0) {
        // The first byte is taken whatever it is, so the loop moves on even at a stray
        // continuation byte.
        ++i;
        while (i < utf8.size() && IsContinuationByte(utf8[i])) ++i;
        --count;
    }
    return utf8.substr(0, i);
}

size_t Utf8SequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

size_t DisplayWidth(std::string_view utf8) {
    // In code page 932 a half-width character is one byte and a full-width
    // one two, which is exactly the column count.
    return Utf8ToCp932(utf8).size();
}

} // namespace rys
