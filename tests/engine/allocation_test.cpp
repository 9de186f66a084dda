// The idle tick and the trace run on every timer period; neither may allocate. Every
// allocation of this test program is counted (support/allocation_counter.h).
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/trace_code.h"
#include "support/allocation_counter.h"

namespace quib::test {
namespace {

using namespace vk;

class Allocations : public EngineTest {};

TEST_F(Allocations, AnIdleTickAllocatesNothing) {
  sim.DisableTickGate();  // the idle tick itself, as it runs while the gate is off
  q.system.TRIGGER3 = 1;
  q.system.TRIGGER4 = 1;
  q.system.RUNOPTION = 1;
  Register(0, "lr");
  q.commands.entries[0].HotKey = 0x41;  // a hot key that is not held
  // The simulated desktop records each timer restart; let its record grow first.
  sim.Advance(10000);
  sim.ClearEvents();
  const std::uint64_t before = AllocationCount();
  sim.Advance(1000);
  EXPECT_EQ(AllocationCount() - before, 0u);
  EXPECT_EQ(timer1Ticks, 1100);
}

TEST_F(Allocations, BuildingATraceAllocatesNothing) {
  EngineState& e = q.engine;
  for (int i = 0; i < MaxPathSamples; ++i) {
    e.GesturePathX[i] = (i % 2) * 100;
    e.GesturePathY[i] = (i % 4 < 2) ? 0 : 100;
  }
  const std::uint64_t before = AllocationCount();
  BuildTraceCode(e, MaxPathSamples, 5);
  EXPECT_EQ(AllocationCount() - before, 0u);
  EXPECT_EQ(e.TraceCode.size(), 9u);
}

}  // namespace
}  // namespace quib::test
