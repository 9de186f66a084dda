// The [SYSTEM] values as the settings program offers them: what a key's control shows and
// writes, and the values a field refuses because they mean nothing or would stop the load.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_schema.h"

namespace quib::editor {

enum class SystemProblem {
  None,
  NotANumber,  // a number field holds no whole number
  OutOfRange,  // outside the values the key means something for
};

SystemProblem CheckSystemValue(const SystemKey& key, std::string_view value);

// The text that reads as the key's default; nullopt where only a missing key gives it (the
// screen's size at the moment of the load).
std::optional<std::string> DefaultText(const SystemKey& key);

// A switch as the program reads it: an integer is on at exactly 1 (of the byte it keeps), or at
// exactly 0 for a switch on at zero, a text at exactly "ON"; a missing key is its default.
bool SwitchIsOn(const SystemKey& key, const std::optional<std::string>& value);
std::string SwitchText(const SystemKey& key, bool on);

// The integer the program reads for the key; the default for a malformed or missing one.
std::optional<std::int32_t> IntegerValue(const SystemKey& key,
                                         const std::optional<std::string>& value);

}  // namespace quib::editor
