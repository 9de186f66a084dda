// quibtool ini: the portable settings-file reader and writer on one file.
#include <cstdio>
#include <filesystem>

#include "commands.h"
#include "input_file.h"
#include "platform/portable/posix_files.h"
#include "platform/portable/settings_document.h"
#include "quib/texts.h"
#include "settings/integer_syntax.h"
#include "settings/settings_file.h"
#include "text_io.h"

namespace quibtool {
namespace {

int Usage() {
  std::fprintf(stderr, "usage: %s\n", std::string(kIniUsage).c_str());
  return 2;
}

// The program reads a missing file as an empty one; a file that is there but cannot be read
// (a folder, a device) is reported instead.
struct Lookup {
  std::optional<std::string> value;
  std::string problem;
};

Lookup Read(const std::string& file, const std::string& section, const std::string& key) {
  InputFile input = ReadInputFile(file, kSettingsLimit);
  if (!input.bytes && !input.missing) return {std::nullopt, input.reason};
  quib::IconvCp932 codec;
  quib::SettingsDocument document(input.bytes.value_or(std::string()), codec);
  return {document.Find(section, key), {}};
}

int CannotRead(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "quibtool ini: cannot read %s: %s\n", file.c_str(), reason.c_str());
  return 3;
}

}  // namespace

int IniCommand(const Args& args) {
  if (args.size() < 4) return Usage();
  const std::string& verb = args[0];
  const std::string& file = args[1];
  std::vector<std::string> texts;  // SECTION, KEY and the rest, in code page 932
  for (std::size_t i = 2; i < args.size(); ++i) {
    std::optional<std::string> text = Utf8ToCp932(args[i]);
    if (!text) return Usage();
    texts.push_back(*text);
  }
  const std::string& section = texts[0];
  const std::string& key = texts[1];
  if (verb == "get" && texts.size() <= 3) {
    Lookup found = Read(file, section, key);
    if (!found.problem.empty()) return CannotRead(file, found.problem);
    std::string value = found.value.value_or(texts.size() == 3 ? texts[2].substr(0, 1023) : "");
    std::fwrite(value.data(), 1, value.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
  }
  if (verb == "int" && texts.size() == 3) {
    std::optional<std::int32_t> fallback = quib::ParseStrictInteger(texts[2]);
    if (!fallback) return Usage();
    Lookup found = Read(file, section, key);
    if (!found.problem.empty()) return CannotRead(file, found.problem);
    std::string value = found.value.value_or(std::string());
    std::printf("%d\n", quib::ParseSettingInteger(value).value_or(*fallback));
    return 0;
  }
  if (verb == "set" && texts.size() == 3) {
    if (quib::PosixSettingsFile().store.WriteSettingText(file, section, key, texts[2])) return 0;
    std::error_code ignored;
    const std::string path = std::filesystem::absolute(file, ignored).string();
    // The path is already in the system's own encoding; only the text around it is converted.
    const std::string format = Cp932ToUtf8(quib::text::CannotWrite);
    std::fprintf(stderr, "%s\n", quib::FormatText(format, path).c_str());
    return 1;
  }
  return Usage();
}

}  // namespace quibtool
