// The integer syntax of settings values, as pure functions over bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quib {

// "0x"/"0X" prefix (text longer than two bytes), leading spaces, then a signed decimal within
// +-2147483647 or "$" and hexadecimal digits taken as 32-bit two's complement.
std::optional<std::int32_t> ParseSettingInteger(std::string_view text);

// The same without the "0x" form: the strict conversion of NUTRAL.
std::optional<std::int32_t> ParseStrictInteger(std::string_view text);

}  // namespace quib
