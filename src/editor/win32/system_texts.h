// The [SYSTEM] keys and their choices in the window's Japanese.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings_schema.h"

namespace quib::editor::win32 {

std::wstring MeaningText(const SystemKey& key);
// The choice of value, with its number in front.
std::wstring ChoiceText(const SystemKey& key, std::int32_t value);

}  // namespace quib::editor::win32
