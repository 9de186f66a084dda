// The gate's rule on its own: when the timer stops, and what tells that the input signal lost an
// event; the key memory of one tick, and what the driver carries from one tick to the next. The
// whole program's runs through them are in tests/app/tick_gate_test.cpp.
#include "platform/portable/tick_gate.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/desktop_types.h"
#include "platform/portable/tick_driver.h"

namespace quib {
namespace {

// The ticks' clock: each tick 10 ms after the last.
std::uint32_t now = 0;

void IdleTick(TickGate& g, bool down = false) {
  g.EndTick(now += 10, {.any = true, .anyDown = down});
}

TickGate Stopped() {
  TickGate g(true);
  for (int i = 0; i < TickGate::SettleTicks; ++i) IdleTick(g);
  return g;
}

TEST(TickGateRule, StopsAfterTheTicksAtRestOnlyWhenTheyReadKeysAndAllWereUp) {
  TickGate g(true);
  for (int i = 0; i < TickGate::SettleTicks - 1; ++i) IdleTick(g);
  EXPECT_TRUE(g.TimerRuns());
  IdleTick(g, true);
  for (int i = 0; i < TickGate::SettleTicks - 1; ++i) IdleTick(g);
  EXPECT_TRUE(g.TimerRuns()) << "a key down starts the count again";
  g.EndTick(now += 10, {});
  EXPECT_TRUE(g.TimerRuns()) << "a tick that read no key tells nothing";
  for (int i = 0; i < TickGate::SettleTicks; ++i) IdleTick(g);
  EXPECT_FALSE(g.TimerRuns());
  g.OnInput(now, false);
  EXPECT_FALSE(g.TimerRuns()) << "a pointer move alone";
  const std::uint32_t keyAt = now;
  g.OnInput(keyAt, true);
  EXPECT_TRUE(g.TimerRuns());
  for (int i = 0; i < TickGate::SettleTicks; ++i) IdleTick(g);
  EXPECT_TRUE(g.TimerRuns()) << "the key state may lag the event";
  for (int i = 0; i < 100 && g.TimerRuns(); ++i) IdleTick(g);
  EXPECT_EQ(now - keyAt, TickGate::KeySettleMs + 10 * (TickGate::SettleTicks - 1));
}

// Only what shows a lost event turns trust off; a key down while the timer runs is the tick's.
TEST(TickGateRule, OnlyALostRegistrationOrAnUnannouncedKeyDownIsALoss) {
  struct Case {
    const char* name;
    bool running, registered, keyFoundDown, lost;
  } cases[] = {
      {"nothing found", false, true, false, false},
      {"the registration taken", false, false, false, true},
      {"a key down while the timer stopped", false, true, true, true},
      {"a key down while the timer runs", true, true, true, false},
  };
  for (const Case& c : cases) {
    TickGate g = Stopped();
    if (c.running) g.Wake();
    g.OnHeartbeat(now, c.registered, c.keyFoundDown);
    EXPECT_EQ(g.Trusted(), !c.lost) << c.name;
    EXPECT_EQ(g.TimerRuns(), c.lost || c.running || c.keyFoundDown) << c.name;
  }
}

TEST(TickGateRule, AfterALossTheSignalIsTrustedAgainOnceItAnnouncedInputForAWhile) {
  TickGate g = Stopped();
  g.OnHeartbeat(1250, true, true);
  ASSERT_FALSE(g.Trusted());
  g.OnInput(1300, false);
  g.OnHeartbeat(1300 + TickGate::TrustAfterMs - 1, true, false);
  EXPECT_FALSE(g.Trusted()) << "not yet long enough";
  g.OnHeartbeat(1300 + TickGate::TrustAfterMs, false, false);
  EXPECT_FALSE(g.Trusted()) << "the registration gone meanwhile";
  g.OnInput(3000, false);
  g.OnHeartbeat(3000 + TickGate::TrustAfterMs, true, false);
  EXPECT_TRUE(g.Trusted());
  EXPECT_TRUE(g.TimerRuns()) << "until the ticks at rest have run";

  TickGate unheard;
  for (int i = 0; i < TickGate::SettleTicks; ++i) IdleTick(unheard);
  EXPECT_FALSE(unheard.Trusted()) << "a signal not yet heard";
  unheard.OnInput(100, true);
  unheard.OnHeartbeat(100 + TickGate::TrustAfterMs, true, false);
  EXPECT_TRUE(unheard.Trusted());

  TickGate none;
  none.NoSignal();
  none.OnInput(0, true);
  none.OnHeartbeat(TickGate::TrustAfterMs * 2, true, false);
  EXPECT_FALSE(none.Trusted()) << "no signal to trust";
}

TEST(KeyMemory, RemembersAKeyWithinATickUntilForgotten) {
  KeyMemory m;
  m.KeyRead('A', true);
  EXPECT_FALSE(m.Remembered('A')) << "outside a tick";
  m.BeginTick();
  m.KeyRead('A', true);
  EXPECT_EQ(m.Remembered('A'), true);
  m.Forget();
  EXPECT_FALSE(m.Remembered('A'));
  m.KeyRead('A', false);
  m.BeginTick();  // a box's tick inside this one
  m.KeyRead('B', true);
  EXPECT_FALSE(m.EndTick()) << "an inner tick tells nothing";
  const std::optional<KeyMemory::TickReads> reads = m.EndTick();
  ASSERT_TRUE(reads);
  EXPECT_TRUE(reads->any && reads->anyDown);
  EXPECT_EQ(m.KeysTheTickReads().size(), 2u);
  m.BeginTick();
  EXPECT_FALSE(m.Remembered('A')) << "each tick reads afresh";
  EXPECT_FALSE(m.EndTick()->any);
  EXPECT_EQ(m.KeysTheTickReads().size(), 2u) << "a tick that read nothing keeps the last list";
}

// A system whose keys the test sets, counting each time it is asked.
class CountingHost : public TickHost {
 public:
  std::uint32_t Milliseconds() override { return now; }
  void RunSystemTimer(bool) override {}
  void RunHeartbeat(bool) override {}
  bool Listen(bool) override { return true; }
  bool StillListening() override { return true; }
  bool SystemKeyDown(std::uint8_t vk) override {
    ++reads[vk];
    return down[vk];
  }
  std::uint32_t now = 1000;
  std::array<bool, 256> down = {};
  std::array<int, 256> reads = {};
};

// One tick 10 ms after the last, reading the key: whether it was found down, and whether the
// system was asked.
struct TickRead {
  bool down, asked;
};
TickRead ReadInATick(TickDriver& d, CountingHost& host, std::uint8_t vk) {
  host.now += 10;
  const int before = host.reads[vk];
  d.BeginTick();
  const bool down = d.KeyDown(vk);
  d.EndTick();
  return {down, host.reads[vk] != before};
}

// Between ticks a key stays as read until an event of any key is announced (of Shift, Ctrl or
// Alt: of their own family), the program forgets (its own keystrokes, a box), or CarryMs pass;
// never from a read Wine may have answered from its cache, never a button, never while the
// signal is not trusted.
TEST(KeyCarry, AKeyIsAskedAgainOnlyWhenItMayHaveChanged) {
  constexpr std::uint8_t A = 'A', Shift = vk::Shift, LeftShift = 0xA0, F24 = 0x87;
  struct Case {
    const char* name;
    std::uint8_t key;
    bool trusted;
    void (*between)(TickDriver&, CountingHost&);  // after the first read
    bool askedAgain;
  } cases[] = {
      {"nothing happened", A, true, [](TickDriver&, CountingHost&) {}, false},
      {"a held key", Shift, true, [](TickDriver&, CountingHost&) {}, false},
      {"its own event", A, true, [](TickDriver& d, CountingHost&) { d.OnInput(true, 'A'); }, true},
      {"another key's event", A, true, [](TickDriver& d, CountingHost&) { d.OnInput(true, F24); },
       true},
      {"a modifier's event, for another key", A, true,
       [](TickDriver& d, CountingHost&) { d.OnInput(true, vk::Control); }, false},
      {"a modifier's event, for its family", LeftShift, true,
       [](TickDriver& d, CountingHost&) { d.OnInput(true, vk::Shift); }, true},
      {"a key the signal cannot name", A, true,
       [](TickDriver& d, CountingHost&) { d.OnInput(true, 0); }, true},
      {"a pointer move", A, true, [](TickDriver& d, CountingHost&) { d.OnInput(false); }, false},
      {"the program forgot", A, true, [](TickDriver& d, CountingHost&) { d.Forget(); }, true},
      {"the read grew old", A, true,
       [](TickDriver&, CountingHost& h) { h.now += TickDriver::CarryMs; }, true},
      {"a button", vk::LButton, true, [](TickDriver&, CountingHost&) {}, true},
      {"a signal not trusted", A, false, [](TickDriver&, CountingHost&) {}, true},
  };
  for (const Case& c : cases) {
    CountingHost host;
    TickDriver d(host, c.trusted);
    host.down[vk::Shift] = true;
    ASSERT_TRUE(ReadInATick(d, host, c.key).asked) << c.name;
    c.between(d, host);
    host.now += TickGate::KeySettleMs;  // an event's settling time, for the ticks after it
    const TickRead first = ReadInATick(d, host, c.key);
    EXPECT_EQ(first.asked, c.askedAgain) << c.name;
    EXPECT_EQ(first.down, host.down[c.key]) << c.name;
  }
}

TEST(KeyCarry, AReadSoonAfterAKeyEventHoldsForItsTickOnly) {
  CountingHost host;
  TickDriver d(host, true);
  d.OnInput(true, 'A');
  host.down['A'] = true;  // Wine may still answer up here: the read is not kept
  std::uint32_t asked = 0;
  // Ticks 10 to 50 ms after the event; the last of them reads it settled.
  while (host.now < 1000 + TickGate::KeySettleMs) asked += ReadInATick(d, host, 'A').asked;
  EXPECT_EQ(asked, TickGate::KeySettleMs / 10) << "each tick asks until the event settled";
  EXPECT_FALSE(ReadInATick(d, host, 'A').asked) << "then the read settled is kept";
  EXPECT_TRUE(ReadInATick(d, host, 'A').down);
}

}  // namespace
}  // namespace quib
