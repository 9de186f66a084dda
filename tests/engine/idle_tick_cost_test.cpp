// The resident cost of the tick as properties: what an idle or recording tick may not do at all,
// whatever it costs in time (the benchmarks measure that).
#include <gtest/gtest.h>

#include <variant>

#include "engine/tick.h"
#include "support/allocation_counter.h"
#include "support/settings_fixtures.h"
#include "support/started_program.h"

namespace quib {
namespace {

struct Costs {
  std::uint64_t allocations, opens, writes, screenReads;
};

Costs Measure(test::StartedProgram& p) {
  return {test::AllocationCount(), p.sim.settingsOpens(), p.sim.settingsWrites(),
          p.sim.screenReads()};
}

void ExpectNoCost(const Costs& before, const Costs& after) {
  EXPECT_EQ(after.allocations - before.allocations, 0u);
  EXPECT_EQ(after.opens - before.opens, 0u);
  EXPECT_EQ(after.writes - before.writes, 0u);
  EXPECT_EQ(after.screenReads - before.screenReads, 0u);
}

// Only the stops and restarts of Timer1: nothing started, shown or written.
void ExpectOnlyTimerEvents(const sim::SimPlatform& sim) {
  for (const sim::TimedEvent& e : sim.events()) {
    EXPECT_TRUE(std::holds_alternative<sim::TimerEvent>(e.event)) << "event " << e.event.index();
  }
}

class IdleTickCost : public ::testing::Test {
 protected:
  IdleTickCost() : program(test::FullSettingsFile()) {}

  // The simulated desktop records every timer stop in a list. A first round of ticks grows it,
  // so that the second round counts the core's own allocations.
  Costs TicksAfterWarmUp(int n) {
    for (int i = 0; i < n; ++i) Timer1Timer(program.q);
    program.sim.ClearEvents();
    Costs before = Measure(program);
    for (int i = 0; i < n; ++i) Timer1Timer(program.q);
    return before;
  }

  test::StartedProgram program;
};

TEST_F(IdleTickCost, FixtureHasAHundredCommandsWithHotKeys) {
  ASSERT_EQ(program.q.commands.CommandCount, 100);
  for (const CommandEntry& e : program.q.commands.entries) EXPECT_NE(e.HotKey, NoCommand);
}

TEST_F(IdleTickCost, IdleTickAllocatesNothingAndLeavesTheFileAlone) {
  Costs before = TicksAfterWarmUp(1000);
  ExpectNoCost(before, Measure(program));
  ExpectOnlyTimerEvents(program.sim);
}

TEST_F(IdleTickCost, HotKeyHeldWithoutItsModifiersAllocatesNothing) {
  // "A" is the key of Ctrl+Alt+A and Ctrl+Shift+A: the scan reads their modifiers as well.
  program.sim.SetKey('A', true);
  Costs before = TicksAfterWarmUp(1000);
  ExpectNoCost(before, Measure(program));
  ExpectOnlyTimerEvents(program.sim);
}

TEST_F(IdleTickCost, RecordingTicksAllocateNothingAndReadNoFile) {
  auto record = [&] {
    program.sim.SetKey(vk::Shift, true);
    program.sim.SetKey(vk::Control, true);
    // Past 50 samples too: the full path is neither stored nor counted.
    for (int i = 0; i < 80; ++i) {
      program.sim.SetCursor(100 + 3 * i, 200);
      Timer1Timer(program.q);
    }
  };
  auto finish = [&] {
    program.sim.SetKey(vk::Shift, false);
    program.sim.SetKey(vk::Control, false);
    Timer1Timer(program.q);
  };
  // As above, a first stroke grows the simulated desktop's list of what it records.
  record();
  finish();
  program.sim.ClearEvents();
  Costs before = Measure(program);
  record();
  Costs after = Measure(program);
  EXPECT_EQ(program.q.engine.PathLength, 50);
  EXPECT_EQ(after.allocations - before.allocations, 0u);
  EXPECT_EQ(after.opens - before.opens, 0u);
  EXPECT_EQ(after.writes - before.writes, 0u);
}

}  // namespace
}  // namespace quib
