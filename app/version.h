// The program's version and title.
#pragma once

#include <cstdint>

namespace rys {

// Major, minor and revision numbers joined without separators: "206" for 2.0.6.
#define QUIMRYS_STR2(x) #x
#define QUIMRYS_STR(x) QUIMRYS_STR2(x)
inline constexpr const char* VersionText =
    QUIMRYS_STR(QUIMRYS_VERSION_MAJOR) QUIMRYS_STR(QUIMRYS_VERSION_MINOR) QUIMRYS_STR(QUIMRYS_VERSION_PATCH);
#undef QUIMRYS_STR
#undef QUIMRYS_STR2
inline constexpr int16_t VersionNumber =
    QUIMRYS_VERSION_MAJOR * 100 + QUIMRYS_VERSION_MINOR * 10 + QUIMRYS_VERSION_PATCH;

inline constexpr const char* ProgramTitle = "QUIM-Rys /木造梁桁断面算定";

} // namespace rys
