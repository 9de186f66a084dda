// The key sender's notation: the names it reads in braces ("{LEFT}") and the signs that hold a
// modifier around the next element ("%" Alt). The settings program writes and explains the
// notation from these same rows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/desktop_types.h"
#include "quib/texts.h"

namespace quib {

struct BracedKeyName {
  std::string_view name;
  std::uint8_t vk;
  std::string_view label;  // Japanese, code page 932
};

// Searched from the top; the first equal name wins, and is the one the settings program writes.
inline constexpr BracedKeyName kBracedKeyNames[] = {
    {"CAPSLOCK", 0x14, text::KeyCapsLock},
    {"NUMLOCK", 0x90, text::KeyNumLock},
    {"SCROLLOCK", 0x91, text::KeyScrollLock},
    {"ESCAPE", 0x1B, text::KeyEscape},
    {"ESC", 0x1B, text::KeyEscape},
    {"ENTER", 0x0D, text::KeyEnter},
    {"HELP", 0x2F, text::KeyHelp},
    {"PRTSC", 0x2C, text::KeyPrintScreen},
    {"TAB", 0x09, text::KeyTab},
    {"BREAK", 0x03, text::KeyBreak},
    {"CLEAR", 0x0C, text::KeyClear},
    {"BACKSPACE", 0x08, text::KeyBackspace},
    {"BS", 0x08, text::KeyBackspace},
    {"BKSP", 0x08, text::KeyBackspace},
    {"DELETE", 0x2E, text::KeyDelete},
    {"DEL", 0x2E, text::KeyDelete},
    {"INSERT", 0x2D, text::KeyInsert},
    {"LEFT", 0x25, text::KeyLeft},
    {"RIGHT", 0x27, text::KeyRight},
    {"UP", 0x26, text::KeyUp},
    {"DOWN", 0x28, text::KeyDown},
    {"PGUP", 0x21, text::KeyPageUp},
    {"PGDN", 0x22, text::KeyPageDown},
    {"HOME", 0x24, text::KeyHome},
    {"END", 0x23, text::KeyEnd},
    {"F1", 0x70, text::KeyF1},
    {"F2", 0x71, text::KeyF2},
    {"F3", 0x72, text::KeyF3},
    {"F4", 0x73, text::KeyF4},
    {"F5", 0x74, text::KeyF5},
    {"F6", 0x75, text::KeyF6},
    {"F7", 0x76, text::KeyF7},
    {"F8", 0x77, text::KeyF8},
    {"F9", 0x78, text::KeyF9},
    {"F10", 0x79, text::KeyF10},
    {"F11", 0x7A, text::KeyF11},
    {"F12", 0x7B, text::KeyF12},
    {"F13", 0x7C, text::KeyF13},
    {"F14", 0x7D, text::KeyF14},
    {"F15", 0x7E, text::KeyF15},
    {"F16", 0x7F, text::KeyF16},
    {"IME", 0x19, text::KeyIme},
};
static_assert(std::size(kBracedKeyNames) == 42);

struct ModifierSign {
  char sign;
  std::uint8_t vk;
  std::string_view label;  // Japanese, code page 932
};

// In the order the settings program writes them: "+^{TAB}" for Shift+Ctrl+Tab.
inline constexpr ModifierSign kModifierSigns[] = {
    {'+', vk::Shift, text::SignShift},
    {'^', vk::Control, text::SignControl},
    {'%', vk::Menu, text::SignAlt},
};

static_assert(std::none_of(std::begin(kBracedKeyNames), std::end(kBracedKeyNames),
                           [](const BracedKeyName& k) { return k.label.empty(); }),
              "every braced name has its Japanese text");
static_assert(std::none_of(std::begin(kModifierSigns), std::end(kModifierSigns),
                           [](const ModifierSign& s) { return s.label.empty(); }),
              "every sign has its Japanese text");

}  // namespace quib
