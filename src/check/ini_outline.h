// The names in a settings file, in file order: which sections and keys are written, and how
// long each raw value is. Values themselves are read through IniDocument, as the program does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quib::check {

struct OutlineKey {
  std::string name;
  std::size_t valueBytes = 0;
};

struct OutlineSection {
  std::string name;
  std::vector<OutlineKey> keys;
};

std::vector<OutlineSection> ReadOutline(std::string_view bytes);

}  // namespace quib::check
