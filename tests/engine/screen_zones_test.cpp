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
  EXPECT_EQ(sim.desktopReads(), 0u);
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

// With MONITORS 1 the grid lies on the monitor under the pointer, and a corner or edge counts
// only where the pointer stops: where no other monitor lies beyond it.
TEST_F(ScreenEdges, OnSeveralMonitorsOnlyTheDesktopsOuterBorderCounts) {
  struct Case {
    Point at;
    int slot;  // 0: no zone
  };
  struct Layout {
    const char* name;
    std::vector<Rect> monitors;
    std::vector<Case> cases;
  };
  const Rect big{0, 0, 1920, 1080};
  const Layout layouts[] = {
      {"one monitor: the grid as without MONITORS",
       {{0, 0, 1024, 768}},
       {{{0, 0}, 1},
        {{500, 0}, 2},
        {{1023, 0}, 3},
        {{0, 400}, 4},
        {{1023, 400}, 5},
        {{0, 767}, 6},
        {{500, 767}, 7},
        {{1023, 767}, 8},
        {{1, 1}, 0}}},
      {"side by side, the right one smaller",
       {big, {1920, 0, 3200, 1024}},
       {{{0, 0}, 1},
        {{1919, 0}, 2},     // the top edge goes on across the shared border
        {{1919, 500}, 0},   // the pointer passes on to the right monitor
        {{1919, 1050}, 5},  // below the smaller monitor it stops
        {{1919, 1079}, 8},
        {{1920, 0}, 2},
        {{1920, 500}, 0},
        {{1920, 1023}, 7},
        {{3199, 0}, 3},
        {{3199, 500}, 5},
        {{3199, 1023}, 8},
        {{2500, 1023}, 7},
        {{2500, 1050}, 0}}},  // off every monitor
      {"stacked, a smaller one above and centred",
       {big, {320, -1024, 1600, 0}},
       {{{0, 0}, 1},
        {{100, 0}, 2},
        {{1000, 0}, 0},  // the upper monitor goes on above
        {{1919, 0}, 3},
        {{320, -1024}, 1},
        {{800, -1024}, 2},
        {{320, -1}, 4},  // its bottom lies on the lower monitor
        {{1599, -1}, 5},
        {{800, -1}, 0},
        {{1000, 1079}, 7}}},
      {"three in a row, the left one lower",
       {big, {1920, 0, 3840, 1080}, {-1280, 56, 0, 1080}},
       {{{0, 500}, 0},
        {{0, 10}, 4},  // above the left monitor
        {{0, 0}, 1},
        {{-1280, 56}, 1},
        {{-1, 56}, 2},
        {{-1, 1079}, 7},
        {{-640, 1079}, 7},
        {{1919, 500}, 0},
        {{1920, 500}, 0},
        {{3839, 500}, 5},
        {{3839, 0}, 3},
        {{2000, 1079}, 7}}},
  };
  q.system.MONITORS = 1;
  Hold({RButton});
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    sim.SetMonitors(layout.monitors);
    for (const Case& c : layout.cases) {
      SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
      sim.ClearEvents();
      sim.SetCursor(c.at.x, c.at.y);
      Tick();
      EXPECT_EQ(Started(), c.slot
                               ? std::vector<std::string>{"prog" + std::to_string(c.slot) + ".exe"}
                               : std::vector<std::string>{});
    }
  }
}

TEST_F(ScreenEdges, WithoutMonitorsTheEdgesAreThePrimaryScreensWhateverLiesBeyond) {
  sim.SetMonitors({{0, 0, 1024, 768}, {1024, 0, 2048, 768}});
  Hold({RButton});
  for (Point at : {Point{1023, 400}, Point{2047, 400}}) {
    sim.SetCursor(at.x, at.y);
    Tick();
  }
  EXPECT_EQ(Started(), std::vector<std::string>{"prog5.exe"});
  EXPECT_EQ(sim.desktopReads(), 0u);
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
