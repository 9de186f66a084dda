// The strict conversion of NUTRAL at the end of a load: the value it derives, or the error that
// names the text, never anything else.
#include <cstdlib>
#include <string>

#include "integer_reference.h"
#include "memory_settings.h"
#include "quib/quib.h"
#include "settings/system_settings.h"
#include "support/sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string value(reinterpret_cast<const char*>(data), size);
  if (value.find_first_of("\r\n") != std::string::npos) return -1;
  std::string file = "[SYSTEM]\r\nNUTRAL=" + value + "\r\n";
  // The text the load converts is what the reader gives for the line.
  std::string text = quib::IniDocument(file).Find("SYSTEM", "NUTRAL").value_or("5");

  quib::fuzz::MemorySettingsSim sim(file);
  quib::Quib q(sim);
  std::optional<std::int32_t> expected = quib::fuzz::ReferenceInteger(text);
  try {
    quib::LoadSettings(q);
    if (!expected || q.derived.nutral != *expected) std::abort();
  } catch (const quib::QuibError& error) {
    static const std::string notInteger = quib::test::Sjis("' は整数ではありません");
    if (expected || error.text() != "'" + text + notInteger) std::abort();
  }
  return 0;
}
