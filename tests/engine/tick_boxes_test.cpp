// A box that a stage of the tick opens is modal and runs a message loop: Timer1 must stay
// stopped under it, or a tick would run inside the tick that opened it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/engine_fixture.h"

namespace quib::test {
namespace {

using namespace vk;
constexpr std::int32_t KeyA = 0x41;
constexpr std::uint32_t OpenMs = 200;

enum class Box { LaunchFailure, OptionPrompt, UnregisteredGesture, ModeOneQuestion, SettingsError };

struct BoxCase {
  const char* name;
  Box box;
  bool byHotKey;  // else by a selection gesture to the right
};

void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.name;
}

class TickUnderABox : public EngineTest, public ::testing::WithParamInterface<BoxCase> {
 protected:
  void OnTimer(TimerId timer) override {
    if (timer == TimerId::Timer1) tickTimes.push_back(sim.Now());
    EngineTest::OnTimer(timer);
  }
  // The time the one box of the case opened.
  std::optional<std::uint64_t> BoxOpened() const {
    std::optional<std::uint64_t> opened;
    for (const sim::TimedEvent& e : sim.events()) {
      if (std::holds_alternative<sim::MessageBoxEvent>(e.event) ||
          std::holds_alternative<sim::InputQueryEvent>(e.event)) {
        EXPECT_FALSE(opened) << "a second box";
        opened = e.t;
      }
    }
    return opened;
  }
  void Arrange(Box box) {
    sim.DisableTickGate();  // every tick after the box, idle or not, shows the schedule
    switch (box) {
      case Box::LaunchFailure:
        CtrlA();
        sim.QueueShellResult(2);
        break;
      case Box::OptionPrompt:
        CtrlA();
        q.system.RUNOPTION = 1;
        q.engine.OptionPromptMode = 1;
        break;
      case Box::UnregisteredGesture:
        q.system.ACTERRMSG = 1;
        break;
      case Box::ModeOneQuestion:
        Register(0, "lr");
        q.system.MODE = 1;
        break;
      case Box::SettingsError:
        q.system.LINKFLG = 1;
        sim.FailWrites(true);
        break;
    }
  }
  // Ctrl+A starts command 0.
  void CtrlA() {
    Register(0, "NONE");
    CommandEntry& entry = q.commands.entries[0];
    entry.HotKey = KeyA;
    const std::uint16_t keys[3] = {Control, Shift, Menu}, states[3] = {0, 1, 1};
    std::copy(std::begin(keys), std::end(keys), entry.ModifierKeys);
    std::copy(std::begin(states), std::end(states), entry.ModifierStates);
  }
  std::vector<std::uint64_t> tickTimes;
};

TEST_P(TickUnderABox, NoTickRunsWhileItIsOpenAndTicksResumeAPeriodApart) {
  Arrange(GetParam().box);
  sim.QueueAnswer({BoxAnswer::Cancel, std::nullopt, OpenMs});
  if (GetParam().byHotKey) {
    Hold({Control, KeyA});
    sim.Advance(300);
    Hold({Control, KeyA}, false);
  } else {
    Hold({Shift, Control});
    for (Point p : Line({100, 300}, {300, 300})) {
      sim.SetCursor(p.x, p.y);
      sim.Advance(10);
    }
    Hold({Shift, Control}, false);
  }
  sim.Advance(300);

  std::optional<std::uint64_t> opened = BoxOpened();
  ASSERT_TRUE(opened);
  std::vector<std::uint64_t> after;
  for (std::uint64_t t : tickTimes) {
    EXPECT_FALSE(t > *opened && t <= *opened + OpenMs) << "a tick at " << t << " under the box";
    if (t > *opened) after.push_back(t);
  }
  ASSERT_GE(after.size(), 5u);
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i], *opened + OpenMs + 10 * (i + 1)) << "tick " << i << " after the box";
  }
  EXPECT_TRUE(sim.TimerEnabled(TimerId::Timer1));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, TickUnderABox,
    ::testing::Values(BoxCase{"LaunchFailureOfAHotKey", Box::LaunchFailure, true},
                      BoxCase{"OptionPromptOfAHotKey", Box::OptionPrompt, true},
                      BoxCase{"UnregisteredGesture", Box::UnregisteredGesture, false},
                      BoxCase{"ModeOneQuestion", Box::ModeOneQuestion, false},
                      BoxCase{"SettingsErrorOfLinkflg", Box::SettingsError, false}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quib::test
