#include "editor/key_notation.h"

#include "actions/key_names.h"
#include "actions/key_sender.h"
#include "editor/texts.h"
#include "platform/cp932.h"
#include "settings/settings_file.h"

namespace quib::editor {
namespace {

constexpr std::uint8_t kLeftWin = 0x5B, kRightWin = 0x5C, kNumpad0 = 0x60, kNumpad9 = 0x69,
                       kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDivide = 0x6F,
                       kLeftShift = 0xA0, kRightMenu = 0xA5;
constexpr std::int16_t kShiftStates = 0x0700;  // Shift, Ctrl and Alt in VkKeyScan's high byte

// Signs of the notation itself; as a key, each is written in braces.
constexpr std::string_view kSpecial = "+^%~(){}";

std::optional<std::string_view> BracedName(std::uint8_t vk) {
  for (const BracedKeyName& key : kBracedKeyNames) {
    if (key.vk == vk) return key.name;
  }
  return std::nullopt;
}

// The number pad types the same characters on every layout, and has no name of its own: its
// keys are written as the characters they type, which the sender may type from another key.
char NumpadCharacter(std::uint8_t vk) {
  if (vk >= kNumpad0 && vk <= kNumpad9) return static_cast<char>('0' + vk - kNumpad0);
  switch (vk) {
    case kMultiply:
      return '*';
    case kAdd:
      return '+';
    case kSubtract:
      return '-';
    case kDivide:
      return '/';
    default:
      return 0;
  }
}

// The character the key types without Shift, found through the sender's own VkKeyScan, so that
// the sender reads it back as this key.
char PlainCharacter(std::uint8_t vk, const KeyForCharacter& keyFor) {
  for (int c = 0x20; c < 0x7F; ++c) {
    const std::int16_t key = keyFor(static_cast<char>(c));
    if (key != -1 && (key & 0xFF) == vk && (key & kShiftStates) == 0) return static_cast<char>(c);
  }
  return NumpadCharacter(vk);
}

}  // namespace

bool IsModifierKey(std::uint8_t vk) {
  return (vk >= vk::Shift && vk <= vk::Menu) || vk == kLeftWin || vk == kRightWin ||
         (vk >= kLeftShift && vk <= kRightMenu);
}

std::optional<std::string> KeyNotation(const KeyPress& press, const KeyForCharacter& keyFor) {
  if (press.win || IsModifierKey(press.vk)) return std::nullopt;
  std::string key;
  if (std::optional<std::string_view> name = BracedName(press.vk)) {
    key = "{" + std::string(*name) + "}";
  } else if (const char c = PlainCharacter(press.vk, keyFor)) {
    key = kSpecial.find(c) != std::string_view::npos ? std::string{'{', c, '}'} : std::string(1, c);
  } else {
    return std::nullopt;
  }
  std::string signs;
  for (const ModifierSign& modifier : kModifierSigns) {
    const bool held = (modifier.vk == vk::Shift && press.shift) ||
                      (modifier.vk == vk::Control && press.ctrl) ||
                      (modifier.vk == vk::Menu && press.alt);
    if (held) signs += modifier.sign;
  }
  return signs + key;
}

std::optional<std::string> KeysFaultNote(std::string_view keys) {
  const std::optional<KeySequenceFault> fault = FindKeySequenceFault(keys);
  if (!fault) return std::nullopt;
  using Kind = KeySequenceFault::Kind;
  const std::string_view format = fault->kind == Kind::UnknownName     ? text::KeysUnknownName
                                  : fault->kind == Kind::UnclosedBrace ? text::KeysUnclosedBrace
                                                                       : text::KeysUnclosedGroup;
  return FormatText(format, std::to_string(CharacterNumber(keys, fault->position)));
}

std::vector<NotationItem> NotationItems() {
  std::vector<NotationItem> items;
  for (const ModifierSign& modifier : kModifierSigns)
    items.push_back({std::string(1, modifier.sign), modifier.label});
  items.push_back({"()", text::NotationGroup});
  items.push_back({"~", text::NotationEnter});
  for (const BracedKeyName& key : kBracedKeyNames) {
    if (BracedName(key.vk) == key.name)
      items.push_back({"{" + std::string(key.name) + "}", key.label});
  }
  return items;
}

}  // namespace quib::editor
