// The settings file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quib {

// One reader of the settings file: the file is read once, when the reader is opened.
class SettingsReader {
 public:
  virtual ~SettingsReader() = default;
  // The text of section/key, at most 1023 bytes, or the default when either is missing.
  virtual std::string ReadText(std::string_view section, std::string_view key,
                               std::string_view defaultText) = 0;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::unique_ptr<SettingsReader> OpenSettings(const std::string& path) = 0;
  // Adds or replaces one key; false when the file could not be written.
  virtual bool WriteSettingText(const std::string& path, std::string_view section,
                                std::string_view key, std::string_view value) = 0;
  // After a failed write: a file that holds the whole new text, left beside the settings file
  // when the system would not put it in its place; empty when the file was left as it was.
  virtual std::string KeptCopy() const { return {}; }
};

}  // namespace quib
