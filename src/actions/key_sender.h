// Types key sequences ("%{F4}", "+(ab)", ...) into the foreground window.
#pragma once

#include <cstddef>
#include <string_view>

namespace quib {

class KeySynthesis;

void SendKeySequence(KeySynthesis& p, std::string_view text);
// Sends the element at pos and returns the position after it.
std::size_t SendKeyElement(KeySynthesis& p, std::string_view text, std::size_t pos);
// pos is just after the "{"; returns the position after the closing "}", or text.size().
std::size_t SendBracedKey(KeySynthesis& p, std::string_view text, std::size_t pos);

}  // namespace quib
