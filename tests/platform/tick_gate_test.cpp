// The gate's rule on its own: when it closes, and which of the system's input times count as
// announced. The whole program's runs through it are in tests/app/tick_gate_test.cpp.
#include "platform/portable/tick_gate.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

// The ticks' clock: each tick 10 ms after the last.
std::uint32_t now = 0;

void IdleTick(TickGate& g, bool down = false) {
  g.BeginTick();
  g.KeyRead('A', down);
  g.EndTick(now += 10);
}

TickGate Closed() {
  TickGate g(true);
  for (int i = 0; i < TickGate::SettleTicks; ++i) IdleTick(g);
  return g;
}

TEST(TickGateRule, ClosesAfterTheTicksAtRestOnlyWhenTheyReadKeysAndAllWereUp) {
  TickGate g(true);
  for (int i = 0; i < TickGate::SettleTicks - 1; ++i) IdleTick(g);
  EXPECT_TRUE(g.Open());
  IdleTick(g, true);
  for (int i = 0; i < TickGate::SettleTicks - 1; ++i) IdleTick(g);
  EXPECT_TRUE(g.Open()) << "a key down starts the count again";
  g.BeginTick();
  g.EndTick(now += 10);
  EXPECT_TRUE(g.Open()) << "a tick that read no key tells nothing";
  for (int i = 0; i < TickGate::SettleTicks; ++i) IdleTick(g);
  EXPECT_FALSE(g.Open());
  g.OnInput(now, false);
  EXPECT_FALSE(g.Open()) << "a pointer move alone";
  const std::uint32_t keyAt = now;
  g.OnInput(keyAt, true);
  EXPECT_TRUE(g.Open());
  for (int i = 0; i < TickGate::SettleTicks; ++i) IdleTick(g);
  EXPECT_TRUE(g.Open()) << "the key state may lag the event";
  for (int i = 0; i < 100 && g.Open(); ++i) IdleTick(g);
  EXPECT_EQ(now - keyAt, TickGate::KeySettleMs + 10 * (TickGate::SettleTicks - 1));
}

TEST(TickGateRule, RemembersAKeyWithinATickUntilForgotten) {
  TickGate g;
  g.KeyRead('A', true);
  EXPECT_FALSE(g.Remembered('A')) << "outside a tick";
  g.BeginTick();
  g.KeyRead('A', true);
  EXPECT_EQ(g.Remembered('A'), true);
  g.Forget();
  EXPECT_FALSE(g.Remembered('A'));
  g.KeyRead('A', false);
  g.EndTick(now += 10);
  EXPECT_EQ(g.KeysTheTickReads().size(), 1u);
  g.BeginTick();
  EXPECT_FALSE(g.Remembered('A')) << "each tick reads afresh";
  g.EndTick(now += 10);
}

// Times on a clock that wraps: the last announcement at 4294967290, 10 ms before the wrap.
TEST(TickGateRule, InputLaterThanTheLastAnnouncementIsAMiss) {
  constexpr std::uint32_t Announced = 4294967290u;
  struct Case {
    const char* name;
    std::uint32_t lastInput;
    bool missed;
  } cases[] = {
      {"the announced event itself", Announced, false},
      {"stamped a moment before it reached us", Announced + TickGate::AnnounceSlackMs, false},
      {"after it, across the wrap", Announced + TickGate::AnnounceSlackMs + 1, true},
      {"an injected event with an older stamp", Announced - 5000, false},
  };
  for (const Case& c : cases) {
    TickGate g = Closed();
    g.OnHeartbeat(Announced - 1000, Announced - 1000, false);
    g.OnInput(Announced, true);
    now = Announced;
    for (int i = 0; i < 100 && g.Open(); ++i) IdleTick(g);
    g.OnHeartbeat(Announced + 200, c.lastInput, false);
    EXPECT_EQ(g.Polling(), c.missed) << c.name;
    EXPECT_EQ(g.Open(), c.missed) << c.name;
  }
}

TEST(TickGateRule, AKeyDownThatNothingAnnouncedIsAMissAndTheSignalIsTrustedAgainLater) {
  TickGate g = Closed();
  g.OnHeartbeat(1000, 500, false);
  EXPECT_FALSE(g.Open());
  g.OnHeartbeat(1250, 500, true);
  EXPECT_TRUE(g.Polling());
  g.OnInput(1300, false);
  g.OnHeartbeat(1300 + TickGate::TrustAfterMs - 1, 1300, false);
  EXPECT_TRUE(g.Polling()) << "not yet long enough";
  g.OnHeartbeat(1300 + TickGate::TrustAfterMs, 1300, false);
  EXPECT_FALSE(g.Polling());
  EXPECT_TRUE(g.Open()) << "until the ticks at rest have run";

  TickGate unheard;
  for (int i = 0; i < TickGate::SettleTicks; ++i) IdleTick(unheard);
  EXPECT_TRUE(unheard.Polling()) << "a signal not yet heard";
  unheard.OnInput(100, true);
  unheard.OnHeartbeat(100 + TickGate::TrustAfterMs, 100, false);
  EXPECT_FALSE(unheard.Polling());

  TickGate none;
  none.NoSignal();
  none.OnInput(0, true);
  none.OnHeartbeat(TickGate::TrustAfterMs * 2, 0, false);
  EXPECT_TRUE(none.Polling()) << "no signal to trust";
}

}  // namespace
}  // namespace quib
