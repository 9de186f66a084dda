// Test texts are written in UTF-8 and compared as the program holds them, in code page 932.
#pragma once

#include <string>
#include <string_view>

namespace quib::test {

// Aborts the test program on a character outside code page 932.
std::string Sjis(std::string_view utf8);
std::string Utf8(std::string_view cp932);

}  // namespace quib::test
