#include "platform/sim/sim_platform.h"

#include <gtest/gtest.h>

namespace quib::sim {
namespace {

class CountingSink : public EventSink {
 public:
  explicit CountingSink(SimPlatform& sim) : sim_(sim) {}
  void OnTimer(TimerId timer) override {
    ticks.push_back({timer, sim_.Now()});
    if (onTick) onTick();
  }
  void OnTrayMessage(std::uint32_t, std::uint32_t) override {}
  void OnDropFiles(DropHandle) override {}
  void OnClick(FormId, ComponentId) override {}
  void OnMouseDown(FormId) override {}
  bool OnCloseQuery() override { return true; }
  void OnTaskbarCreated() override {}

  std::vector<std::pair<TimerId, std::uint64_t>> ticks;
  std::function<void()> onTick;

 private:
  SimPlatform& sim_;
};

TEST(SimTimers, PeriodicTicksFallDueOnTheVirtualClock) {
  SimPlatform sim("/tmp/");
  CountingSink sink(sim);
  sim.SetSink(&sink);
  sim.SetTimerInterval(TimerId::Timer1, 10);
  sim.SetTimerEnabled(TimerId::Timer1, true);
  sim.SetTimerInterval(TimerId::Timer2, 25);
  sim.SetTimerEnabled(TimerId::Timer2, true);
  sim.Advance(50);
  std::vector<std::pair<TimerId, std::uint64_t>> expected = {
      {TimerId::Timer1, 10}, {TimerId::Timer1, 20}, {TimerId::Timer2, 25}, {TimerId::Timer1, 30},
      {TimerId::Timer1, 40}, {TimerId::Timer1, 50}, {TimerId::Timer2, 50}};
  EXPECT_EQ(sink.ticks, expected);
  EXPECT_EQ(sim.Now(), 50u);
}

TEST(SimTimers, ZeroPeriodOrDisabledTimerNeverFires) {
  SimPlatform sim("/tmp/");
  CountingSink sink(sim);
  sim.SetSink(&sink);
  sim.SetTimerEnabled(TimerId::Timer1, true);
  sim.Advance(100);
  sim.SetTimerInterval(TimerId::Timer1, 10);
  sim.SetTimerEnabled(TimerId::Timer1, false);
  sim.Advance(100);
  EXPECT_TRUE(sink.ticks.empty());
  EXPECT_FALSE(sim.RunTimer1Ticks(1));
}

TEST(SimTimers, SleepMovesTheClockWithoutDeliveringAndABoxDeliversWhileOpen) {
  SimPlatform sim("/tmp/");
  CountingSink sink(sim);
  sim.SetSink(&sink);
  sim.SetTimerInterval(TimerId::Timer1, 10);
  sim.SetTimerEnabled(TimerId::Timer1, true);
  sim.Sleep(35);
  EXPECT_TRUE(sink.ticks.empty());
  sim.QueueAnswer({BoxAnswer::Cancel, std::nullopt, 20});
  EXPECT_EQ(sim.ShowMessageBox("t", "c", BoxButtons::OkCancel, BoxIcon::None), BoxAnswer::Cancel);
  // The box opened at 35: the overdue ticks of the sleep arrive as one, then the timer goes on
  // with its own schedule while the box stays open.
  std::vector<std::pair<TimerId, std::uint64_t>> expected = {
      {TimerId::Timer1, 35}, {TimerId::Timer1, 40}, {TimerId::Timer1, 50}};
  EXPECT_EQ(sink.ticks, expected);
}

TEST(SimTimers, ALateTickDoesNotShiftTheSchedule) {
  SimPlatform sim("/tmp/");
  CountingSink sink(sim);
  sim.SetSink(&sink);
  sim.SetTimerInterval(TimerId::Timer2, 1000);
  sim.SetTimerEnabled(TimerId::Timer2, true);
  sim.Advance(300);
  sim.Sleep(2200);  // busy over the expiries at 1000 and 2000
  sim.Advance(1000);
  std::vector<std::pair<TimerId, std::uint64_t>> expected = {{TimerId::Timer2, 2500},
                                                             {TimerId::Timer2, 3000}};
  EXPECT_EQ(sink.ticks, expected);
}

TEST(SimTimers, RunTimer1TicksMovesToEachDueTime) {
  SimPlatform sim("/tmp/");
  CountingSink sink(sim);
  sim.SetSink(&sink);
  sim.SetTimerInterval(TimerId::Timer1, 10);
  sim.SetTimerEnabled(TimerId::Timer1, true);
  sink.onTick = [&] {
    if (sink.ticks.size() == 1) sim.Sleep(500);
  };
  EXPECT_TRUE(sim.RunTimer1Ticks(2));
  // The tick that fell due during the sleep is delivered as soon as the handler returns.
  EXPECT_EQ(sink.ticks.back().second, 510u);
}

TEST(SimKeys, HeldKeysReadNegativeAndKeyZeroNeverHeld) {
  SimPlatform sim("/tmp/");
  sim.SetKey(vk::Shift, true);
  EXPECT_LT(sim.GetAsyncKeyState(vk::Shift), 0);
  EXPECT_EQ(sim.GetAsyncKeyState(vk::Control), 0);
  sim.SetKey(0, true);
  EXPECT_EQ(sim.GetAsyncKeyState(0), 0);
  EXPECT_EQ(sim.GetAsyncKeyState(999), 0);
}

TEST(SimKeys, TheLowBitReportsAPressSinceTheLastReadAndNeverMeansHeld) {
  SimPlatform sim("/tmp/");
  sim.SetKey(vk::Shift, true);
  EXPECT_EQ(static_cast<std::uint16_t>(sim.GetAsyncKeyState(vk::Shift)), 0x8001);
  EXPECT_EQ(static_cast<std::uint16_t>(sim.GetAsyncKeyState(vk::Shift)), 0x8000);
  sim.SetKey(vk::Control, true);  // a tap between two reads
  sim.SetKey(vk::Control, false);
  EXPECT_EQ(sim.GetAsyncKeyState(vk::Control), 1);
  EXPECT_EQ(sim.GetAsyncKeyState(vk::Control), 0);
}

TEST(SimKeys, SynthesisedKeysChangeTheKeyState) {
  SimPlatform sim("/tmp/");
  sim.KeybdEvent(vk::Menu, false);
  EXPECT_LT(sim.GetAsyncKeyState(vk::Menu), 0);
  sim.SetKey(vk::Shift, true);
  sim.KeybdEvent(vk::Shift, true);  // a synthetic release wins over the user's hold
  sim.KeybdEvent(vk::Menu, true);
  EXPECT_GE(sim.GetAsyncKeyState(vk::Menu), 0);
  EXPECT_GE(sim.GetAsyncKeyState(vk::Shift), 0);
}

// As Windows: the primary monitor gives the screen's size, a window belongs to the monitor that
// holds most of it, and the program's name comes only when asked for.
TEST(SimDesktop, MonitorsAndTheWindowInFront) {
  SimPlatform sim("/tmp/");
  const Rect primary{0, 0, 1280, 1024}, left{-1920, 0, 0, 1080};
  sim.SetMonitors({primary, left});
  EXPECT_EQ(sim.ScreenWidth(), 1280);
  EXPECT_EQ(sim.ScreenHeight(), 1024);
  EXPECT_EQ(sim.MonitorAt({-1, 1079}), left);
  EXPECT_EQ(sim.MonitorAt({0, 1079}), std::nullopt);
  EXPECT_EQ(sim.WindowInFront(true), std::nullopt);

  WindowHandle w = sim.AddWindow(7, 70);
  sim.Window(w).bounds = {-1000, 0, 200, 500};
  sim.Window(w).program = "game.exe";
  sim.SetForeground(w);
  std::optional<FrontWindow> front = sim.WindowInFront(false);
  ASSERT_TRUE(front);
  EXPECT_EQ(front->monitor, left);
  EXPECT_EQ(front->program, "");
  EXPECT_FALSE(front->ours);
  EXPECT_EQ(sim.WindowInFront(true)->program, "game.exe");
  sim.Window(w).bounds = {5000, 0, 5100, 100};
  EXPECT_EQ(sim.WindowInFront(true)->monitor, primary) << "off every monitor";
  sim.SetForeground(SimPlatform::PanelWindow);
  EXPECT_TRUE(sim.WindowInFront(true)->ours);
}

TEST(SimKeyboard, LayoutsDifferWhereTheKeysDo) {
  EXPECT_EQ(VkKeyScanOn(KeyboardLayout::Us, 'a'), 0x41);
  EXPECT_EQ(VkKeyScanOn(KeyboardLayout::Us, 'A'), 0x141);
  EXPECT_EQ(VkKeyScanOn(KeyboardLayout::Us, '@'), 0x132);
  EXPECT_EQ(VkKeyScanOn(KeyboardLayout::Jp, '@'), 0xC0);
  EXPECT_EQ(VkKeyScanOn(KeyboardLayout::Us, '}'), 0x1DD);
  EXPECT_EQ(VkKeyScanOn(KeyboardLayout::Jp, '"'), 0x132);
  EXPECT_EQ(VkKeyScanOn(KeyboardLayout::Us, '\x82'), -1);
}

}  // namespace
}  // namespace quib::sim
