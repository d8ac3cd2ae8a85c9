// The default data record: the values a new job and a new member start with,
// the base values of the species classes and the default deflection limits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/rys_type.h"

namespace rys {

struct DefaultData {
    int16_t DefClass = 0;          // 0..7 (class − 1)
    int16_t DefSpeciesIndex = 0;   // 0-based position in the class's list
    std::array<std::string, SpeciesClassCount> DefSpeciesName;
    int32_t DefEffEoLong = 0;
    int32_t DefEffEoShort = 0;
    int32_t DefEffZ = 0;
    int32_t DefEffA = 0;
    float DefCf = 0;
    float DefCb = 0;
    int16_t DefShortTerm = 0;
    std::array<float, SpeciesClassCount> DefFbo{};
    std::array<float, SpeciesClassCount> DefFso{};
    std::array<float, SpeciesClassCount> DefEo{};
    float SimpleDeflLimitLong = 0;
    float SimpleDeflLimitShort = 0;
    int32_t SimpleSpanRatioLong = 0;
    int32_t SimpleSpanRatioShort = 0;
    float CantDeflLimitLong = 0;
    float CantDeflLimitShort = 0;
    int32_t CantSpanRatioLong = 0;
    int32_t CantSpanRatioShort = 0;
    int16_t DefUnitMode = 0;
    std::string DefReportTitle;
    int16_t DefPageNumbering = 0;
    int16_t DefStartPage = 0;
    int16_t DefVersion = 0;

    bool operator==(const DefaultData&) const = default;
};

// The class index a new job starts with: DefClass, or class 1 (index 0)
// when the file holds a class out of range.
inline int DefaultClassIndex(const DefaultData& d) {
    return d.DefClass >= 0 && d.DefClass < SpeciesClassCount ? d.DefClass : 0;
}

} // namespace rys
