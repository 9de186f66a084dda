#include "engine/tick.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "quib/texts.h"
#include "support/sjis.h"

namespace quib::test {
namespace {

using namespace vk;
using sim::MessageBoxEvent;
using sim::SleepEvent;
using sim::TimerEvent;
using sim::WriteEvent;

class PollingTick : public EngineTest {};

TEST_F(PollingTick, AClosedGateReadsNothingAndChangesNothing) {
  q.engine.mouseActionState = MouseActionState::MouseActionNO;
  q.system.TRIGGER3 = 1;
  q.system.RUNOPTION = 1;
  Hold({Shift, Control, Menu, RButton});
  sim.SetCursor(0, 0);
  Tick();
  EXPECT_EQ(q.engine.PathLength, 0);
  EXPECT_EQ(q.engine.OptionPromptMode, 0);
  EXPECT_EQ(q.engine.ActionSource, 0);
  EXPECT_TRUE(sim.events().empty());
  EXPECT_EQ(sim.screenReads(), 0u);
}

TEST_F(PollingTick, RecordsOneSampleForEachTickInWhichThePointerMoved) {
  Hold({Shift, Control});
  for (Point p : std::vector<Point>{{10, 20}, {11, 20}, {11, 20}, {-5, 30}}) {
    sim.SetCursor(p.x, p.y);
    Tick();
  }
  const EngineState& e = q.engine;
  EXPECT_EQ(e.PathLength, 3);
  EXPECT_EQ(e.PathStart, (Point{10, 20}));
  EXPECT_EQ(e.PathArmed, 1);
  EXPECT_EQ((std::vector<int>{e.GesturePathX[0], e.GesturePathX[1], e.GesturePathX[2]}),
            (std::vector<int>{10, 11, -5}));
  EXPECT_EQ(e.GesturePathY[2], 30);
  EXPECT_EQ(e.ServiceGesture, 0);
  EXPECT_EQ(e.ActionSource, 1);
  EXPECT_TRUE(sim.TimerEnabled(TimerId::Timer1));
}

TEST_F(PollingTick, APathIsCutAtFiftySamples) {
  Hold({Shift, Control});
  for (int i = 1; i <= 60; ++i) {
    sim.SetCursor(i, 0);
    Tick();
  }
  EXPECT_EQ(q.engine.PathLength, 50);
  EXPECT_EQ(q.engine.GesturePathX[49], 50);
  EXPECT_EQ(q.engine.GesturePathX[50], 0);
}

TEST_F(PollingTick, FinishBuildsTheTraceAndResetsThePath) {
  q.system.LINKFLG = 1;
  Gesture({Shift, Control}, Line({100, 300}, {300, 300}));
  EXPECT_EQ(q.engine.TraceCode, "lr");
  EXPECT_EQ(q.engine.PathLength, 0);
  EXPECT_EQ(q.engine.PathArmed, 0);
  EXPECT_EQ(q.engine.LastSample, (Point{-1, -1}));
  ASSERT_EQ(EventsOf<WriteEvent>(sim).size(), 1u);
  EXPECT_EQ(EventsOf<WriteEvent>(sim)[0].value, "lr");
  EXPECT_TRUE(sim.TimerEnabled(TimerId::Timer1));
}

TEST_F(PollingTick, OnlyModeTwoShowsTheTraceDisplayAndHoldsItUp) {
  for (std::uint8_t mode : {0, 1, 2, 3}) {
    sim.ClearEvents();
    q.PopupReshow = 0;
    q.system.MODE = mode;
    Gesture({Shift, Control}, Line({100, 300}, {300, 300}));
    EXPECT_EQ(EventsOf<sim::FormEvent>(sim).size(), mode == 2 ? 1u : 0u) << int(mode);
    EXPECT_EQ(q.PopupReshow, mode == 2 ? 1 : 0) << int(mode);
  }
}

TEST_F(PollingTick, AGestureNoLargerThanSenminIsDroppedSilently) {
  q.system.LINKFLG = 1;
  q.system.ACTERRMSG = 1;
  q.derived.threshold = 40;
  struct Case {
    std::int32_t width, height;
    bool dispatched;
  };
  for (Case c : {Case{40, 40, false}, Case{41, 0, true}, Case{0, 41, true}, Case{0, 0, false}}) {
    sim.ClearEvents();
    Gesture({Shift, Control}, {{500, 500}, {500 + c.width, 500 + c.height}});
    EXPECT_EQ(EventsOf<MessageBoxEvent>(sim).size(), c.dispatched ? 1u : 0u) << c.width;
    EXPECT_EQ(EventsOf<WriteEvent>(sim).size(), c.dispatched ? 1u : 0u) << c.width;
  }
}

TEST_F(PollingTick, AnIncompleteChordNeitherGrowsNorEndsTheGesture) {
  Hold({Shift, Control});
  sim.SetCursor(1, 1);
  Tick();
  sim.SetKey(LButton, true);  // an up key of the chord
  sim.SetCursor(2, 2);
  Tick();
  EXPECT_EQ(q.engine.PathLength, 1);
  Hold({Shift, Control}, false);
  Tick();
  EXPECT_EQ(q.engine.PathLength, 1) << "the button is still held";
  sim.SetKey(LButton, false);
  Tick();
  EXPECT_EQ(q.engine.PathLength, 0);
}

TEST_F(PollingTick, AGestureStartedOutsideTheRunRegionIsCountedButNotStored) {
  q.derived.run = 1;
  q.system.RUNX1 = 100;
  q.system.ACTERRMSG = 1;
  Hold({Shift, Control});
  for (Point p : Line({50, 300}, {250, 300})) {
    sim.SetCursor(p.x, p.y);
    Tick();
  }
  EXPECT_EQ(q.engine.PathArmed, 0);
  EXPECT_EQ(q.engine.PathLength, 11);
  EXPECT_EQ(q.engine.GesturePathX[5], 0);
  Hold({Shift, Control}, false);
  Tick();
  EXPECT_TRUE(EventsOf<MessageBoxEvent>(sim).empty());
  EXPECT_EQ(q.engine.PathLength, 0);
}

TEST_F(PollingTick, TheServiceChordRecordsAServiceGestureUntilTheSelectionChordTakesOver) {
  q.system.TRIGGER4 = 1;
  Hold({Control, Menu});
  sim.SetCursor(1, 1);
  Tick();
  EXPECT_EQ(q.engine.ServiceGesture, 1);
  EXPECT_EQ(q.engine.ActionSource, 4);
  EXPECT_EQ(q.engine.PathLength, 1);
  Hold({Menu}, false);
  Hold({Shift});
  sim.SetCursor(2, 2);
  Tick();
  EXPECT_EQ(q.engine.ServiceGesture, 0);
  EXPECT_EQ(q.engine.ActionSource, 1);
  EXPECT_EQ(q.engine.PathLength, 2);
}

TEST_F(PollingTick, WithoutTrigger4TheServiceChordRecordsNothing) {
  Gesture({Control, Menu}, Line({0, 0}, {200, 0}));
  EXPECT_EQ(q.engine.ServiceGesture, 0);
  EXPECT_EQ(q.engine.TraceCode, "");
}

TEST_F(PollingTick, WithTrigger1OffTheSelectionChordRecordsNothing) {
  q.system.TRIGGER1 = 0;
  Hold({Shift, Control});
  sim.SetCursor(5, 5);
  Tick();
  EXPECT_EQ(q.engine.PathLength, 0);
  EXPECT_EQ(q.engine.LastSample, (Point{-1, -1}));
}

TEST_F(PollingTick, TheOptionPromptChordTogglesAboutEveryHalfSecond) {
  q.system.RUNOPTION = 1;
  Hold({Menu, Shift, Control});
  sim.Advance(2000);
  // Each toggle sleeps 500 ms, and the restarted timer waits one more period.
  std::vector<std::uint64_t> sleptAt;
  for (const sim::TimedEvent& t : sim.events()) {
    if (const auto* s = std::get_if<SleepEvent>(&t.event)) {
      EXPECT_EQ(s->ms, 500u);
      sleptAt.push_back(t.t);
    }
  }
  EXPECT_EQ(sleptAt, (std::vector<std::uint64_t>{10, 520, 1030, 1540}));
  EXPECT_EQ(q.engine.OptionPromptMode, 0);
  EXPECT_EQ(q.engine.PathLength, 0) << "neither gesture chord is complete";
  Hold({Menu}, false);
  sim.Advance(100);
  EXPECT_EQ(q.engine.OptionPromptMode, 0);
  EXPECT_TRUE(sim.TimerEnabled(TimerId::Timer1));
}

TEST_F(PollingTick, WithRunoptionOffTheOptionChordDoesNothing) {
  Hold({Menu, Shift, Control});
  Tick();
  EXPECT_EQ(q.engine.OptionPromptMode, 0);
  EXPECT_TRUE(EventsOf<SleepEvent>(sim).empty());
}

TEST_F(PollingTick, AnErrorInAStageIsReportedAndTimer1RunsAgain) {
  q.system.LINKFLG = 1;
  sim.FailWrites(true);
  Gesture({Shift, Control}, Line({100, 300}, {300, 300}));
  const std::vector<MessageBoxEvent> boxes = EventsOf<MessageBoxEvent>(sim);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Sjis(folder.path() + "Quib.Ini に書き込めません."));
  EXPECT_EQ(boxes[0].icon, BoxIcon::Stop);
  EXPECT_TRUE(sim.TimerEnabled(TimerId::Timer1));
  // The error ended that tick; the next idle tick completes the finish, and nothing repeats.
  EXPECT_EQ(q.engine.PathArmed, 0);
  Tick();
  EXPECT_EQ(q.engine.PathLength, 0);
  EXPECT_EQ(EventsOf<MessageBoxEvent>(sim).size(), 1u);
}

TEST_F(PollingTick, AnIdleTickTouchesNeitherTheFileNorTheScreen) {
  sim.DisableTickGate();  // the idle tick itself, as it runs while the gate is off
  q.system.TRIGGER3 = 1;
  q.system.TRIGGER4 = 1;
  q.system.RUNOPTION = 1;
  q.system.LINKFLG = 1;
  sim.Advance(1000);
  EXPECT_EQ(timer1Ticks, 100);
  EXPECT_EQ(sim.settingsOpens(), 0u);
  EXPECT_EQ(sim.settingsWrites(), 0u);
  EXPECT_EQ(sim.screenReads(), 0u);
}

}  // namespace
}  // namespace quib::test
