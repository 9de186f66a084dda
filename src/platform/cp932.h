// Byte-level rules of code page 932, the encoding of every text the program handles.
#pragma once

#include <cstddef>
#include <string_view>

namespace quib {

// The first byte of a double-byte character.
inline bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The number, counted from 1 in characters as the user sees the text, of the character that
// starts at the byte: a double-byte character counts once.
inline std::size_t CharacterNumber(std::string_view text, std::size_t byte) {
  std::size_t characters = 1;
  for (std::size_t i = 0; i < byte; ++i, ++characters) {
    if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < byte) ++i;
  }
  return characters;
}

inline char FoldAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Equal but for the case of ASCII letters; for texts whose double-byte characters do not
// matter (key names), as a trail byte may be folded too.
inline bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// Equal but for the case of ASCII letters, double-byte characters compared whole: for file
// names, whose trail bytes may look like letters.
inline bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace quib
