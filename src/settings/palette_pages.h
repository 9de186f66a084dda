// The pages of the palette program that list a command: its PALETTE key, read by the palette
// and written by the settings program.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quib {

inline constexpr int PaletteFirstPage = 1;
inline constexpr int PaletteLastPage = 8;
using PalettePageSet = std::array<bool, PaletteLastPage>;  // [0] is page 1

// The page's digit is somewhere in the text; every other character is ignored.
bool OnPalettePage(std::string_view pages, int page);
PalettePageSet PalettePages(std::string_view pages);
// The digits of the pages, in order: "13" for pages 1 and 3, empty for none.
std::string PalettePagesText(const PalettePageSet& pages);

}  // namespace quib
