// Code page 932 through the Windows system converter, one character at a
// time, so that the result is the same as glibc's "CP932" converter gives on
// Linux: the same "?" for a character code page 932 lacks (no best-fit
// look-alikes such as "e" for "é"), the same U+FFFD for bytes that are no
// code page 932 text (where Windows would give U+30FB or private-use
// characters), and the same few one-way forms for characters that other
// Japanese encodings write differently.
#include "base/codepage.h"

#include <algorithm>

#include <windows.h>

namespace rys {

namespace {

constexpr UINT CodePage932 = 932;
constexpr char32_t Replacement = 0xFFFD;

// Characters that code page 932 has only under another code: the JIS forms
// of the wave dash, the minus sign and the others as EUC-JP, Shift_JIS and
// the Mac write them. They are written as the code page 932 character they
// stand for, and read back as that character.
struct OneWayForm {
    char32_t from;
    const char* cp932;
};
constexpr OneWayForm OneWayForms[] = {
    {0x00A2, "\x81\x91"},  // ¢ cent sign       → ￠
    {0x00A3, "\x81\x92"},  // £ pound sign      → ￡
    {0x00A5, "\x5C"},      // ¥ yen sign        → backslash byte, the yen of Japanese fonts
    {0x00AC, "\x81\xCA"},  // ¬ not sign        → ￢
    {0x2014, "\x81\x5C"},  // — em dash         → ― horizontal bar
    {0x2016, "\x81\x61"},  // ‖ double vertical → ∥
    {0x203E, "\x7E"},      // ‾ overline        → tilde byte
    {0x2212, "\x81\x7C"},  // − minus sign      → －
    {0x301C, "\x81\x60"},  // 〜 wave dash       → ～
};

// Length of the UTF-8 sequence a lead byte starts, as far as the lead byte
// tells; an invalid sequence is skipped by this many bytes.
size_t Utf8LengthFromLead(unsigned char c) { return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1; }

// Decodes the UTF-8 character at the start of `in` into `cp` and returns its
// length, or 0 when it is no well-formed UTF-8 (overlong form, surrogate,
// beyond U+10FFFF, cut short).
size_t DecodeUtf8(std::string_view in, char32_t& cp) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
    const unsigned char c = byte(0);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t len;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2, min = 0x80, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3, min = 0x800, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (in.size() < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (byte(i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Windows gives the single bytes 0x80, 0xA0 and 0xFD..0xFF characters of its
// own (U+0080, U+F8F0..U+F8F3); they are no code page 932 text.
bool IsWindowsOnlyByte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

// Appends the code page 932 form of one character, or "?" when it has none.
void AppendCp932(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    // Tag characters, invisible language marks, are left out.
    if (cp >= 0xE0000 && cp <= 0xE007F) return;
    for (const OneWayForm& form : OneWayForms) {
        if (form.from == cp) {
            out += form.cp932;
            return;
        }
    }
    // Code page 932 holds characters of the Basic Multilingual Plane only.
    if (cp <= 0xFFFF) {
        const wchar_t wide = static_cast<wchar_t>(cp);
        char bytes[2];
        BOOL usedDefault = FALSE;
        const int n = WideCharToMultiByte(CodePage932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, "?",
                                          &usedDefault);
        if (n > 0 && !usedDefault && !(n == 1 && IsWindowsOnlyByte(static_cast<unsigned char>(bytes[0])))) {
            out.append(bytes, static_cast<size_t>(n));
            return;
        }
    }
    out += '?';
}

// The character a code page 932 sequence of one or two bytes stands for, or
// U+FFFD when it stands for none.
char32_t DecodeCp932(const char* bytes, int count) {
    const unsigned char c = static_cast<unsigned char>(bytes[0]);
    if (count == 1 && IsWindowsOnlyByte(c)) return Replacement;
    wchar_t wide[2];
    const int n = MultiByteToWideChar(CodePage932, MB_ERR_INVALID_CHARS, bytes, count, wide, 2);
    return n == 1 ? static_cast<char32_t>(wide[0]) : Replacement;
}

} // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp;
        const size_t len = DecodeUtf8(utf8.substr(i), cp);
        if (len == 0) {
            out += '?';
            i += std::min(Utf8LengthFromLead(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
            continue;
        }
        AppendCp932(out, cp);
        i += len;
    }
    return out;
}

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    size_t i = 0;
    while (i < cp932.size()) {
        const unsigned char c = static_cast<unsigned char>(cp932[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A lead byte with a byte that does not complete a character is one
        // invalid byte; the next byte is read afresh.
        if (IsLeadByte(c)) {
            const char32_t pair = i + 1 < cp932.size() ? DecodeCp932(cp932.data() + i, 2) : Replacement;
            AppendUtf8(out, pair);
            i += pair == Replacement ? 1 : 2;
            continue;
        }
        AppendUtf8(out, DecodeCp932(cp932.data() + i, 1));
        ++i;
    }
    return out;
}

} // namespace rys
