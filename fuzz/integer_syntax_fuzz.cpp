// The integer syntax of settings values against an independent reading of it, with and without
// the "0x" form.
#include <cstdlib>

#include "integer_reference.h"
#include "settings/integer_syntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quib::fuzz::HexPrefix, quib::fuzz::ReferenceInteger;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (quib::ParseStrictInteger(text) != ReferenceInteger(text, HexPrefix::NotAllowed)) {
    std::abort();
  }
  if (quib::ParseSettingInteger(text) != ReferenceInteger(text, HexPrefix::Allowed)) std::abort();
  return 0;
}
