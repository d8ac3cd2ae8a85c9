// The species name table: up to 15 names for each of the eight species classes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/rys_type.h"

namespace rys {

inline constexpr int MaxSpeciesNames = 15;

struct SpeciesNameTable {
    std::array<int32_t, SpeciesClassCount> Count{};  // per class (index class − 1), 0..15
    std::array<std::array<std::string, MaxSpeciesNames>, SpeciesClassCount> Names;

    bool operator==(const SpeciesNameTable&) const = default;
};

} // namespace rys
