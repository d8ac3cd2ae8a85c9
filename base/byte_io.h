// Little-endian binary writing and bounded reading of the program's binary
// files (job file, default data file). Strings are a 2-byte byte length
// followed by code page 932 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rys {

class ByteWriter {
public:
    void Int16(int16_t v) { Raw(&v, 2); }
    void Int32(int32_t v) { Raw(&v, 4); }
    void Single(float v) { Raw(&v, 4); }
    void Double(double v) { Raw(&v, 8); }
    // Writes a UTF-8 text as a length-prefixed code page 932 string. Text
    // longer than 65535 bytes is cut at that length.
    void String(std::string_view utf8);

    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    void Raw(const void* p, size_t n);
    std::string bytes_;
};

// Reads from a byte buffer without ever reading past its end. A read that
// would run past the end takes what is there (nothing for a number, the
// remaining bytes for a string), leaves the target at its previous value for
// numbers, and marks the reader as truncated.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    void Int16(int16_t& v) { Raw(&v, 2); }
    void Int32(int32_t& v) { Raw(&v, 4); }
    void Single(float& v) { Raw(&v, 4); }
    void Double(double& v) { Raw(&v, 8); }
    void String(std::string& utf8);

    bool Truncated() const { return truncated_; }
    size_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

private:
    void Raw(void* p, size_t n);
    std::string_view bytes_;
    size_t pos_ = 0;
    bool truncated_ = false;
};

} // namespace rys
