#include "settings/portable_settings_reader.h"

#include <optional>

#include "settings/ini_file.h"

namespace quib {
namespace {

class PortableSettingsReader : public SettingsReader {
 public:
  explicit PortableSettingsReader(std::optional<std::string> bytes) {
    if (bytes) document_.emplace(std::move(*bytes));
  }
  std::string ReadText(std::string_view section, std::string_view key,
                       std::string_view defaultText) override {
    if (document_) {
      if (auto value = document_->Find(section, key)) return *value;
    }
    // The default passes through the same 1024-byte buffer as a value.
    return std::string(defaultText.substr(0, 1023));
  }

 private:
  std::optional<IniDocument> document_;  // nullopt: the file cannot be read
};

}  // namespace

std::unique_ptr<SettingsReader> OpenPortableSettings(const std::string& path) {
  return std::make_unique<PortableSettingsReader>(ReadWholeFile(path));
}

}  // namespace quib
