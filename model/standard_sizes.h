// The standard sizes the size boxes offer: depths (also the diameters of a
// round log) and widths, in mm, in the order of the boxes' lists.
#pragma once

#include <array>

namespace rys {

inline constexpr std::array<const char*, 14> StandardDepths = {
    "60", "90", "105", "120", "150", "180", "210", "240", "270", "300", "330", "360", "390", "420"};
inline constexpr std::array<const char*, 7> StandardWidths = {"45", "60", "90", "105", "120", "135", "150"};

} // namespace rys
