/*
 * Turns the text of a settings value into a 32-bit integer, or refuses it with nullopt. Nothing is
 * clamped, and a valid start followed by stray bytes, even trailing spaces, is refused whole. Both
 * entry points end in ParseHex or ParseDecimal, which demand at least one digit.
 */
#include "settings/integer_syntax.h"

#include <cstdint>

namespace quib {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(d);
    // Testing after each digit keeps value below 2^32, so the next multiplication cannot overflow
    // 64 bits however many digits follow.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  // "$FFFFFFFF" becomes -1, and "$80000000" the -2147483648 that ParseDecimal refuses.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// -2147483648 is refused as well: the range is symmetric.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 2147483647) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<std::int32_t> ParseStrictInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.front() == '$') return ParseHex(text.substr(1));
  return ParseDecimal(text);
}

std::optional<std::int32_t> ParseSettingInteger(std::string_view text) {
  // A bare "0x" fails the size test and is then refused as a decimal at its "x".
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseHex(text.substr(2));  // "0x" stands for "$", which no space can precede
  }
  return ParseStrictInteger(text);
}

}  // namespace quib
