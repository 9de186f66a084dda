// A key combination as the key sender's notation writes it: Alt+Left is "%{LEFT}", Ctrl+W "^w",
// Shift+Ctrl+Tab "+^{TAB}", F5 "{F5}". The settings program's recorder writes what was pressed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quib::editor {

struct KeyPress {
  std::uint8_t vk = 0;
  bool shift = false, ctrl = false, alt = false, win = false;
};

// The layout's VkKeyScan: a character's key in the low byte, the shift state in the high one,
// -1 for none. The notation names character keys by their character, as the sender reads them.
using KeyForCharacter = std::function<std::int16_t(char)>;

// Shift, Ctrl, Alt and the Windows keys: a recorder waits past them for the key they modify.
bool IsModifierKey(std::uint8_t vk);

// nullopt for what the notation cannot say: a Windows key held, or a key that is neither named
// in braces nor types a character of its own.
std::optional<std::string> KeyNotation(const KeyPress& press, const KeyForCharacter& keyFor);

// What the sender cannot read in the keys, in Japanese (code page 932) with the number of the
// character it starts at; nullopt when it reads them all.
std::optional<std::string> KeysFaultNote(std::string_view keys);

// The lines of the settings program's list of the notation: what each inserts at the caret, and
// what it means in Japanese (code page 932). A key with several names is listed once, under the
// name the recorder writes.
struct NotationItem {
  std::string insert;
  std::string_view meaning;
};
std::vector<NotationItem> NotationItems();

}  // namespace quib::editor
