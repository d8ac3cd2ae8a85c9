#include <gtest/gtest.h>

#include <string>

#include "base/codepage.h"

namespace rys {
namespace {

struct Cp932Case {
    const char* utf8;       // text in memory
    const char* cp932;      // bytes Windows writes for it
    const char* readBack;   // text Windows reads from those bytes
};

// Code page 932 as Windows maps it: the wave dash and the minus signs go to
// their code page 932 forms and read back as the full-width forms, NEC and
// IBM extensions are kept, half-width katakana are single bytes.
class Cp932Test : public ::testing::TestWithParam<Cp932Case> {};

TEST_P(Cp932Test, WritesAsWindowsAndReadsBackStably) {
    const Cp932Case& c = GetParam();
    const std::string bytes = Utf8ToCp932(c.utf8);
    EXPECT_EQ(bytes, c.cp932) << c.utf8;
    const std::string back = Cp932ToUtf8(bytes);
    EXPECT_EQ(back, c.readBack) << c.utf8;
    // A second save of what was read writes the same bytes again.
    EXPECT_EQ(Utf8ToCp932(back), bytes) << c.utf8;
}

INSTANTIATE_TEST_SUITE_P(Cases, Cp932Test, ::testing::Values(
    Cp932Case{"QUIM-Rys", "QUIM-Rys", "QUIM-Rys"},
    Cp932Case{"すぎ", "\x82\xb7\x82\xac", "すぎ"},
    Cp932Case{"梁桁断面算定結果", "\x97\xc0\x8c\x85\x92\x66\x96\xca\x8e\x5a\x92\xe8\x8c\x8b\x89\xca", "梁桁断面算定結果"},
    Cp932Case{"～", "\x81\x60", "～"},          // U+FF5E full-width tilde
    Cp932Case{"〜", "\x81\x60", "～"},          // U+301C wave dash, read as U+FF5E
    Cp932Case{"－", "\x81\x7c", "－"},          // U+FF0D full-width hyphen-minus
    Cp932Case{"−", "\x81\x7c", "－"},           // U+2212 minus sign, read as U+FF0D
    Cp932Case{"①", "\x87\x40", "①"},           // NEC row 13
    Cp932Case{"㈱", "\x87\x8a", "㈱"},
    Cp932Case{"Ⅰ", "\x87\x54", "Ⅰ"},
    Cp932Case{"ⅰ", "\xfa\x40", "ⅰ"},           // IBM extension
    Cp932Case{"髙", "\xfb\xfc", "髙"},
    Cp932Case{"￢", "\x81\xca", "￢"},
    Cp932Case{"∥", "\x81\x61", "∥"},
    Cp932Case{"ｹﾞﾀ ﾊﾞｷ", "\xb9\xde\xc0 \xca\xde\xb7", "ｹﾞﾀ ﾊﾞｷ"},  // half-width katakana
    Cp932Case{"確認ﾒｯｾｰｼﾞ", "\x8a\x6d\x94\x46\xd2\xaf\xbe\xb0\xbc\xde", "確認ﾒｯｾｰｼﾞ"},
    // Forms other Japanese encodings use, written as the code page 932
    // character they stand for.
    Cp932Case{"¥", "\x5c", "\\"},
    Cp932Case{"¢£¬", "\x81\x91\x81\x92\x81\xca", "￠￡￢"},
    Cp932Case{"—‖", "\x81\x5c\x81\x61", "―∥"},
    Cp932Case{"\xEE\x80\x80", "\xf0\x40", "\xEE\x80\x80"},  // user-defined area, U+E000
    Cp932Case{"", "", ""}));

TEST(Cp932, NecSelectedIbmExtensionsReadAndAreWrittenAsIbm) {
    // 0xED40 (NEC-selected IBM extension) is U+7E8A, which Windows writes as 0xFA5C.
    EXPECT_EQ(Cp932ToUtf8("\xed\x40"), "纊");
    EXPECT_EQ(Utf8ToCp932("纊"), "\xfa\x5c");
}

TEST(Cp932, UnmappableTextIsReplacedNotDropped) {
    // A character with no code page 932 form becomes one "?", the rest stays.
    EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToCp932("Ω"), "\x83\xb6");  // Greek capital omega exists in JIS
    // No look-alike stands in: Windows' best fit would write "e" and "A".
    EXPECT_EQ(Utf8ToCp932("éÅ"), "??");
    // Characters Windows gives the bytes 0x80, 0xA0 and 0xFD..0xFF.
    EXPECT_EQ(Utf8ToCp932("\xC2\x80\xEF\xA3\xB0\xEF\xA3\xB3"), "???");  // U+0080 U+F8F0 U+F8F3
    // Bytes that are no code page 932 text read as U+FFFD, never fail.
    EXPECT_EQ(Cp932ToUtf8("A\x82"), "A\xEF\xBF\xBD");  // lone lead byte at the end
    // A lead byte whose next byte completes no character is one bad byte;
    // the next byte is read on its own.
    EXPECT_EQ(Cp932ToUtf8("\x85\x40"), "\xEF\xBF\xBD@");  // unassigned row
    EXPECT_EQ(Cp932ToUtf8("\x82 \x82\xa0"), "\xEF\xBF\xBD あ");
    EXPECT_EQ(Cp932ToUtf8("\x80\xa0\xfd\xfe\xff"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(Cp932ToUtf8(std::string("\x00z", 2)), std::string("\x00z", 2));
}

}  // namespace
}  // namespace rys

namespace rys {
namespace {

TEST(Cp932, FirstCharacterItCannotStoreAsItIs) {
    EXPECT_EQ(FirstCharacterCp932CannotStore("梁 B-1 ｹﾞﾀ ①"), "");
    EXPECT_EQ(FirstCharacterCp932CannotStore(""), "");
    EXPECT_EQ(FirstCharacterCp932CannotStore("梁😀B"), "😀");    // lacking: written as "?"
    EXPECT_EQ(FirstCharacterCp932CannotStore("梁−1〜2"), "−");  // a look-alike: reads back as "－"
    EXPECT_EQ(FirstCharacterCp932CannotStore("aé"), "é");
}

}  // namespace
}  // namespace rys
