/*
 * Maps characters to keys and keys to names for two keyboard layouts. Letters, control characters
 * and a few fixed keys are the same on both and are settled by code; the rest comes from the
 * layout's table, chosen by keysOf. VkKeyScanOn searches that table by character and KeyNameOn by
 * key code, so one row serves both directions.
 */
#include "platform/sim/sim_keyboard.h"

#include <string_view>

namespace quib::sim {
namespace {

struct KeyCap {
  std::uint8_t vk;
  char plain;
  char shifted;  // 0: the key types nothing with Shift
};

// The character keys outside the letters and the digit row's plain characters.
constexpr KeyCap kUsKeys[] = {
    {0x30, '0', ')'},  {0x31, '1', '!'}, {0x32, '2', '@'}, {0x33, '3', '#'},  {0x34, '4', '$'},
    {0x35, '5', '%'},  {0x36, '6', '^'}, {0x37, '7', '&'}, {0x38, '8', '*'},  {0x39, '9', '('},
    {0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},  {0xBE, '.', '>'},
    {0xBF, '/', '?'},  {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'},
    {0xDE, '\'', '"'},
};

// The backslash stands in two rows, 0xDC and 0xE2. A search by character takes the first, so their
// order decides that it is typed with 0xDC.
constexpr KeyCap kJpKeys[] = {
    {0x30, '0', 0},   {0x31, '1', '!'},  {0x32, '2', '"'},  {0x33, '3', '#'},  {0x34, '4', '$'},
    {0x35, '5', '%'}, {0x36, '6', '&'},  {0x37, '7', '\''}, {0x38, '8', '('},  {0x39, '9', ')'},
    {0xBA, ':', '*'}, {0xBB, ';', '+'},  {0xBC, ',', '<'},  {0xBD, '-', '='},  {0xBE, '.', '>'},
    {0xBF, '/', '?'}, {0xC0, '@', '`'},  {0xDB, '[', '{'},  {0xDC, '\\', '|'}, {0xDD, ']', '}'},
    {0xDE, '^', '~'}, {0xE2, '\\', '_'},
};

std::basic_string_view<KeyCap> keysOf(KeyboardLayout layout) {
  if (layout == KeyboardLayout::Jp) return {kJpKeys, std::size(kJpKeys)};
  return {kUsKeys, std::size(kUsKeys)};
}

}  // namespace

std::int16_t VkKeyScanOn(KeyboardLayout layout, char c) {
  constexpr std::int16_t kShift = 0x100;
  constexpr std::int16_t kCtrl = 0x200;
  if (c >= 'a' && c <= 'z') return static_cast<std::int16_t>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<std::int16_t>(kShift | c);
  // Backspace, Tab and Enter must be picked out here, since 0x08, 0x09 and 0x0D also fall in the
  // Ctrl-and-letter range below: 0x01 gives 0x241, Ctrl with A.
  switch (c) {
    case ' ':
      return 0x20;
    case '\b':
      return 0x08;
    case '\t':
      return 0x09;
    case '\r':
      return 0x0D;
    case '\n':
      return static_cast<std::int16_t>(kCtrl | 0x0D);
    case 0x1B:
      return 0x1B;
    default:
      break;
  }
  // The other control characters are typed as Ctrl and a letter.
  if (c >= 0x01 && c <= 0x1A) return static_cast<std::int16_t>(kCtrl | (c - 0x01 + 'A'));
  for (const KeyCap& key : keysOf(layout)) {
    if (key.plain == c) return key.vk;
    // Without the test for 0, a NUL character would match the Japanese 0 key, which has no shifted
    // character. On the US layout '!' gives 0x131.
    if (key.shifted != 0 && key.shifted == c) return static_cast<std::int16_t>(kShift | key.vk);
  }
  return -1;
}

std::string KeyNameOn(KeyboardLayout layout, std::uint8_t vk) {
  // Digit and letter keys have their ASCII character as code, so the code itself is the name.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, char(vk));
  if (vk >= 0x60 && vk <= 0x69) return "Num " + std::string(1, char('0' + vk - 0x60));
  for (const KeyCap& key : keysOf(layout)) {
    if (key.vk == vk) return std::string(1, key.plain);
  }
  switch (vk) {
    case 0x08:
      return "Backspace";
    case 0x09:
      return "Tab";
    case 0x0D:
      return "Enter";
    case 0x10:
      return "Shift";
    case 0x11:
      return "Ctrl";
    case 0x12:
      return "Alt";
    case 0x1B:
      return "Esc";
    case 0x20:
      return "Space";
    case 0x6A:
      return "Num *";
    case 0x6B:
      return "Num +";
    case 0x6D:
      return "Num -";
    case 0x6E:
      return "Num Del";
    case 0x6F:
      return "Num /";
    default:
      return "";
  }
}

}  // namespace quib::sim
