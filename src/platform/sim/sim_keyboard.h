// The US 101-key and Japanese 106-key layouts of the simulated desktop.
#pragma once

#include <cstdint>
#include <string>

namespace quib::sim {

enum class KeyboardLayout { Us, Jp };

// VkKeyScan on the layout: virtual key in the low byte, Shift as bit 0 and Ctrl as bit 1 of
// the high byte; -1 when no key types c.
std::int16_t VkKeyScanOn(KeyboardLayout layout, char c);

// The name the layout gives the key with this virtual-key code ("" when it has none).
std::string KeyNameOn(KeyboardLayout layout, std::uint8_t vk);

}  // namespace quib::sim
