#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace quib::test {
namespace {

using namespace vk;
constexpr std::int32_t KeyA = 0x41;

class HotKeys : public EngineTest {
 protected:
  // Ctrl+A: Ctrl must be held, Shift and Alt must be up.
  void CtrlA(int i) {
    Register(i, "NONE");
    CommandEntry& entry = q.commands.entries[i];
    entry.HotKey = KeyA;
    const std::uint16_t keys[3] = {Control, Shift, Menu};
    const std::uint16_t states[3] = {0, 1, 1};
    std::copy(std::begin(keys), std::end(keys), entry.ModifierKeys);
    std::copy(std::begin(states), std::end(states), entry.ModifierStates);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
};

TEST_F(HotKeys, AHeldHotKeyStartsItsCommandOncePerPress) {
  CtrlA(0);
  Hold({Control, KeyA});
  Ticks(5);
  EXPECT_EQ(Started(), (std::vector<std::string>{"prog0.exe"}));
  EXPECT_EQ(q.engine.LastHotKeyCommand, 0);
  Hold({KeyA}, false);
  Tick();
  EXPECT_EQ(q.engine.LastHotKeyCommand, NoHotKeyCommand);
  Hold({KeyA});
  Ticks(2);
  EXPECT_EQ(Started().size(), 2u);
}

TEST_F(HotKeys, BreakingAndRestoringAModifierConditionStartsAgain) {
  CtrlA(0);
  for (std::int32_t modifier : {Control, Shift}) {
    SCOPED_TRACE(modifier);
    sim.ClearEvents();
    Hold({Control, KeyA});
    Tick();
    const bool held = modifier == Shift;  // Shift breaks the chord by being pressed
    sim.SetKey(modifier, held);
    Tick();
    sim.SetKey(modifier, !held);
    Tick();
    EXPECT_EQ(Started().size(), 2u);
    Hold({Control, KeyA, Shift}, false);
    Tick();
  }
}

TEST_F(HotKeys, ALaunchFromAHotKeyIsNotAGesture) {
  q.system.MODE = 3;  // gestures go to the palette; hot keys start the command itself
  CtrlA(0);
  Hold({Control, KeyA});
  Tick();
  EXPECT_EQ(Started(), (std::vector<std::string>{"prog0.exe"}));
}

TEST_F(HotKeys, TwoEntriesWithOneHotKeyBothStartOnEveryTick) {
  CtrlA(0);
  CtrlA(1);
  Hold({Control, KeyA});
  Ticks(2);
  EXPECT_EQ(Started(),
            (std::vector<std::string>{"prog0.exe", "prog1.exe", "prog0.exe", "prog1.exe"}));
}

TEST_F(HotKeys, EntriesBeyondTheLoadedOnesAndEntry99NeverStart) {
  CtrlA(5);
  q.commands.CommandCount = 5;
  Hold({Control, KeyA});
  Tick();
  EXPECT_TRUE(Started().empty());
  q.commands.entries[5].HotKey = NoCommand;
  CtrlA(99);  // 99 is the memory's mark for none, so the scan takes it as started already
  ASSERT_EQ(q.commands.CommandCount, 100);
  Tick();
  Tick();
  EXPECT_TRUE(Started().empty());
}

TEST_F(HotKeys, WithTrigger2OffNothingStartsAndTheMemoryKeepsItsValue) {
  CtrlA(0);
  q.system.TRIGGER2 = 0;
  q.engine.LastHotKeyCommand = 0;
  Tick();
  EXPECT_EQ(q.engine.LastHotKeyCommand, 0);
  Hold({Control, KeyA});
  Tick();
  EXPECT_TRUE(Started().empty());
}

}  // namespace
}  // namespace quib::test
