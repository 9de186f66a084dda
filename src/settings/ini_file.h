// A portable stand-in for the private-profile functions: reads give the results the real
// functions give; a write changes one key and leaves every other byte of the file alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // Places in bytes_, so that parsing copies nothing and a moved document stays valid.
  struct Span {
    std::size_t begin = 0, size = 0;
  };
  struct Key {
    Span name;
    std::optional<Span> value;       // nullopt: a line without "="
    std::size_t begin = 0, end = 0;  // the line, without its line break
  };
  struct Section {
    Span name;
    std::size_t firstKey = 0, keyCount = 0;  // its keys in keys_
    std::size_t tail = 0;  // just past the section's last non-blank line and its break
    bool tailHasBreak = true;
  };
  std::string_view view(Span span) const {
    return std::string_view(bytes_).substr(span.begin, span.size);
  }
  const Section* findSection(std::string_view name) const;
  const Key* findKey(const Section& section, std::string_view name) const;

  std::string bytes_;
  std::vector<Section> sections_;
  std::vector<Key> keys_;
  std::string lineBreak_ = "\r\n";  // the file's own, for the lines a write adds
};

// Whole-file access; nullopt when the file cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes a temporary file beside path and renames it over path; false on any failure.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);
// Adds or replaces one key of the file at path, creating the file when it is missing; false
// when it cannot be written, or exists and cannot be read (it is then left alone).
bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

}  // namespace quib
