#include "settings/palette_pages.h"

namespace quib {

bool OnPalettePage(std::string_view pages, int page) {
  return page >= PaletteFirstPage && page <= PaletteLastPage &&
         pages.find(static_cast<char>('0' + page)) != std::string_view::npos;
}

PalettePageSet PalettePages(std::string_view pages) {
  PalettePageSet set = {};
  for (int page = PaletteFirstPage; page <= PaletteLastPage; ++page) {
    set[static_cast<std::size_t>(page - 1)] = OnPalettePage(pages, page);
  }
  return set;
}

std::string PalettePagesText(const PalettePageSet& pages) {
  std::string text;
  for (int page = PaletteFirstPage; page <= PaletteLastPage; ++page) {
    if (pages[static_cast<std::size_t>(page - 1)]) text += static_cast<char>('0' + page);
  }
  return text;
}

}  // namespace quib
