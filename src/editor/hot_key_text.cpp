#include "editor/hot_key_text.h"

#include "platform/shortcut_text.h"

namespace quib::editor {

std::optional<std::string> HotKeyText(const ShortCut& key,
                                      const std::function<std::string(std::uint8_t)>& layout) {
  if (key.code == 0 || key.code > 255) return std::nullopt;
  std::string name = ShortCutKeyName(static_cast<std::uint8_t>(key.code), layout);
  if (name.empty()) return std::nullopt;
  std::string text;
  if (key.ctrl) text += "Ctrl+";
  if (key.shift) text += "Shift+";
  if (key.alt) text += "Alt+";
  text += name;
  ShortCut back = ParseShortCutText(text, layout);
  if (back.code != key.code || back.ctrl != key.ctrl || back.shift != key.shift ||
      back.alt != key.alt) {
    return std::nullopt;
  }
  return text;
}

}  // namespace quib::editor
