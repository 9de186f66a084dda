// A portable stand-in for the private-profile functions: reads give the results the real
// functions give; a write changes one key and leaves every other byte of the file alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quib {

// The parsed content of one settings file.
class IniDocument {
 public:
  explicit IniDocument(std::string bytes);
  // The value of section/key cut to 1023 bytes, or nullopt when either is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // The file's bytes with section/key set to value.
  std::string WithValue(std::string_view section, std::string_view key,
                        std::string_view value) const;
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Whole-file access; nullopt when the file cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes a temporary file beside path and renames it over path; false on any failure.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace quib
