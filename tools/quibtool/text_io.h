// Conversions at quibtool's edges: arguments arrive as UTF-8 and become code page 932; texts
// leave as UTF-8, an invalid sequence as U+FFFD.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quib {
class Cp932Codec;
}

namespace quibtool {

// The platform's code page 932 tables: the C library's, or the system's on Windows.
const quib::Cp932Codec& TheCp932Codec();

// nullopt when the text has a character outside code page 932.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);
// A JSON string literal of a UTF-8 text, quotes included.
std::string JsonString(std::string_view utf8);

}  // namespace quibtool
