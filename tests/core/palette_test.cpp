// The 16-colour palette: every number's colour, as the report and the beam
// diagram draw it.
#include <gtest/gtest.h>

#include "base/palette.h"

namespace rys {
namespace {

TEST(Palette, EveryNumberHasItsColour) {
    const std::pair<int, Rgb> cases[] = {
        {PaletteBlack, 0x000000},      {PaletteBlue, 0x000080},        {PaletteGreen, 0x008000},
        {PaletteCyan, 0x008080},       {PaletteRed, 0x800000},         {PaletteMagenta, 0x800080},
        {PaletteYellow, 0x808000},     {PaletteLightGrey, 0xC0C0C0},   {PaletteGrey, 0x808080},
        {PaletteLightBlue, 0x0000FF},  {PaletteLightGreen, 0x00FF00},  {PaletteLightCyan, 0x00FFFF},
        {PaletteLightRed, 0xFF0000},   {PaletteLightMagenta, 0xFF00FF}, {PaletteLightYellow, 0xFFFF00},
        {PaletteWhite, 0xFFFFFF},
    };
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(cases[i].first, i);
        EXPECT_EQ(PaletteRgb(i), cases[i].second) << "colour " << i;
    }
    // Outside 0..15: the nearest end.
    EXPECT_EQ(PaletteRgb(-1), 0x000000u);
    EXPECT_EQ(PaletteRgb(16), 0xFFFFFFu);
}

} // namespace
} // namespace rys
