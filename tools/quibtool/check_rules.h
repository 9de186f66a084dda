// What `quibtool check` finds in a settings file, read the way the program reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini_outline.h"
#include "platform/portable/ini_document.h"
#include "platform/portable/settings_document.h"

namespace quibtool {

enum class Severity { Error, Warning, Info };

struct Finding {
  Severity severity = Severity::Info;
  std::string code;
  std::string section, key;  // as the program names them; empty when the finding has none
  std::string message;       // English, with quoted setting texts in UTF-8
};

// The findings in file order: the [SYSTEM] keys, then the command table.
std::vector<Finding> CheckSettings(const std::string& bytes);

// The values of [SYSTEM] that decide what the commands can do, as a start-up load leaves them.
struct SystemView {
  std::uint8_t MODE = 0;
  std::uint8_t TRIGGER[5] = {};
  std::int32_t INTERVAL = 0;
  std::int32_t SELECTKEY = 1, WINSELECTKEY = 6;  // the chord codes start-up decodes
  std::string loadStopsAt;  // the [SYSTEM] key whose range error stops the load, if any
};

// Shared by the rule files.
class CheckContext {
 public:
  explicit CheckContext(const std::string& bytes)
      : document_(bytes), outline_(ReadOutline(bytes)) {}

  std::optional<std::string> Find(std::string_view section, std::string_view key) const {
    return document_.Find(section, key);
  }
  // A text as the program reads it: the value, or the default when the key is missing.
  std::string Text(std::string_view section, std::string_view key,
                   std::string_view defaultText) const {
    return Find(section, key).value_or(std::string(defaultText));
  }
  const std::vector<OutlineSection>& outline() const { return outline_; }

  void Add(Severity severity, std::string code, std::string section, std::string key,
           std::string message) {
    findings_.push_back(
        {severity, std::move(code), std::move(section), std::move(key), std::move(message)});
  }
  std::vector<Finding> TakeFindings() { return std::move(findings_); }

 private:
  quib::IniDocument document_;
  std::vector<OutlineSection> outline_;
  std::vector<Finding> findings_;
};

SystemView CheckSystemSection(CheckContext& c);
void CheckCommandTable(CheckContext& c, const SystemView& system);
void CheckNames(CheckContext& c);
// fileBytes as stored; text as the program reads them.
void CheckEncoding(CheckContext& c, std::string_view fileBytes, const quib::Cp932Text& text);

// The n of a section named "CMD" and n in decimal without leading zeros (any case).
std::optional<int> CommandIndex(std::string_view section);

// A setting text in double quotes, in UTF-8.
std::string Quoted(std::string_view cp932);
// A name as a message shows it: cut to a readable length, never inside a character.
std::string ShownName(std::string_view cp932);

}  // namespace quibtool
