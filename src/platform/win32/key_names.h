// The names the user's keyboard layout gives its keys, as the class library reads a HOTKEY.
#pragma once

#include <cstdint>
#include <string>

namespace quib::win32 {

// "" when the layout has no name for the key.
std::string LayoutKeyName(std::uint8_t vk);

}  // namespace quib::win32
