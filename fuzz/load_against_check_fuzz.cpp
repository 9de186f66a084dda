// A fuzzed settings file, loaded and checked: what the check says will load is what loads, and
// it says the load stops exactly where it does. A disagreement is printed, then aborts.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/load_against_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  // The layout in the first byte, so that both are fuzzed.
  const auto layout =
      size > 0 && data[0] % 2 ? quib::sim::KeyboardLayout::Us : quib::sim::KeyboardLayout::Jp;
  for (const std::string& line : quib::test::LoadAgainstCheck(file, layout)) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
  }
  return 0;
}
