// Little-endian binary writing and bounded reading of the program's binary
// files (job file, default data file). Strings are a 2-byte byte length
// followed by code page 932 text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    void Raw(const void* p, size_t n) { bytes_.append(static_cast<const char*>(p), n); }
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
    void Raw(void* p, size_t n) {
        if (bytes_.size() - pos_ < n || pos_ > bytes_.size()) {
            truncated_ = true;
            pos_ = bytes_.size();
            return;
        }
        std::memcpy(p, bytes_.data() + pos_, n);
        pos_ += n;
    }
    std::string_view bytes_;
    size_t pos_ = 0;
    bool truncated_ = false;
};

// A record's fields are listed once, in file order, as calls `io(field)` of a
// template visitor; FieldWriter runs that list to write the record and
// FieldReader to read it, so both directions share one layout. A field's
// encoding follows from its type: int16_t an Integer, int32_t a Long, float a
// Single, double a Double, std::string a String, a std::array its elements one
// after the other. Any other type does not compile.
class FieldWriter {
public:
    explicit FieldWriter(ByteWriter& w) : w_(w) {}
    void operator()(const int16_t& v) { w_.Int16(v); }
    void operator()(const int32_t& v) { w_.Int32(v); }
    void operator()(const float& v) { w_.Single(v); }
    void operator()(const double& v) { w_.Double(v); }
    void operator()(const std::string& v) { w_.String(v); }
    template <typename T, size_t N>
    void operator()(const std::array<T, N>& a) {
        for (const T& v : a) (*this)(v);
    }
    template <typename T>
    void operator()(const T&) = delete;

private:
    ByteWriter& w_;
};

class FieldReader {
public:
    explicit FieldReader(ByteReader& r) : r_(r) {}
    void operator()(int16_t& v) { r_.Int16(v); }
    void operator()(int32_t& v) { r_.Int32(v); }
    void operator()(float& v) { r_.Single(v); }
    void operator()(double& v) { r_.Double(v); }
    void operator()(std::string& v) { r_.String(v); }
    template <typename T, size_t N>
    void operator()(std::array<T, N>& a) {
        for (T& v : a) (*this)(v);
    }
    template <typename T>
    void operator()(T&) = delete;

private:
    ByteReader& r_;
};

} // namespace rys
