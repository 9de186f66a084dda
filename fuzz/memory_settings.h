// The simulated desktop with its settings file held in memory, so that a fuzz input is a file
// without a trip to the disk. Reads and the one write go through the portable reader and writer
// just as the desktop's own do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/portable/ini_document.h"
#include "platform/sim/sim_platform.h"

namespace quib::fuzz {

struct SettingsWrite {
  std::string section, key, value;
};

class MemorySettingsSim : public sim::SimPlatform {
 public:
  explicit MemorySettingsSim(std::string bytes)
      : SimPlatform("C:\\Quib\\"), bytes_(std::move(bytes)) {}

  std::unique_ptr<SettingsReader> OpenSettings(const std::string&) override {
    return std::make_unique<Reader>(bytes_);
  }
  bool WriteSettingText(const std::string&, std::string_view section, std::string_view key,
                        std::string_view value) override {
    writes_.push_back({std::string(section), std::string(key), std::string(value)});
    bytes_ = IniDocument(bytes_).WithValue(section, key, value);
    return true;
  }

  const std::string& bytes() const { return bytes_; }
  const std::vector<SettingsWrite>& writes() const { return writes_; }

 private:
  class Reader : public SettingsReader {
   public:
    explicit Reader(const std::string& bytes) : document_(bytes) {}
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultText) override {
      return document_.Find(section, key).value_or(std::string(defaultText.substr(0, 1023)));
    }

   private:
    IniDocument document_;
  };

  std::string bytes_;
  std::vector<SettingsWrite> writes_;
};

}  // namespace quib::fuzz
