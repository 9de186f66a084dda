// The text of a settings file, read and changed as the private-profile functions read and change
// it: reads give the results the real functions give; a write changes one key and leaves every
// other code unit alone. Pure text: the file itself is read and written elsewhere.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quib {

// Char is char for a file of code page 932 bytes and char16_t for a UTF-16 file, whose text is
// handled in code units so that no character is lost on a write.
template <class Char>
class BasicIniDocument {
 public:
  using Text = std::basic_string<Char>;
  using View = std::basic_string_view<Char>;

  explicit BasicIniDocument(Text text);
  // The value of section/key up to a NUL, or nullopt when either is missing. In code page 932
  // the value is cut to 1023 bytes; a UTF-16 value is cut once it is code page 932.
  std::optional<Text> Find(View section, View key) const;
  // The text with section/key set to value. An added line ends as the line before it does.
  Text WithValue(View section, View key, View value) const;
  // The text without the key's lines in the section that reads answer from, so that it reads as
  // missing.
  Text WithoutKey(View section, View key) const;
  const Text& text() const { return text_; }

 private:
  // Places in text_, so that parsing copies nothing and a moved document stays valid.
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
  View view(Span span) const { return View(text_).substr(span.begin, span.size); }
  const Section* findSection(View name) const;
  const Key* findKey(const Section& section, View name) const;
  Text breakBefore(std::size_t pos) const;

  Text text_;
  std::vector<Section> sections_;
  std::vector<Key> keys_;
  Text lineBreak_;  // the file's first, for a line with no break before it
};

using IniDocument = BasicIniDocument<char>;
using Utf16IniDocument = BasicIniDocument<char16_t>;

// At most the 1023 bytes a value buffer holds, never ending in half a double-byte character.
std::string CutToValueBuffer(std::string_view cp932);

}  // namespace quib
