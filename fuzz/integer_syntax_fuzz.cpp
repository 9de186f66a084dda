// The integer syntax of settings values against an independent reading of it, with and without
// the "0x" form.
#include <cstdlib>
#include <string>

#include "integer_reference.h"
#include "settings/integer_syntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<std::int32_t> strict = quib::ParseStrictInteger(text);
  if (strict != quib::fuzz::ReferenceInteger(text)) std::abort();

  std::string dollar(text);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    dollar.replace(0, 2, "$");
  }
  if (quib::ParseSettingInteger(text) != quib::fuzz::ReferenceInteger(dollar)) std::abort();
  return 0;
}
