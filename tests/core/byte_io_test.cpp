#include <gtest/gtest.h>

#include <string>

#include "base/byte_io.h"

namespace rys {
namespace {

TEST(ByteWriter, OverlongStringIsCutAtACharacterBoundary) {
    // 'A' then 40000 × "あ" (2 bytes each in code page 932): 80001 bytes.
    std::string text = "A";
    for (int i = 0; i < 40000; ++i) text += "あ";
    ByteWriter w;
    w.String(text);
    const std::string& bytes = w.Bytes();
    const unsigned len = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
    EXPECT_EQ(len, 65535u);  // 1 + 32767 × 2
    ASSERT_EQ(bytes.size(), 2u + len);

    ByteReader r(bytes);
    std::string back;
    r.String(back);
    EXPECT_FALSE(r.Truncated());
    EXPECT_EQ(back.substr(0, 1), "A");
    EXPECT_EQ(back.size(), 1u + 32767u * 3u);  // every kept character whole (3 bytes in UTF-8)
}

TEST(ByteReader, ReadsPastTheEndLeaveTargetsAndReportTruncation) {
    const std::string bytes = std::string("\x05\x00" "ab", 4);  // length 5 but 2 bytes of text
    ByteReader r(bytes);
    std::string s;
    r.String(s);
    EXPECT_EQ(s, "ab");
    EXPECT_TRUE(r.Truncated());
    int16_t v = 42;
    r.Int16(v);
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(r.AtEnd());
}

} // namespace
} // namespace rys
