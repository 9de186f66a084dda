// The tick gate leaves out only ticks that change nothing. Each script, with long idle gaps, runs
// the whole program twice, with the gate and without it: what the program does is the same to
// the millisecond, and with the gate no tick runs inside a gap but the few at rest after the last
// input, unless a key the tick reads is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/portable/tick_driver.h"
#include "platform/sim/sim_platform.h"
#include "replay_events.h"
#include "support/events.h"
#include "support/settings_fixtures.h"
#include "support/sjis.h"
#include "support/temp_folder.h"

namespace quib::test {
namespace {

using namespace vk;
constexpr std::int32_t KeyN = 'N', KeyF24 = 0x87;
constexpr std::uint32_t GapMs = 10000;
// The ticks at rest after a key event, at the scripts' shortest interval of 10 ms.
constexpr std::size_t kRestTicks = TickGate::SettleTicks + TickGate::KeySettleMs / 10;

constexpr char kCommands[] =
    "[CMD0]\r\nDISCRIPTION=メモ帳\r\nCMDLINE=notepad.exe\r\nACTCODE=lr\r\nRUNPOS=111111111\r\n"
    "HOTKEY=Ctrl+Alt+N\r\nDISPLAYPOS=1\r\nTASKTRAY=ON\r\n"
    "[CMD1]\r\nDISCRIPTION=電卓\r\nCMDLINE=calc.exe\r\nACTCODE=rl\r\nRUNPOS=111111111\r\n";

void Save(const TempFolder& folder, const std::string& system) {
  folder.Write("Quib.Ini", Sjis("[SYSTEM]\r\n" + system + kCommands));
}

struct Gap {
  std::uint64_t from = 0, to = 0;
  bool held = false;  // a key the tick reads is held throughout
};

// The user's side of one run: what the script does, and where its gaps lie.
class Desk {
 public:
  Desk(sim::SimPlatform& sim, const TempFolder& folder) : sim_(sim), folder_(folder) {}
  void Keys(std::initializer_list<std::int32_t> keys, bool down) {
    for (std::int32_t k : keys) {
      sim_.SetKey(k, down);
      if (down) {
        held_.insert(k);
      } else {
        held_.erase(k);
      }
    }
  }
  void Press(std::initializer_list<std::int32_t> keys) {
    Keys(keys, true);
    sim_.Advance(100);
    Keys(keys, false);
  }
  void Stroke(Point from, Point to) {
    Keys({Shift, Control}, true);
    for (int i = 0; i <= 10; ++i) {
      sim_.SetCursor(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
      sim_.Advance(10);
    }
    Keys({Shift, Control}, false);
  }
  void Corner() {
    sim_.SetCursor(0, 0);
    Press({RButton});
  }
  void Idle(std::uint32_t ms = GapMs) {
    gaps.push_back({sim_.Now(), sim_.Now() + ms, !held_.empty()});
    sim_.Advance(ms);
  }
  void TrayClick() {
    for (const auto& [id, icon] : sim_.trayIcons()) {
      if (id != 0) sim_.TrayMessage(id, msg::LButtonDown);
    }
  }
  // The panel's reload, its box answered at once.
  void Reload() {
    sim_.QueueAnswer({BoxAnswer::Ok, std::nullopt, 0});
    sim_.Click(FormId::FQuib1, ComponentId::Button15);
  }
  // The settings program saves [SYSTEM] with these lines.
  void SaveSystem(const std::string& system) { Save(folder_, system); }
  sim::SimPlatform& sim() { return sim_; }

  std::vector<Gap> gaps;

 private:
  sim::SimPlatform& sim_;
  const TempFolder& folder_;
  std::set<std::int32_t> held_;
};

struct Case {
  const char* name;
  std::string system;
  std::function<void(Desk&)> script;
  std::size_t starts;  // programs the script starts, so the runs have something to compare
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

struct Outcome {
  std::vector<std::string> events;  // what a user sees, with its time
  std::size_t starts = 0;
  std::vector<std::uint64_t> ticks;
  std::vector<Gap> gaps;
  std::uint64_t heartbeats = 0;
};

Outcome RunCase(const Case& c, bool gated) {
  TempFolder folder;
  Save(folder, c.system);
  sim::SimPlatform sim(folder.path());
  if (!gated) sim.DisableTickGate();
  Outcome out;
  sim.onTimer1Tick = [&](std::uint64_t t) { out.ticks.push_back(t); };
  Desk desk(sim, folder);
  sim.SetDriver([&](sim::SimPlatform&) {
    sim.Advance(100);
    c.script(desk);
  });
  Program program(sim);
  program.Run();
  for (const sim::TimedEvent& e : sim.events()) {
    if (std::holds_alternative<sim::ShellExecuteEvent>(e.event)) ++out.starts;
    if (auto shown = quibtool::ToReplayEvent(e)) {
      std::string line = std::to_string(e.t) + " " + quibtool::PlainLine(*shown);
      // Each run has a folder of its own.
      for (std::size_t at; (at = line.find(folder.path())) != std::string::npos;) {
        line.replace(at, folder.path().size(), "FOLDER/");
      }
      out.events.push_back(line);
    }
  }
  out.gaps = desk.gaps;
  out.heartbeats = sim.heartbeats();
  return out;
}

std::size_t TicksIn(const std::vector<std::uint64_t>& ticks, const Gap& gap) {
  return static_cast<std::size_t>(std::count_if(
      ticks.begin(), ticks.end(), [&](std::uint64_t t) { return t > gap.from && t <= gap.to; }));
}

class Gated : public ::testing::TestWithParam<Case> {};

TEST_P(Gated, TheProgramDoesTheSameAndNoTickRunsInAGapButThoseAtRest) {
  const Outcome gated = RunCase(GetParam(), true);
  const Outcome ungated = RunCase(GetParam(), false);
  EXPECT_EQ(gated.events, ungated.events);
  EXPECT_EQ(gated.starts, GetParam().starts);
  ASSERT_FALSE(gated.gaps.empty());
  for (const Gap& gap : gated.gaps) {
    const std::size_t with = TicksIn(gated.ticks, gap), without = TicksIn(ungated.ticks, gap);
    ASSERT_GE(without, (gap.to - gap.from) / 50) << "a gap of " << gap.from << " to " << gap.to;
    if (gap.held) {
      EXPECT_EQ(with, without) << "a key held from " << gap.from;
    } else {
      EXPECT_LE(with, kRestTicks) << "the gap from " << gap.from << " to " << gap.to;
    }
  }
  EXPECT_GE(gated.heartbeats, GapMs / TickDriver::HeartbeatMs);
  EXPECT_LT(gated.ticks.size(), ungated.ticks.size());
}

const Point kLeft = {100, 300}, kRight = {400, 300};

INSTANTIATE_TEST_SUITE_P(
    Scripts, Gated,
    ::testing::Values(Case{"Gesture", "",
                           [](Desk& d) {
                             d.Stroke(kLeft, kRight);
                             d.Idle();
                             d.Stroke(kLeft, kRight);
                             d.Idle();
                           },
                           2},
                      Case{"HotKey", "",
                           [](Desk& d) {
                             d.Press({Control, Menu, KeyN});
                             d.Idle();
                             d.Press({Control, Menu, KeyN});
                             d.Idle();
                           },
                           2},
                      Case{"HotKeyHeld", "",
                           [](Desk& d) {
                             d.Keys({Control, Menu, KeyN}, true);
                             d.Idle(3000);
                             d.Keys({Control, Menu, KeyN}, false);
                             d.Idle();
                           },
                           1},
                      Case{"Corner", "TRIGGER3=1\r\n",
                           [](Desk& d) {
                             d.Corner();
                             d.Idle();
                             d.Corner();
                             d.Idle();
                           },
                           2},
                      Case{"OptionPromptChord", "RUNOPTION=1\r\n",
                           [](Desk& d) {
                             d.Press({Menu, Shift, Control});
                             d.Idle();
                             d.sim().QueueAnswer({BoxAnswer::Ok, std::string("/x"), 0});
                             d.Press({Control, Menu, KeyN});
                             d.Idle();
                             d.Press({Menu, Shift, Control});
                             d.Idle();
                             d.Press({Control, Menu, KeyN});
                             d.Idle();
                           },
                           2},
                      Case{"ModeThreeTrayClickAfterAHotKey", "MODE=3\r\nTRIGGER5=1\r\n",
                           [](Desk& d) {
                             d.Press({Control, Menu, KeyN});
                             d.Idle();
                             d.TrayClick();
                             d.Idle();
                           },
                           2},
                      Case{"BoxOpenDuringTheGap", "",
                           [](Desk& d) {
                             d.Stroke(kLeft, kRight);
                             d.sim().QueueAnswer({BoxAnswer::Cancel, std::nullopt, GapMs});
                             const std::uint64_t from = d.sim().Now();
                             d.sim().RequestClose();  // the exit question, open for the whole gap
                             d.gaps.push_back({from, d.sim().Now(), false});
                             d.Press({Control, Menu, KeyN});
                             d.Idle();
                           },
                           2},
                      Case{"ReloadDuringTheGap", "",
                           [](Desk& d) {
                             d.Press({Control, Menu, KeyN});
                             d.Idle(GapMs / 2);
                             d.Reload();
                             d.Idle(GapMs / 2);
                             d.Press({Control, Menu, KeyN});
                             d.Idle();
                           },
                           2},
                      Case{"IntervalChangedByAReload", "",
                           [](Desk& d) {
                             d.Stroke(kLeft, kRight);
                             d.Idle(GapMs / 2);
                             d.SaveSystem("INTERVAL=30\r\n");
                             d.Reload();
                             d.Idle(GapMs / 2);
                             d.Stroke(kLeft, kRight);
                             d.Idle();
                           },
                           2}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Raw input lost: the heartbeat finds the input nothing announced within one beat, and every
// tick runs until the signal has announced input again for a while.
TEST(LostSignal, AHotKeyStartsWithinAHeartbeatAndThenEveryTickRuns) {
  TempFolder folder;
  Save(folder, "");
  sim::SimPlatform sim(folder.path());
  std::vector<std::uint64_t> ticks;
  sim.onTimer1Tick = [&](std::uint64_t t) { ticks.push_back(t); };
  auto starts = [&] { return EventsOf<sim::ShellExecuteEvent>(sim).size(); };
  auto hotKey = [&](bool down) {
    for (std::int32_t k : {Control, Menu, KeyN}) sim.SetKey(k, down);
  };
  Program program(sim);
  sim.SetDriver([&](sim::SimPlatform&) {
    sim.Advance(GapMs);
    ASSERT_FALSE(sim.gate().TimerRuns());
    sim.LoseInputSignal(true);
    hotKey(true);
    sim.Advance(TickDriver::HeartbeatMs + 10);
    hotKey(false);
    ASSERT_EQ(starts(), 1u) << "not seen within a heartbeat and a tick";
    EXPECT_FALSE(sim.gate().Trusted());

    ticks.clear();
    sim.Advance(1000);
    EXPECT_EQ(ticks.size(), 100u) << "every tick runs";
    hotKey(true);  // a short press is seen at once now
    sim.Advance(20);
    hotKey(false);
    EXPECT_EQ(starts(), 2u);

    sim.LoseInputSignal(false);
    for (std::uint32_t ms = 0; ms < TickGate::TrustAfterMs + TickDriver::HeartbeatMs; ms += 100) {
      sim.SetKey(KeyF24, ms % 200 == 0);  // a key nothing reads
      sim.Advance(100);
    }
    EXPECT_TRUE(sim.gate().Trusted()) << "the signal announced input again";
    sim.Advance(100);
    ticks.clear();
    sim.Advance(1000);
    EXPECT_TRUE(ticks.empty());
  });
  program.Run();
}

// What moves the system's time of the last input without a key event the signal missed: a
// gamepad, a sensor, a pen; a button held in another program while no trigger starts on one.
TEST(LostSignal, OnlyWhatTheSignalShouldHaveHeardTurnsTheGateOff) {
  TempFolder folder;
  Save(folder, "");
  sim::SimPlatform sim(folder.path());
  std::vector<std::uint64_t> ticks;
  sim.onTimer1Tick = [&](std::uint64_t t) { ticks.push_back(t); };
  Program program(sim);
  sim.SetDriver([&](sim::SimPlatform&) {
    sim.Advance(GapMs);
    ASSERT_FALSE(sim.gate().TimerRuns());
    ASSERT_FALSE(sim.watchesButtons()) << "no trigger starts on a button";
    ticks.clear();
    for (int ms = 0; ms < 5000; ms += 10) {
      sim.OtherDeviceInput();
      sim.Advance(10);
      EXPECT_EQ(sim.lastInputTime(), sim.Now() - 10) << "the source moves";
    }
    sim.SetKey(LButton, true);  // a drag in another program, never announced
    sim.Advance(3 * TickDriver::HeartbeatMs);
    sim.SetKey(LButton, false);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(sim.gate().Trusted());
    EXPECT_FALSE(sim.gate().TimerRuns());
  });
  program.Run();
}

// Locked, disconnected or with the display off, the machine has no user: no heartbeat wakes the
// program. On return one check runs at once and finds what was missed meanwhile.
TEST(LostSignal, NoHeartbeatWhileNobodyCanUseTheMachineAndOneCheckOnReturn) {
  TempFolder folder;
  Save(folder, "");
  sim::SimPlatform sim(folder.path());
  Program program(sim);
  sim.SetDriver([&](sim::SimPlatform&) {
    sim.Advance(GapMs);
    sim.SetUserPresent(false);
    const std::uint64_t beats = sim.heartbeats();
    sim.LoseInputSignal(true);
    sim.SetKey(Control, true);
    sim.Advance(GapMs);
    EXPECT_EQ(sim.heartbeats(), beats);
    EXPECT_FALSE(sim.gate().TimerRuns()) << "nothing looked";
    sim.SetUserPresent(true);
    EXPECT_FALSE(sim.gate().Trusted()) << "the key found down at once";
    EXPECT_TRUE(sim.gate().TimerRuns());
    sim.SetKey(Control, false);
    sim.Advance(GapMs);
    EXPECT_GE(sim.heartbeats(), beats + GapMs / TickDriver::HeartbeatMs - 1) << "beating again";
  });
  program.Run();
}

// The mouse is heard only where a trigger starts on one of its buttons.
TEST(GateKeys, TheButtonsAreWatchedOnlyWhereATriggerStartsOnOne) {
  const struct {
    const char* system;
    bool watched;
  } cases[] = {
      {"", false},
      {"TRIGGER3=1\r\n", true},
      {"SELECTKEY=14\r\n", true},
      {"SELECTKEY=14\r\nTRIGGER1=0\r\n", false},
      {"WINSELECTKEY=12\r\nTRIGGER4=1\r\n", true},
      {"WINSELECTKEY=12\r\n", false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    Save(folder, c.system);
    sim::SimPlatform sim(folder.path());
    Program program(sim);
    sim.SetDriver(
        [&](sim::SimPlatform&) { EXPECT_EQ(sim.watchesButtons(), c.watched) << c.system; });
    program.Run();
  }
}

// With a trigger on a button, a fast pointer is polled by the ticks instead of heard report by
// report; a press at a corner in the middle of the stream still starts, and once the pointer
// rests the mouse is heard again and the timer stops.
TEST(GateKeys, AStreamOfMovesIsPolledNotHeard) {
  TempFolder folder;
  Save(folder, "TRIGGER3=1\r\n");
  sim::SimPlatform sim(folder.path());
  std::vector<std::uint64_t> ticks;
  sim.onTimer1Tick = [&](std::uint64_t t) { ticks.push_back(t); };
  auto starts = [&] { return EventsOf<sim::ShellExecuteEvent>(sim).size(); };
  Program program(sim);
  sim.SetDriver([&](sim::SimPlatform&) {
    sim.Advance(GapMs);
    ASSERT_TRUE(sim.hearsMouse());
    ticks.clear();
    std::size_t heardDuring = 0;
    // 1,000 reports a second, and the right button at a corner for 80 ms in the middle.
    const std::uint64_t start = sim.Now();
    bool pressed = false;
    for (std::uint64_t ms = 0; ms < 3000; ms = sim.Now() - start) {
      const bool atCorner = ms >= 1500 && ms < 1600;
      sim.SetCursor(atCorner ? 0 : 500 + ms % 2, atCorner ? 0 : 400);
      heardDuring += sim.hearsMouse();
      const bool press = ms >= 1510 && ms < 1590;
      if (press != pressed) sim.SetKey(RButton, pressed = press);
      sim.Advance(1);
    }
    EXPECT_LE(heardDuring, 1u) << "only the first report";
    EXPECT_GE(ticks.size(), (3000u - 500u) / 10 - 5)
        << "every tick polls, but in the start's pause";
    EXPECT_EQ(starts(), 1u) << "the corner's command";
    sim.Advance(TickDriver::PointerPollMs + 100);
    EXPECT_FALSE(sim.gate().TimerRuns());
    EXPECT_TRUE(sim.hearsMouse());
  });
  program.Run();
}

// A key that no tick reads cannot change what a tick does: typing it starts no tick, while a key
// of a hot key still does.
TEST(GateKeys, AKeyNoTickReadsStartsNoTick) {
  TempFolder folder;
  Save(folder, "");
  sim::SimPlatform sim(folder.path());
  std::vector<std::uint64_t> ticks;
  sim.onTimer1Tick = [&](std::uint64_t t) { ticks.push_back(t); };
  Program program(sim);
  sim.SetDriver([&](sim::SimPlatform&) {
    sim.Advance(GapMs);
    ticks.clear();
    for (int i = 0; i < 20; ++i) {
      sim.SetKey(KeyF24, true);
      sim.Advance(100);
      sim.SetKey(KeyF24, false);
      sim.Advance(400);
    }
    EXPECT_TRUE(ticks.empty());
    sim.SetKey(Control, true);
    sim.Advance(100);
    sim.SetKey(Control, false);
    EXPECT_FALSE(ticks.empty()) << "a key the ticks read";
  });
  program.Run();
}

// The tick asks for a key once per command and chord; the desktop is asked once per tick.
TEST(GateKeys, EachDistinctKeyIsReadOncePerTick) {
  TempFolder folder;
  folder.Write("Quib.Ini", FullSettingsFile());
  sim::SimPlatform sim(folder.path());
  Program program(sim);
  sim.SetDriver([&](sim::SimPlatform&) {
    sim.SetKey('A', true);  // the key of two hot keys, without their modifiers
    ASSERT_TRUE(sim.RunTimer1Ticks(1));
    const std::uint64_t before = sim.keyReads();
    ASSERT_TRUE(sim.RunTimer1Ticks(1));
    const std::span<const std::uint8_t> keys = sim.tickKeys().KeysTheTickReads();
    EXPECT_EQ(sim.keyReads() - before, keys.size());
    EXPECT_EQ(std::set<std::uint8_t>(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_LT(keys.size(), 100u) << "the 100 hot keys share their keys";
    EXPECT_TRUE(std::count(keys.begin(), keys.end(), 'A'));
  });
  program.Run();
}

// While a chord is held every tick runs: the keys no event has touched are taken from the
// ticks before, so the system is asked for each only every CarryMs, and a key pressed meanwhile
// still counts on the next tick.
TEST(GateKeys, WhileAChordIsHeldAKeyIsAskedAgainOnlyWhenItMayHaveChanged) {
  TempFolder folder;
  folder.Write("Quib.Ini", FullSettingsFile());
  sim::SimPlatform sim(folder.path());
  auto starts = [&] { return EventsOf<sim::ShellExecuteEvent>(sim).size(); };
  Program program(sim);
  sim.SetDriver([&](sim::SimPlatform&) {
    sim.Advance(GapMs);
    sim.SetKey(Shift, true);
    sim.SetKey(Control, true);
    sim.Advance(TickGate::KeySettleMs + 10);
    const std::uint64_t before = sim.keyReads();
    constexpr std::uint32_t HeldMs = 1000;
    for (std::uint32_t ms = 0; ms < HeldMs; ms += 10) {
      sim.SetCursor(100 + static_cast<std::int32_t>(ms) / 5, 300);
      sim.Advance(10);
    }
    const std::span<const std::uint8_t> read = sim.tickKeys().KeysTheTickReads();
    ASSERT_GT(read.size(), 50u) << "the hot keys' keys";
    // The buttons are asked on every tick: no event tells of them while the ticks poll.
    const auto buttons = static_cast<std::size_t>(
        std::count_if(read.begin(), read.end(), [](std::uint8_t k) { return k < 8; }));
    EXPECT_LE(
        sim.keyReads() - before,
        buttons * (HeldMs / 10) + (read.size() - buttons) * (HeldMs / TickDriver::CarryMs + 1));
    const std::size_t started = starts();
    sim.SetKey('A', true);  // Ctrl+Shift+A, a hot key of the measured table
    sim.Advance(10);
    EXPECT_EQ(starts(), started + 1) << "pressed while the chord is held";
  });
  program.Run();
}

}  // namespace
}  // namespace quib::test
