// A settings file in any encoding, UTF-16 above all: a document read and stored again is the same
// bytes, and a write sets its key, keeps the encoding and changes no other value.
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/portable/posix_files.h"
#include "platform/portable/settings_document.h"

namespace {

const std::pair<const char*, const char*> kProbes[] = {{"SYSTEM", "LINK"},      {"SYSTEM", "MODE"},
                                                       {"CMD0", "DISCRIPTION"}, {"CMD0", "OPTION"},
                                                       {"cmd1", "cmdline"},     {"NEW", "KEY"}};

const quib::IconvCp932 kCodec;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks a mark to put before the rest, the probe written and its value.
  const char* const marks[] = {"", "\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"};
  const std::string file =
      marks[data[0] % 4] + std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto& [writeSection, writeKey] = kProbes[(data[0] >> 2) % std::size(kProbes)];
  const std::string values[] = {"lr", "", "\x83\x65\x83\x58\x83\x67", "\xB6\xC5"};
  const std::string& written = values[(data[0] >> 5) % 4];

  const quib::SettingsDocument document(file, kCodec);
  if (document.FileBytes() != file) std::abort();
  quib::SettingsDocument after = document;
  after.Set(writeSection, writeKey, written);
  if (after.Find(writeSection, writeKey) != written) std::abort();
  if (quib::SettingsDocument(after.FileBytes(), kCodec).encoding() != document.encoding()) {
    std::abort();
  }
  for (const auto& [section, key] : kProbes) {
    std::optional<std::string> found = document.Find(section, key);
    if (found && found->size() > 1023) std::abort();
    if (std::string(section) == writeSection && std::string(key) == writeKey) continue;
    if (after.Find(section, key) != found) std::abort();
  }
  return 0;
}
