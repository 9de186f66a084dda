#include "platform/shortcut_text.h"

#include "platform/cp932.h"

namespace quib {
namespace {

bool StripPrefix(std::string_view& text, std::string_view prefix) {
  if (text.size() < prefix.size() || !SameTextIgnoringCase(text.substr(0, prefix.size()), prefix)) {
    return false;
  }
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::string ShortCutKeyName(std::uint8_t key,
                            const std::function<std::string(std::uint8_t)>& layout) {
  switch (key) {
    case 8:
      return "BkSp";
    case 9:
      return "Tab";
    case 13:
      return "Enter";
    case 27:
      return "Esc";
    case 32:
      return "Space";
    case 33:
      return "PgUp";
    case 34:
      return "PgDn";
    case 35:
      return "End";
    case 36:
      return "Home";
    case 37:
      return "Left";
    case 38:
      return "Up";
    case 39:
      return "Right";
    case 40:
      return "Down";
    case 45:
      return "Ins";
    case 46:
      return "Del";
    default:
      break;
  }
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  if (key >= 112 && key <= 135) return std::string(1, 'F').append(std::to_string(key - 111));
  std::string name = layout(key);
  return name.size() == 1 ? name : std::string();
}

ShortCut ParseShortCutText(std::string_view text,
                           const std::function<std::string(std::uint8_t)>& keyName) {
  ShortCut result;
  while (true) {
    if (StripPrefix(text, "Shift+")) {
      result.shift = true;
    } else if (StripPrefix(text, "^") || StripPrefix(text, "Ctrl+")) {
      result.ctrl = true;
    } else if (StripPrefix(text, "Alt+")) {
      result.alt = true;
    } else {
      break;
    }
  }
  if (text.empty()) return {};
  // 597 is 0x255, the bound of the class library's search; past 255 a code is named by its
  // low byte, so only the low bytes 0 to 7 add names there.
  for (std::uint16_t code = 8; code <= 597; ++code) {
    std::string name = ShortCutKeyName(static_cast<std::uint8_t>(code & 0xFF), keyName);
    if (!name.empty() && SameTextIgnoringCase(name, text)) {
      result.code = code;
      return result;
    }
  }
  return {};
}

}  // namespace quib
