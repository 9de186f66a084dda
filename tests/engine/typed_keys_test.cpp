// Commands with SENDKEYS: they type into the window in front instead of starting a program.
#include "actions/typed_keys.h"

#include <gtest/gtest.h>

#include "actions/key_log.h"
#include "engine/engine_fixture.h"
#include "settings/system_settings.h"
#include "settings/texts.h"
#include "support/sjis.h"

namespace quib::test {
namespace {

using namespace vk;
constexpr std::int32_t KeyB = 0x42, LeftWindows = 0x5B;
using Log = std::vector<std::string>;

class TypedKeys : public EngineTest {
 protected:
  // CMD0 types `keys` on Ctrl+Alt+B, and by the stroke "lr" at the top-left corner.
  void Load(std::string_view keys, std::string_view extra = "") {
    WriteIni(std::string("[SYSTEM]\r\nTRIGGER3=1\r\n[CMD0]\r\nDISCRIPTION=back\r\nACTCODE=lr\r\n"
                         "RUNPOS=111111111\r\nHOTKEY=Ctrl+Alt+B\r\nDISPLAYPOS=1\r\nSENDKEYS=") +
             std::string(keys) + "\r\n" + std::string(extra));
    LoadSettings(q);
    q.system.SYSTEMICON = 1;
  }

  WindowHandle Front(std::string program, bool desktop = false, std::uint32_t process = 70) {
    WindowHandle w = sim.AddWindow(7, process);
    sim.Window(w).bounds = {10, 10, 400, 300};
    sim.Window(w).titled = true;
    sim.Window(w).program = std::move(program);
    sim.Window(w).desktop = desktop;
    sim.SetForeground(w);
    return w;
  }

