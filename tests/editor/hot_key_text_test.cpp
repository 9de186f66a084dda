#include "editor/hot_key_text.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_keyboard.h"

namespace quib::editor {
namespace {

std::string UsName(std::uint8_t vk) {
  return sim::KeyNameOn(sim::KeyboardLayout::Us, vk);
}

struct KeyCase {
  ShortCut key;
  std::optional<std::string> text;
};

TEST(HotKeyText, APressedKeyBecomesTheTextThatReadsBackAsIt) {
  const std::vector<KeyCase> cases = {
      {{'P', false, true, true}, "Ctrl+Alt+P"},
      {{116, true, false, false}, "Shift+F5"},
      {{135, false, true, false}, "Ctrl+F24"},
      {{'7', true, true, true}, "Ctrl+Shift+Alt+7"},
      {{46, false, true, false}, "Ctrl+Del"},
      {{13, false, false, true}, "Alt+Enter"},
      {{186, false, true, false}, "Ctrl+;"},  // named by the layout
      {{'A', false, false, false}, "A"},
      {{97, false, true, false}, std::nullopt},  // number-pad 1 reads as the digit key
      {{0, false, true, false}, std::nullopt},
      {{16, false, true, false}, std::nullopt},  // Shift itself has no name
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(HotKeyText(c.key, UsName), c.text) << "code " << c.key.code;
  }
}

}  // namespace
}  // namespace quib::editor
