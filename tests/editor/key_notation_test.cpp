#include "editor/key_notation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "actions/key_log.h"
#include "actions/key_sender.h"
#include "editor/texts.h"
#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_platform.h"
#include "settings/settings_file.h"

namespace quib::editor {
namespace {

using sim::KeyboardLayout;

KeyForCharacter On(KeyboardLayout layout) {
  return [layout](char c) { return sim::VkKeyScanOn(layout, c); };
}

TEST(KeyNotation, WritesWhatWasPressedAsTheSenderReadsIt) {
  struct Case {
    KeyPress press;
    KeyboardLayout layout;
    std::optional<std::string> written;
  };
  const KeyboardLayout jp = KeyboardLayout::Jp, us = KeyboardLayout::Us;
  const Case cases[] = {
      {{0x25, false, false, true}, jp, "%{LEFT}"},
      {{'W', false, true, false}, jp, "^w"},
      {{0x09, true, true, false}, jp, "+^{TAB}"},
      {{0x74}, jp, "{F5}"},
      {{'1', true, true, true}, jp, "+^%1"},
      {{0x1B, true}, jp, "+{ESCAPE}"},  // the first of its names
      {{0x08}, jp, "{BACKSPACE}"},
      {{0x20, false, true}, jp, "^ "},
      // The notation's own signs are typed in braces.
      {{0xDE, false, true}, jp, "^{^}"},  // the ^ key of a Japanese keyboard
      {{0xBB}, us, "="},
      {{0xBB}, jp, ";"},
      {{0xC0}, jp, "@"},
      {{0x6B, false, true}, jp, "^{+}"},  // the number pad's +
      {{0x61}, jp, "1"},
      // What the notation cannot say.
      {{'E', false, false, false, true}, jp, std::nullopt},
      {{0x13}, jp, std::nullopt},  // Pause
      {{0x5D}, jp, std::nullopt},  // the menu key
      {{0x87}, jp, std::nullopt},  // F24
      {{0x10, true}, jp, std::nullopt},
      {{0xA4, false, false, true}, jp, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyNotation(c.press, On(c.layout)), c.written)
        << "vk " << int(c.press.vk) << (c.press.shift ? " shift" : "")
        << (c.press.ctrl ? " ctrl" : "") << (c.press.alt ? " alt" : "");
  }
}

// Every key and modifier the recorder writes, typed by the sender, is that key with exactly
// those modifiers around it, on both layouts.
TEST(KeyNotation, EveryWrittenCombinationTypesBackAsPressed) {
  for (KeyboardLayout layout : {KeyboardLayout::Jp, KeyboardLayout::Us}) {
    int written = 0;
    for (int vk = 1; vk < 0xFF; ++vk) {
      // The number pad is written as the characters it types, which other keys type.
      if ((vk >= 0x60 && vk <= 0x69) || vk == 0x6A || vk == 0x6B || vk == 0x6D || vk == 0x6F)
        continue;
      for (int held = 0; held < 8; ++held) {
        KeyPress press{static_cast<std::uint8_t>(vk), (held & 1) != 0, (held & 2) != 0,
                       (held & 4) != 0};
        std::optional<std::string> text = KeyNotation(press, On(layout));
        if (!text) continue;
        ++written;
        std::vector<std::string> expected;
        for (auto [on, modifier] :
             {std::pair{press.shift, 0x10}, {press.ctrl, 0x11}, {press.alt, 0x12}}) {
          if (on) expected.push_back("down " + std::to_string(modifier));
        }
        expected.push_back("down " + std::to_string(vk));
        expected.push_back("up " + std::to_string(vk));
        for (auto [on, modifier] :
             {std::pair{press.alt, 0x12}, {press.ctrl, 0x11}, {press.shift, 0x10}}) {
          if (on) expected.push_back("up " + std::to_string(modifier));
        }
        sim::SimPlatform desktop("/tmp/");
        desktop.SetLayout(layout);
        SendKeySequence(desktop, *text);
        EXPECT_EQ(test::KeyLog(desktop), expected) << *text;
        EXPECT_FALSE(FindKeySequenceFault(*text)) << *text;
      }
    }
    // Letters, digits, space, the eleven other character keys of both layouts and the 38 named
    // keys, each with every modifier.
    EXPECT_GE(written, 8 * (26 + 10 + 1 + 11 + 38));
  }
}

TEST(KeyNotation, AFaultIsSaidAtTheCharacterWhereTheSenderStops) {
  struct Case {
    std::string keys;
    std::optional<std::string> note;
  };
  const Case cases[] = {
      {"%{LEFT}^w{F5 3}", std::nullopt},
      {"%{NOPE}", FormatText(text::KeysUnknownName, "2")},
      {"\x82\xA0{LEFT",
       FormatText(text::KeysUnclosedBrace, "2")},  // a double-byte character is one
      {"ab+(cd", FormatText(text::KeysUnclosedGroup, "4")},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysFaultNote(c.keys), c.note) << c.keys;
}

TEST(KeyNotation, TheListNamesEachKeyOnceAndEveryItemReads) {
  const std::vector<NotationItem> items = NotationItems();
  std::vector<std::string> inserts;
  for (const NotationItem& item : items) {
    EXPECT_FALSE(item.meaning.empty()) << item.insert;
    inserts.push_back(item.insert);
  }
  for (const char* expected : {"%", "^", "+", "()", "~", "{LEFT}", "{ENTER}", "{TAB}", "{F1}",
                               "{F16}", "{ESCAPE}", "{BACKSPACE}", "{DELETE}"}) {
    EXPECT_NE(std::find(inserts.begin(), inserts.end(), expected), inserts.end()) << expected;
  }
  for (const char* alias : {"{ESC}", "{BS}", "{BKSP}", "{DEL}"})
    EXPECT_EQ(std::find(inserts.begin(), inserts.end(), alias), inserts.end()) << alias;
  // The braced names, inserted, are keys the sender knows.
  for (const std::string& insert : inserts) {
    if (insert.front() == '{') {
      EXPECT_FALSE(FindKeySequenceFault(insert)) << insert;
    }
  }
}

}  // namespace
}  // namespace quib::editor
