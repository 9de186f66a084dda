#include "platform/shortcut_text.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_platform.h"

namespace quib {
namespace {

struct ShortCutCase {
  const char* text;
  std::uint16_t code;
  const char* modifiers;  // of "s", "c", "a"
};

std::string Modifiers(const ShortCut& s) {
  return std::string(s.shift ? "s" : "") + (s.ctrl ? "c" : "") + (s.alt ? "a" : "");
}

void ExpectConversions(sim::KeyboardLayout layout, std::initializer_list<ShortCutCase> cases) {
  sim::SimPlatform sim("/tmp/");
  sim.SetLayout(layout);
  for (const ShortCutCase& c : cases) {
    ShortCut s = sim.TextToShortCut(c.text);
    EXPECT_EQ(s.code, c.code) << "\"" << c.text << "\"";
    EXPECT_EQ(Modifiers(s), c.modifiers) << "\"" << c.text << "\"";
  }
}

TEST(ShortCutText, PrefixesAndNamedKeys) {
  ExpectConversions(sim::KeyboardLayout::Us,
                    {
                        {"ctrl+alt+a", 65, "ca"},
                        {"Shift+F5", 116, "s"},
                        {"^!a", 0, ""},
                        {"^A", 65, "c"},
                        {"Ctrl+", 0, ""},
                        {"Shift+Ctrl+", 0, ""},
                        {"", 0, ""},
                        {"Alt+Shift+Ctrl+Z", 90, "sca"},
                        {"alt+ALT+x", 88, "a"},
                        {"^^Shift+1", 49, "sc"},
                        {"Z", 90, ""},
                        {"z", 90, ""},
                        {"7", 55, ""},
                        {"F1", 112, ""},
                        {"f24", 135, ""},
                        {"F25", 0, ""},
                        {"F0", 0, ""},
                        {"BkSp", 8, ""},
                        {"TAB", 9, ""},
                        {"Enter", 13, ""},
                        {"esc", 27, ""},
                        {"Space", 32, ""},
                        {"PgUp", 33, ""},
                        {"PgDn", 34, ""},
                        {"End", 35, ""},
                        {"Home", 36, ""},
                        {"Left", 37, ""},
                        {"Up", 38, ""},
                        {"Right", 39, ""},
                        {"Down", 40, ""},
                        {"Ins", 45, ""},
                        {"Del", 46, ""},
                        {"Backspace", 0, ""},  // the layout's long names are never used
                        {"Num 0", 0, ""},
                        {"Ctrl + A", 0, ""},
                        {"A+Ctrl", 0, ""},
                        {" A", 0, ""},
                        {"AB", 0, ""},
                    });
}

TEST(ShortCutText, OneCharacterNamesComeFromTheLayoutInCodeOrder) {
  ExpectConversions(sim::KeyboardLayout::Us, {
                                                 {";", 0xBA, ""},
                                                 {"Ctrl+=", 0xBB, "c"},
                                                 {"`", 0xC0, ""},
                                                 {"'", 0xDE, ""},
                                                 {":", 0, ""},  // a shifted character
                                                 {"@", 0, ""},
                                                 {"\\", 0xDC, ""},
                                             });
  ExpectConversions(sim::KeyboardLayout::Jp, {
                                                 {";", 0xBB, ""},
                                                 {":", 0xBA, ""},
                                                 {"@", 0xC0, ""},
                                                 {"^", 0, ""},      // "^" is the Ctrl prefix
                                                 {"Alt+^", 0, ""},  // and so it is stripped again
                                                 {"\\", 0xDC, ""},  // before 0xE2 of the same name
                                                 {"'", 0, ""},
                                             });
}

TEST(ShortCutText, PastCode255OnlyTheLowBytesZeroToSevenAddNames) {
  std::vector<int> asked;
  auto layout = [&](std::uint8_t key) {
    asked.push_back(key);
    return std::string(key == 0x05 ? "#" : key == 0xBA ? "#" : "");
  };
  // 0xBA comes first with its own code; a name only a low byte 0..7 has is found past 255.
  EXPECT_EQ(ParseShortCutText("#", layout).code, 0xBA);
  EXPECT_EQ(ParseShortCutText("Shift+#",
                              [](std::uint8_t key) { return std::string(key == 0x05 ? "#" : ""); })
                .code,
            256 + 5);
  // Names of the fixed table and the letters never ask the layout.
  asked.clear();
  EXPECT_EQ(ParseShortCutText("?", layout).code, 0);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), 'A'), 0);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), 0xBA), 2);
}

}  // namespace
}  // namespace quib
