// The integer syntax of the settings file read a second way, from its description rather than
// from the parser: the text is checked against the allowed characters first, and the magnitude
// is compared as a string of digits, so an overflow in the parser cannot hide in both.
//   - "0x" or "0X" at the front of a text longer than two bytes stands for "$" (setting values
//     only, not the strict conversion of NUTRAL);
//   - blanks may lead;
//   - then "+" or "-" and decimal digits up to 2147483647, or "$" and hexadecimal digits up to
//     eight significant ones, read as a 32-bit two's complement value. Nothing may follow.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quib::fuzz {

enum class HexPrefix { Allowed, NotAllowed };

inline bool OnlyOf(std::string_view text, std::string_view allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

inline std::string_view WithoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

inline std::optional<std::int32_t> ReferenceInteger(std::string_view text,
                                                    HexPrefix prefix = HexPrefix::NotAllowed) {
  std::string spelled(text);
  if (prefix == HexPrefix::Allowed && spelled.size() >= 3 &&
      (spelled.starts_with("0x") || spelled.starts_with("0X"))) {
    spelled = "$" + spelled.substr(2);
  }
  std::string_view rest = spelled;
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));

  if (rest.starts_with('$')) {
    const std::string_view digits = rest.substr(1);
    if (!OnlyOf(digits, "0123456789abcdefABCDEF")) return std::nullopt;
    const std::string_view significant = WithoutLeadingZeros(digits);
    if (significant.size() > 8) return std::nullopt;
    std::uint32_t bits = 0;
    std::from_chars(significant.data(), significant.data() + significant.size(), bits, 16);
    return static_cast<std::int32_t>(bits);
  }

  const bool negative = rest.starts_with('-');
  if (rest.starts_with('-') || rest.starts_with('+')) rest.remove_prefix(1);
  if (!OnlyOf(rest, "0123456789")) return std::nullopt;
  const std::string_view significant = WithoutLeadingZeros(rest);
  if (significant.size() > 10 || (significant.size() == 10 && significant > "2147483647")) {
    return std::nullopt;
  }
  std::int64_t magnitude = 0;
  std::from_chars(significant.data(), significant.data() + significant.size(), magnitude);
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace quib::fuzz
