// A binary record's layout written out as a table of (field, offset,
// encoding), for tests that pin where every field of a record sits in its
// file. Each row points at the field of one record in memory: the test gives
// every field a value of its own, encodes the record with the program's
// writer and finds each value at the offset its row names. Two fields that
// the writer and the reader exchanged alike would read back fine, but sit at
// each other's offsets here.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace rys::layout {

enum class Encoding { Integer, Long, Single, Double };

struct Row {
    std::string field;
    size_t offset;  // from the start of the row's group
    Encoding encoding;
    std::variant<int16_t*, int32_t*, float*, double*> value;
};
using Table = std::vector<Row>;

// Hands out values no other field holds: whole numbers from 100 up (so that
// none equals a count of 0..50 set apart), Singles and Doubles with a
// fraction.
class DistinctValues {
public:
    void Fill(const Table& rows) {
        for (const Row& row : rows) {
            std::visit([this](auto* p) { Assign(*p); }, row.value);
        }
    }

private:
    template <class T>
    void Assign(T& field) {
        ++next_;
        if constexpr (std::is_floating_point_v<T>) field = static_cast<T>(next_) + static_cast<T>(0.25);
        else field = static_cast<T>(next_);
    }
    int next_ = 99;
};

template <class T>
constexpr bool Holds(Encoding e) {
    switch (e) {
    case Encoding::Integer: return std::is_same_v<T, int16_t>;
    case Encoding::Long: return std::is_same_v<T, int32_t>;
    case Encoding::Single: return std::is_same_v<T, float>;
    case Encoding::Double: return std::is_same_v<T, double>;
    }
    return false;
}

// Checks that each row's field has the row's encoding and that its value
// sits little-endian at `base` + the row's offset of `bytes`.
inline void ExpectAt(const std::string& bytes, size_t base, const Table& rows, const std::string& where) {
    for (const Row& row : rows) {
        std::visit(
            [&](auto* p) {
                using T = std::remove_pointer_t<decltype(p)>;
                EXPECT_TRUE(Holds<T>(row.encoding)) << where << " " << row.field << ": not of the layout's width";
                const size_t at = base + row.offset;
                ASSERT_LE(at + sizeof(T), bytes.size()) << where << " " << row.field;
                T stored{};
                std::memcpy(&stored, bytes.data() + at, sizeof(T));
                EXPECT_EQ(stored, *p) << where << " " << row.field << " at offset " << row.offset;
            },
            row.value);
    }
}

// A String field: the 2-byte byte length at `at`, then the code page 932 text.
inline void ExpectStringAt(const std::string& bytes, size_t at, const std::string& cp932, const std::string& what) {
    ASSERT_LE(at + 2 + cp932.size(), bytes.size()) << what;
    uint16_t length = 0;
    std::memcpy(&length, bytes.data() + at, 2);
    EXPECT_EQ(length, cp932.size()) << what << ": length";
    EXPECT_EQ(bytes.substr(at + 2, cp932.size()), cp932) << what << ": text";
}

} // namespace rys::layout
