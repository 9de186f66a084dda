#include "settings/palette_pages.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

TEST(PalettePages, ReadAnyOrderIgnoringOtherCharactersAndWriteTheDigitsInOrder) {
  struct Case {
    std::string text;
    std::string pages;  // the digits of the pages read, in order
  };
  const Case cases[] = {
      {"", ""},  {"1", "1"}, {"31", "13"},  {"8", "8"},   {"12345678", "12345678"},
      {"0", ""}, {"9", ""},  {"1 3", "13"}, {"x2y", "2"}, {"22", "2"},
  };
  for (const Case& c : cases) {
    PalettePageSet set = PalettePages(c.text);
    EXPECT_EQ(PalettePagesText(set), c.pages) << c.text;
    for (int page = PaletteFirstPage; page <= PaletteLastPage; ++page) {
      EXPECT_EQ(OnPalettePage(c.text, page), set[static_cast<std::size_t>(page - 1)]) << c.text;
    }
  }
  EXPECT_FALSE(OnPalettePage("0", 0));
  EXPECT_FALSE(OnPalettePage("9", 9));
}

}  // namespace
}  // namespace quib
