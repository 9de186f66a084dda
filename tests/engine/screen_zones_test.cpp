#include "engine/screen_zones.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace quib::test {
namespace {

using namespace vk;
using sim::SleepEvent;

class ScreenEdges : public EngineTest {
 protected:
  ScreenEdges() {
    q.system.TRIGGER3 = 1;
    // Slot s starts command s.
    for (int slot = 1; slot <= 8; ++slot) {
      Register(slot, "NONE");
      q.commands.PositionSlots[slot - 1] = static_cast<std::uint16_t>(slot);
    }
  }
};

TEST_F(ScreenEdges, TheRightButtonAtACornerOrEdgeStartsThatSlotsCommand) {
  struct Case {
    Point at;
    const char* started;  // nullptr: no zone
  };
  const Case cases[] = {
      {{0, 0}, "prog1.exe"},      {{1, 0}, "prog2.exe"},   {{1022, 0}, "prog2.exe"},
      {{1023, 0}, "prog3.exe"},   {{0, 1}, "prog4.exe"},   {{0, 766}, "prog4.exe"},
      {{1023, 400}, "prog5.exe"}, {{0, 767}, "prog6.exe"}, {{500, 767}, "prog7.exe"},
      {{1023, 767}, "prog8.exe"}, {{1, 1}, nullptr},       {{-1, 300}, nullptr},
  };
  Hold({RButton});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    sim.ClearEvents();
    sim.SetCursor(c.at.x, c.at.y);
    Tick();
    EXPECT_EQ(q.engine.CursorPoint, c.at);
    EXPECT_EQ(Started(),
              c.started ? std::vector<std::string>{c.started} : std::vector<std::string>{});
    EXPECT_EQ(EventsOf<SleepEvent>(sim).size(), c.started ? 1u : 0u);
    EXPECT_EQ(q.engine.ActionSource, 1) << "0 after the stage, 1 from the gesture step";
  }
}

TEST_F(ScreenEdges, AZoneWithoutACommandStartsNothingAndDoesNotSleep) {
  q.commands.PositionSlots[0] = NoCommand;
  Hold({RButton});
  sim.SetCursor(0, 0);
  Tick();
  EXPECT_TRUE(Started().empty());
  EXPECT_TRUE(EventsOf<SleepEvent>(sim).empty());
}

TEST_F(ScreenEdges, WithTheButtonUpOnlyTheButtonIsRead) {
  sim.SetCursor(0, 0);
  q.engine.CursorPoint = {7, 7};
  Tick();
  EXPECT_EQ(sim.screenReads(), 0u);
  EXPECT_EQ(q.engine.CursorPoint, (Point{7, 7}));
  EXPECT_TRUE(Started().empty());
}

TEST_F(ScreenEdges, AHeldButtonStartsAgainAfterEachHalfSecondSleep) {
  q.system.MODE = 3;  // only gestures go to the palette
  Hold({RButton});
  sim.SetCursor(1023, 767);
  sim.Advance(1100);
  std::vector<std::uint64_t> startedAt;
  for (const sim::TimedEvent& t : sim.events()) {
    if (const auto* e = std::get_if<sim::ShellExecuteEvent>(&t.event)) {
      EXPECT_EQ(e->file, "prog8.exe");
      startedAt.push_back(t.t);
    }
  }
  EXPECT_EQ(startedAt, (std::vector<std::uint64_t>{10, 520, 1030}));
}

TEST_F(ScreenEdges, TheScreenSizeIsReadAtEachTest) {
  Hold({RButton});
  sim.SetScreenSize(800, 600);
  sim.SetCursor(799, 599);
  Tick();
  EXPECT_EQ(Started(), (std::vector<std::string>{"prog8.exe"}));
}

class StartRegion : public EngineTest {};

TEST_F(StartRegion, RunAndExcludedRegionsDecideWhetherAGestureIsArmed) {
  struct Case {
    const char* name;
    std::uint8_t run, hool;
    HoolRegion region3;
    Point start;
    bool armed;
  };
  const HoolRegion none{};
  const HoolRegion box{10, 10, 20, 20};
  const HoolRegion inverted{20, 10, 10, 20};
  const Case cases[] = {
      {"both off", 0, 0, box, {15, 15}, true},
      {"the whole screen by default", 1, 0, none, {0, 0}, true},
      {"the run region's far border is inside", 1, 0, none, {1024, 768}, true},
      {"right of the run region", 1, 0, none, {1025, 0}, false},
      {"left of the run region", 1, 0, none, {-1, 300}, false},
      {"below the run region", 1, 0, none, {0, 769}, false},
      {"an excluded region at its defaults holds pixel (0, 0)", 0, 1, none, {0, 0}, false},
      {"and only that pixel", 0, 1, none, {1, 0}, true},
      {"inside an excluded region, on its border", 0, 1, box, {10, 20}, false},
      {"beside an excluded region", 0, 1, box, {21, 15}, true},
      {"a region whose left bound is beyond its right holds nothing",
       0,
       1,
       inverted,
       {15, 15},
       true},
  };
  for (const Case& c : cases) {
    q.derived.run = c.run;
    q.derived.hool = c.hool;
    for (HoolRegion& r : q.system.HOOL_) r = {-100, -100, -90, -90};  // far away
    q.system.HOOL_[2] = c.region3;
    q.engine.PathStart = c.start;
    q.engine.PathArmed = 1;
    ApplyStartRegionRule(q);
    EXPECT_EQ(q.engine.PathArmed, c.armed ? 1 : 0) << c.name;
  }
}

}  // namespace
}  // namespace quib::test