  // The keys typed while Ctrl+Alt+B is held, the held keys themselves left out.
  Log PressHotKey() {
    Hold({Control, Menu, KeyB});
    sim.ClearEvents();
    for (int i = 0; i < 5; ++i) Tick();
    Log log = KeyLog(sim);
    Hold({Control, Menu, KeyB}, false);
    Tick();
    return log;
  }
};

// The sender's notation against the chord held as the command runs: the held modifiers go up
// first, come down again after, and every other key is balanced.
TEST_F(TypedKeys, ASequenceReachesTheWindowAsWrittenWhateverTheChordHolds) {
  struct Case {
    const char* sequence;
    std::vector<std::int32_t> held;
    Log keys;
  };
  const Case cases[] = {
      {"%{LEFT}",
       {Shift, Control},
       {"up 160", "up 162", "down 18", "down 37", "up 37", "up 18", "down 162", "down 160"}},
      {"%{LEFT}",
       {Control, Menu},
       {"down 232", "up 232", "up 162", "up 164", "down 18", "down 37", "up 37", "up 18",
        "down 164", "down 162", "down 232", "up 232"}},
      {"^w", {}, {"down 17", "down 87", "up 87", "up 17"}},
      {"+(ab)",
       {LeftWindows},
       {"down 232", "up 232", "up 91", "down 16", "down 65", "up 65", "down 66", "up 66", "up 16",
        "down 91", "down 232", "up 232"}},
      {"{LEFT 3}", {}, {"down 37", "up 37", "down 37", "up 37", "down 37", "up 37"}},
      {"", {Shift}, {"up 160", "down 160"}},
  };
  Front("notepad.exe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    for (std::int32_t key : c.held) sim.SetKey(key, true);
    sim.ClearEvents();
    TypeWithChordLetGo(sim, c.sequence);
    EXPECT_EQ(KeyLog(sim), c.keys);
    for (std::int32_t key : {Shift, Control, Menu, LeftWindows}) {
      const bool held = std::find(c.held.begin(), c.held.end(), key) != c.held.end();
      EXPECT_EQ(sim.GetAsyncKeyState(key) < 0, held) << "key " << key;
      sim.SetKey(key, false);
    }
  }
}

// Each hand's own key is let go and pressed again, the right-hand ones too: the generic Ctrl
// let go would leave a chord held with the right-hand Ctrl down for the window. The keys of a
// Japanese keyboard's input method are never among them.
TEST_F(TypedKeys, EachHandsModifierHeldIsLetGoAndHeldAgain) {
  struct Case {
    std::vector<std::uint8_t> held;
    bool opensMenu;
  };
  const Case cases[] = {
      {{vk::LShift}, false},
      {{vk::RShift}, false},
      {{vk::LControl}, false},
      {{vk::RControl}, false},
      {{vk::LMenu}, true},
      {{vk::RMenu}, true},
      {{vk::LWin}, true},
      {{vk::RWin}, true},
      {{vk::RShift, vk::RControl}, false},  // a stroke's chord held with the right hand
      {{vk::LControl, vk::RControl}, false},
  };
  constexpr std::uint8_t kJapaneseInputKeys[] = {0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1C,
                                                 0x1D, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5};
  Front("notepad.exe");
  for (const Case& c : cases) {
    SCOPED_TRACE("held " + std::to_string(c.held.front()) + (c.held.size() > 1 ? " and more" : ""));
    for (std::uint8_t key : c.held) sim.SetKey(key, true);
    sim.ClearEvents();
    TypeWithChordLetGo(sim, "{LEFT}");
    Log expected;
    if (c.opensMenu) expected = {"down 232", "up 232"};
    for (std::uint8_t key : c.held) expected.push_back("up " + std::to_string(key));
    expected.insert(expected.end(), {"down 37", "up 37"});
    for (auto key = c.held.rbegin(); key != c.held.rend(); ++key) {
      expected.push_back("down " + std::to_string(*key));
    }
    if (c.opensMenu) expected.insert(expected.end(), {"down 232", "up 232"});
    const Log log = KeyLog(sim);
    EXPECT_EQ(log, expected);
    for (const std::string& line : log) {
      const int key = std::stoi(line.substr(line.find(' ') + 1));
      EXPECT_EQ(std::count(std::begin(kJapaneseInputKeys), std::end(kJapaneseInputKeys), key), 0)
          << "sent " << key;
    }
    for (std::uint8_t key : {vk::LShift, vk::RShift, vk::LControl, vk::RControl, vk::LMenu,
                             vk::RMenu, vk::LWin, vk::RWin}) {
      const bool held = std::find(c.held.begin(), c.held.end(), key) != c.held.end();
      EXPECT_EQ(sim.KeyDown(key), held) << "key " << int{key} << " after";
    }
    for (std::uint8_t key : c.held) sim.SetKey(key, false);
    for (std::int32_t key : {Shift, Control, Menu}) EXPECT_FALSE(sim.KeyDown(key));
  }
}

TEST_F(TypedKeys, EachTriggerTypesIntoTheProgramInFrontAndStartsNothing) {
  Load("%{LEFT}");
  Front("browser.exe");
  EXPECT_EQ(PressHotKey(), (Log{"down 232", "up 232", "up 162", "up 164", "down 18", "down 37",
                                "up 37", "up 18", "down 164", "down 162", "down 232", "up 232"}));
  EXPECT_TRUE(Started().empty());

  const Log altLeft{"down 18", "down 37", "up 37", "up 18"};
  sim.ClearEvents();
  Gesture({Shift, Control}, Line({300, 300}, {600, 300}));
  Log typed;
  for (const std::string& line : KeyLog(sim)) {
    if (line != "up 160" && line != "up 162" && line != "down 162" && line != "down 160") {
      typed.push_back(line);
    }
  }
  EXPECT_EQ(typed, altLeft) << "the chord is let go before the keys";

  sim.ClearEvents();
  sim.SetCursor(0, 0);
  Hold({RButton});
  Tick();
  Hold({RButton}, false);
  Tick();
  EXPECT_EQ(KeyLog(sim), altLeft);
  EXPECT_TRUE(Started().empty());
  EXPECT_TRUE(UnbalancedKeys(sim).empty());
}

TEST_F(TypedKeys, NothingIsTypedIntoOurWindowsTheDesktopOrNoWindow) {
  Load("{DEL}");
  struct Case {
    const char* name;
    bool desktop;
    std::uint32_t process;
  };
  const Case cases[] = {
      {"the desktop", true, 70},
      {"our own window", false, sim::SimPlatform::OwnProcess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Front("explorer.exe", c.desktop, c.process);
    EXPECT_TRUE(PressHotKey().empty());
  }
  sim.SetForeground(0);
  EXPECT_TRUE(PressHotKey().empty()) << "no window";
  EXPECT_TRUE(Started().empty());
}

TEST_F(TypedKeys, ModeOneAsksFirstAndCancelTypesNothing) {
  Load("%{LEFT}");
  q.system.MODE = mode::Ask;
  Front("browser.exe");
  const Log altLeft{"down 18", "down 37", "up 37", "up 18"};
  sim.QueueAnswer({BoxAnswer::Cancel, std::nullopt, 0});
  Gesture({Shift, Control}, Line({300, 300}, {600, 300}));
  EXPECT_EQ(EventsOf<sim::MessageBoxEvent>(sim).size(), 1u);
  auto typed = [&] {
    Log log = KeyLog(sim);
    return std::search(log.begin(), log.end(), altLeft.begin(), altLeft.end()) != log.end();
  };
  EXPECT_FALSE(typed());
  sim.ClearEvents();
  sim.QueueAnswer({BoxAnswer::Ok, std::nullopt, 0});
  Gesture({Shift, Control}, Line({300, 300}, {600, 300}));
  EXPECT_EQ(EventsOf<sim::MessageBoxEvent>(sim).size(), 1u);
  EXPECT_TRUE(typed());
  EXPECT_TRUE(Started().empty());
}

// MODE 3 hands every gesture to the palette, which types what the user picks there; a hot key
// still types at once.
TEST_F(TypedKeys, WithThePaletteForEveryGestureAStrokeOpensItAndAHotKeyTypes) {
  Load("%{LEFT}");
  q.system.MODE = mode::ToPalette;
  Front("browser.exe");
  Gesture({Shift, Control}, Line({300, 300}, {600, 300}));
  for (const std::string& line : KeyLog(sim)) {
    EXPECT_TRUE(line == "down 16" || line == "down 17" || line == "up 16" || line == "up 17")
        << "typed " << line;
  }
  const auto starts = EventsOf<sim::ShellExecuteEvent>(sim);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].file, folder.path() + "QuibPal.exe");
  EXPECT_EQ(starts[0].params, "A lr");
  sim.ClearEvents();
  EXPECT_FALSE(PressHotKey().empty());
  EXPECT_TRUE(EventsOf<sim::ShellExecuteEvent>(sim).empty());
}

// Windows drops keys to an elevated window silently: the user hears of it once, in a box, and
// only where start failures are said; the box names that switch as the options page shows it.
TEST_F(TypedKeys, AnElevatedWindowInFrontIsSaidOnceAndGetsNoKeys) {
  const std::string_view meaning = key_text::Sys_PRGERRMSG;
  const std::string switchLabel(meaning.substr(meaning.find(": ") + 2));
  for (std::uint8_t said : {0, 1}) {
    SCOPED_TRACE(said ? "PRGERRMSG=1" : "PRGERRMSG=0");
    Load("%{LEFT}");
    q.system.PRGERRMSG = said;
    sim.Window(Front("browser.exe")).above = true;
    EXPECT_TRUE(PressHotKey().empty());
    const auto boxes = EventsOf<sim::MessageBoxEvent>(sim);
    ASSERT_EQ(boxes.size(), said ? 1u : 0u);
    if (said) {
      EXPECT_EQ(boxes[0].caption, test::Sjis("QUIB キー送信エラー")) << "nothing failed to start";
      EXPECT_EQ(boxes[0].text.rfind("\"back\"", 0), 0u) << boxes[0].text;
      EXPECT_NE(boxes[0].text.find(test::Sjis("管理者として実行")), std::string::npos);
      EXPECT_NE(boxes[0].text.find(switchLabel), std::string::npos) << boxes[0].text;
    }
    EXPECT_TRUE(PressHotKey().empty());
    EXPECT_TRUE(EventsOf<sim::MessageBoxEvent>(sim).empty()) << "said once";
    Front("notepad.exe");
    EXPECT_FALSE(PressHotKey().empty()) << "a window at our level gets its keys";
  }
}

// The option mode asks for a program's parameters; keys to type take none, so nothing asks.
TEST_F(TypedKeys, TheOptionModeDoesNotAskBeforeKeysAreTyped) {
  Load("%{LEFT}", "[CMD1]\r\nDISCRIPTION=memo\r\nCMDLINE=notepad.exe\r\nHOTKEY=Ctrl+Alt+N\r\n");
  q.system.RUNOPTION = 1;
  q.engine.OptionPromptMode = 1;
  Front("browser.exe");
  const Log typed = PressHotKey();
  EXPECT_NE(std::find(typed.begin(), typed.end(), "down 37"), typed.end()) << "Left typed";
  EXPECT_TRUE(EventsOf<sim::InputQueryEvent>(sim).empty());
  Hold({Control, Menu, 'N'});
  sim.ClearEvents();
  Tick();
  EXPECT_EQ(EventsOf<sim::InputQueryEvent>(sim).size(), 1u) << "a program's start still asks";
}

// The table ends at the first section with neither DISCRIPTION nor CMDLINE, as every reader of
// the file counts it: the description keeps a typing command in, SENDKEYS alone does not.
TEST_F(TypedKeys, ADescriptionKeepsATypingCommandInTheTableAndTheKeysAloneDoNot) {
  WriteIni(
      "[CMD0]\r\nDISCRIPTION=back\r\nSENDKEYS=%{LEFT}\r\n"
      "[CMD1]\r\nSENDKEYS=%{RIGHT}\r\n"
      "[CMD2]\r\nDISCRIPTION=later\r\nCMDLINE=x.exe\r\n");
  LoadSettings(q);
  EXPECT_EQ(q.commands.CommandCount, 1);
}

TEST_F(TypedKeys, WithoutTheKeyACommandStartsItsProgram) {
  Load("%{LEFT}", "[CMD1]\r\nDISCRIPTION=memo\r\nCMDLINE=notepad.exe\r\nHOTKEY=Ctrl+Alt+N\r\n");
  Front("browser.exe");
  Hold({Control, Menu, 'N'});
  sim.ClearEvents();
  Tick();
  EXPECT_EQ(Started(), std::vector<std::string>{"notepad.exe"});
  EXPECT_TRUE(KeyLog(sim).empty());
}

}  // namespace
}  // namespace quib::test
