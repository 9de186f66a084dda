// The settings-file reader on whole files, and the one write: values are cut to 1023 bytes,
// names match without regard to case, and a write sets its key and changes no other value.
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/portable/ini_document.h"

namespace {

const std::pair<const char*, const char*> kProbes[] = {
    {"SYSTEM", "LINK"},    {"SYSTEM", "INTERVAL"},  {"SYSTEM", "NUTRAL"}, {"CMD0", "ACTCODE"},
    {"CMD0", "HOTKEY"},    {"CMD1", "DISCRIPTION"}, {"cmd1", "cmdline"},  {"NEW", "KEY"},
    {"SYSTEM", "HOOL1X1"}, {"CMD10", "RUNPOS"}};

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& [writeSection, writeKey] = kProbes[data[0] % std::size(kProbes)];
  const std::string value[] = {"lr", "", "RlRlRlRlR", "x y"};
  const std::string& written = value[(data[0] >> 4) % 4];
  quib::IniDocument document(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

  quib::IniDocument after(document.WithValue(writeSection, writeKey, written));
  if (after.Find(writeSection, writeKey) != written) std::abort();

  for (const auto& [section, key] : kProbes) {
    std::optional<std::string> found = document.Find(section, key);
    if (found && found->size() > 1023) std::abort();
    if (found != document.Find(Upper(section), Upper(key))) std::abort();
    if (Upper(section) == Upper(writeSection) && Upper(key) == Upper(writeKey)) continue;
    if (after.Find(section, key) != found) std::abort();
  }
  return 0;
}
