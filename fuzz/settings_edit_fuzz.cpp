// Edit sessions of the settings program's model on any file: the first two bytes give the
// length of the file that follows, the rest choose the edits, saves and changes on disk.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/settings_edits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t length = (data[0] | data[1] << 8) % (input.size() + 1);
  quib::test::Choices choices(std::string_view(input).substr(length));
  const std::string failure = quib::test::EditSession(input.substr(0, length), choices);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
