// The class library's conversion of a menu shortcut text ("Ctrl+Alt+A", "^F5") into a
// virtual-key code and modifiers, shared by every backend; only the layout's key names differ.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/input.h"

namespace quib {

// keyName answers the current layout's name for a virtual-key code.
ShortCut ParseShortCutText(std::string_view text,
                           const std::function<std::string(std::uint8_t)>& keyName);

// The name a key goes by in such a text, by the low byte of its code; "" when it has none.
std::string ShortCutKeyName(std::uint8_t key,
                            const std::function<std::string(std::uint8_t)>& layout);

}  // namespace quib
