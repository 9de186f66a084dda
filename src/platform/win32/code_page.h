// The program's texts are code page 932 bytes; Windows shows and opens UTF-16. These are the
// conversions at that border, independent of the system's ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace quib::win32 {

inline constexpr unsigned CodePage932 = 932;

// bytes of codePage in UTF-16. A sequence that names no character becomes U+FFFD; with invalid
// given, it fails the whole text instead, which is then empty and *invalid true.
std::wstring Decode(unsigned codePage, std::string_view bytes, bool* invalid = nullptr);
std::wstring Widen(std::string_view cp932);
// text in codePage. No character is replaced by a look-alike ("¥" by "\", "é" by "e"), which
// in a path would name another file: one with no form there becomes "?", and lossy, when given,
// tells whether any did.
std::string Encode(unsigned codePage, std::wstring_view text, bool* lossy = nullptr);
// Characters that code page 932 lacks become "?".
std::string Narrow(std::wstring_view text);
// True when every character of text has a code page 932 form.
bool FitsCodePage932(std::wstring_view text);
// At most maxBytes bytes of cp932, never ending inside a double-byte character.
std::string CutToBytes(std::string cp932, std::size_t maxBytes);

}  // namespace quib::win32
