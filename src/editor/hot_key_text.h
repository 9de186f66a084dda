// A pressed key combination as the HOTKEY text the program reads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/input.h"

namespace quib::editor {

// "Ctrl+Shift+Alt+" as held, then the key's name; nullopt when the program's reading of that
// text would not give back the same key and modifiers (a number-pad digit reads as the digit
// key, a key without a one-character name reads as nothing).
std::optional<std::string> HotKeyText(const ShortCut& key,
                                      const std::function<std::string(std::uint8_t)>& layout);

}  // namespace quib::editor
