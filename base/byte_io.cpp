/*
 * Handles the length-prefixed strings of the binary files, the length counted in code page 932
 * bytes, not in UTF-8 bytes or characters.
 */
#include "base/byte_io.h"

#include <bit>
#include <cstring>

#include "base/codepage.h"

namespace rys {

// Numbers are copied as they lie in memory, with no byte swapping.
static_assert(std::endian::native == std::endian::little, "the file layouts are little-endian");

void ByteWriter::String(std::string_view utf8) {
    std::string text = Utf8ToCp932(utf8);
    if (text.size() > 0xFFFF) {
        // Cut at a character boundary: a double-byte character starts with a
        // lead byte 0x81..0x9F or 0xE0..0xFC and never straddles the limit.
        size_t keep = 0;
        for (size_t i = 0; i < text.size();) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            size_t len = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
            // With 65534 bytes kept, a double-byte character would make 65536, so the text ends at
            // 65534.
            if (i + len > 0xFFFF) break;
            i += len;
            keep = i;
        }
        text.resize(keep);
    }
    uint16_t len = static_cast<uint16_t>(text.size());
    Raw(&len, 2);
    bytes_ += text;
}

void ByteReader::String(std::string& utf8) {
    uint16_t len = 0;
    if (bytes_.size() - pos_ < 2) {
        truncated_ = true;
        // Moving to the end makes later reads fail too, instead of taking a stray byte for data.
        pos_ = bytes_.size();
        return;
    }
    std::memcpy(&len, bytes_.data() + pos_, 2);
    pos_ += 2;
    size_t available = bytes_.size() - pos_;
    size_t take = len;
    if (take > available) {
        take = available;
        truncated_ = true;
    }
    utf8 = Cp932ToUtf8(bytes_.substr(pos_, take));
    pos_ += take;
}

} // namespace rys
