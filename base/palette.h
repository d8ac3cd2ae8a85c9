// The standard 16-colour palette by its numbers, the colours the report and
// the main window's beam diagram name: 0 black, 9 light blue, 12 light red,
// 15 white and so on. One table for every drawing, so that a colour number
// means the same on screen and on paper.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace rys {

// A colour as 0xRRGGBB.
using Rgb = uint32_t;

enum PaletteIndex : int {
    PaletteBlack = 0,
    PaletteBlue = 1,
    PaletteGreen = 2,
    PaletteCyan = 3,
    PaletteRed = 4,
    PaletteMagenta = 5,
    PaletteYellow = 6,  // dark yellow (brown)
    PaletteLightGrey = 7,
    PaletteGrey = 8,
    PaletteLightBlue = 9,
    PaletteLightGreen = 10,
    PaletteLightCyan = 11,
    PaletteLightRed = 12,
    PaletteLightMagenta = 13,
    PaletteLightYellow = 14,
    PaletteWhite = 15,
};

// The colours 0..15: the dark ones at half intensity, light grey, grey and
// the light ones at full intensity.
inline constexpr std::array<Rgb, 16> Palette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// The palette colour `index`; an index outside 0..15 counts as the nearest end.
constexpr Rgb PaletteRgb(int index) { return Palette[static_cast<size_t>(std::clamp(index, 0, 15))]; }

} // namespace rys
