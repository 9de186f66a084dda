// The window in front keeping every trigger quiet: a full-screen program, a listed program.
#include "engine/window_in_front.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "support/sjis.h"

namespace quib::test {
namespace {

using namespace vk;
constexpr std::int32_t KeyA = 0x41;
constexpr Rect Primary{0, 0, 1024, 768};
constexpr Rect Second{1024, 0, 2048, 768};

enum class Trigger { Gesture, ServiceGesture, HotKey, Corner };
constexpr Trigger AllTriggers[] = {Trigger::Gesture, Trigger::ServiceGesture, Trigger::HotKey,
                                   Trigger::Corner};

const char* Name(Trigger t) {
  switch (t) {
    case Trigger::Gesture:
      return "gesture";
    case Trigger::ServiceGesture:
      return "service gesture";
    case Trigger::HotKey:
      return "hot key";
    case Trigger::Corner:
      return "corner";
  }
  return "";
}

// One command for each trigger: "lr" starts prog1, the service stroke to the left opens the
// settings program, Ctrl+A starts prog2, the top-left corner prog3.
class QuietTriggers : public EngineTest {
 protected:
  QuietTriggers() {
    q.system.TRIGGER3 = 1;
    q.system.TRIGGER4 = 1;
    Register(0, "lLr");
    Register(1, "lr");
    Register(2, "NONE");
    CommandEntry& hotKey = q.commands.entries[2];
    hotKey.HotKey = KeyA;
    const std::uint16_t keys[3] = {Control, Shift, Menu};
    const std::uint16_t states[3] = {0, 1, 1};
    std::copy(std::begin(keys), std::end(keys), hotKey.ModifierKeys);
    std::copy(std::begin(states), std::end(states), hotKey.ModifierStates);
    Register(3, "NONE");
    q.commands.PositionSlots[0] = 3;
  }

  // What the trigger started, from its first tick to the tick after it was let go.
  std::vector<std::string> Fire(Trigger t) {
    sim.ClearEvents();
    switch (t) {
      case Trigger::Gesture:
        Gesture({Shift, Control}, Line({300, 300}, {600, 300}));
        break;
      case Trigger::ServiceGesture:
        Gesture({Control, Menu}, Line({500, 400}, {300, 400}));
        break;
      case Trigger::HotKey:
        Hold({Control, KeyA});
        Tick();
        Tick();
        Hold({Control, KeyA}, false);
        Tick();
        break;
      case Trigger::Corner:
        sim.SetCursor(0, 0);
        Hold({RButton});
        Tick();
        Hold({RButton}, false);
        Tick();
        break;
    }
    return Started();
  }

  static std::vector<std::string> Expected(Trigger t, const std::string& folder) {
    switch (t) {
      case Trigger::Gesture:
        return {"prog1.exe"};
      case Trigger::ServiceGesture:
        return {folder + "QuibIni.exe"};
      case Trigger::HotKey:
        return {"prog2.exe"};
      case Trigger::Corner:
        return {"prog3.exe"};
    }
    return {};
  }

  WindowHandle Front(const sim::SimWindow& shape, std::uint32_t process = 70) {
    WindowHandle w = sim.AddWindow(7, process);
    sim.Window(w) = shape;
    sim.Window(w).thread = 7;
    sim.Window(w).process = process;
    sim.SetForeground(w);
    return w;
  }
};

sim::SimWindow Shape(Rect bounds, bool titled = false, std::string program = "player.exe") {
  sim::SimWindow w;
  w.bounds = bounds;
  w.titled = titled;
  w.program = std::move(program);
  return w;
}

TEST_F(QuietTriggers, TheWindowInFrontKeepsEachTriggerQuietThenLetsItActOnceGone) {
  struct Case {
    const char* name;
    std::uint8_t fullScreenOff;
    std::string exclude;
    sim::SimWindow window;
    std::uint32_t process;
    bool quiet;
  };
  sim::SimWindow iconic = Shape(Primary);
  iconic.iconic = true;
  sim::SimWindow hidden = Shape(Primary);
  hidden.hidden = true;
  sim::SimWindow desktop = Shape(Primary, false, "explorer.exe");
  desktop.desktop = true;
  const std::string katakanaA = Sjis("ア") + ".exe";   // trail byte 'A'
  const std::string katakanaDi = Sjis("ヂ") + ".exe";  // trail byte 'a'
  const Case cases[] = {
      {"a full-screen window", 1, "", Shape(Primary), 70, true},
      {"larger than its monitor, untitled", 1, "", Shape({-8, -8, 1032, 776}), 70, true},
      {"maximised over a hidden taskbar: titled", 1, "", Shape({-8, -8, 1032, 776}, true), 70,
       false},
      {"short of the taskbar", 1, "", Shape({0, 0, 1024, 728}), 70, false},
      {"full-screen on the second monitor", 1, "", Shape(Second), 70, true},
      {"minimised", 1, "", iconic, 70, false},
      {"hidden or cloaked", 1, "", hidden, 70, false},
      {"the desktop", 1, "", desktop, 70, false},
      {"our own window", 1, "", Shape(Primary, false, "Quib.exe"), sim::SimPlatform::OwnProcess,
       false},
      {"full-screen with the switch off", 0, "", Shape(Primary), 70, false},
      {"an excluded program, another case", 0, "Player.EXE", Shape({10, 10, 400, 300}, true), 70,
       true},
      {"one of a list, spaces around", 0, " game.exe ;PLAYER.exe; ", Shape({10, 10, 400, 300}), 70,
       true},
      {"a name is whole, not a part", 0, "player", Shape({10, 10, 400, 300}), 70, false},
      {"a double-byte character's trail byte is no letter", 0, katakanaDi,
       Shape({10, 10, 400, 300}, true, katakanaA), 70, false},
      {"the same double-byte name", 0, katakanaA, Shape({10, 10, 400, 300}, true, katakanaA), 70,
       true},
      {"our own program listed", 0, "quib.exe", Shape(Primary, false, "Quib.exe"),
       sim::SimPlatform::OwnProcess, false},
  };
  sim.SetMonitors({Primary, Second});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    q.system.FULLSCREENOFF = c.fullScreenOff;
    q.system.EXCLUDEPROGRAMS = c.exclude;
    Front(c.window, c.process);
    for (Trigger t : AllTriggers) {
      SCOPED_TRACE(Name(t));
      EXPECT_EQ(Fire(t), c.quiet ? std::vector<std::string>{} : Expected(t, folder.path()));
    }
    sim.SetForeground(0);  // closed
    for (Trigger t : AllTriggers) {
      SCOPED_TRACE(std::string(Name(t)) + " once it is gone");
      EXPECT_EQ(Fire(t), Expected(t, folder.path()));
    }
  }
}

TEST_F(QuietTriggers, WithoutEitherSettingTheDesktopIsNeverAsked) {
  Front(Shape(Primary));
  q.system.EXCLUDEPROGRAMS = "";
  for (Trigger t : AllTriggers) {
    SCOPED_TRACE(Name(t));
    EXPECT_EQ(Fire(t), Expected(t, folder.path()));
  }
  EXPECT_EQ(sim.desktopReads(), 0u);
}

TEST_F(QuietTriggers, TheWindowInFrontIsAskedOncePerTriggerAndNeverWhileIdle) {
  q.system.FULLSCREENOFF = 1;
  q.system.EXCLUDEPROGRAMS = "game.exe";
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_EQ(sim.desktopReads(), 0u) << "idle ticks";
  for (Trigger t : AllTriggers) {
    SCOPED_TRACE(Name(t));
    sim.ClearCounters();
    Fire(t);
    EXPECT_EQ(sim.desktopReads(), 1u);
  }
  sim.ClearCounters();
  sim.ClearEvents();
  sim.SetCursor(0, 0);
  Hold({RButton});
  sim.Advance(1100);  // the corner starts again every half second of one press
  EXPECT_EQ(Started().size(), 3u);
  EXPECT_EQ(sim.desktopReads(), 1u);
}

TEST_F(QuietTriggers, ATriggerBegunBeforeAFullScreenWindowCameGoesOnAndAQuietOneStaysQuiet) {
  q.system.FULLSCREENOFF = 1;
  // A gesture under way is drawn to its end.
  Hold({Shift, Control});
  const std::vector<Point> stroke = Line({300, 300}, {600, 300});
  for (std::size_t i = 0; i < stroke.size(); ++i) {
    if (i == 3) Front(Shape(Primary));
    sim.SetCursor(stroke[i].x, stroke[i].y);
    Tick();
  }
  Hold({Shift, Control}, false);
  Tick();
  EXPECT_EQ(Started(), std::vector<std::string>{"prog1.exe"});
  // A press of the right button begun over it stays quiet after it is gone, until let go.
  sim.ClearEvents();
  sim.SetCursor(0, 0);
  Hold({RButton});
  Tick();
  sim.SetForeground(0);
  Tick();
  EXPECT_TRUE(Started().empty());
  Hold({RButton}, false);
  Tick();
  Hold({RButton});
  Tick();
  EXPECT_EQ(Started(), std::vector<std::string>{"prog3.exe"});
}

// A quiet gesture leaves no trace: no sample, no stage picture, nothing written.
TEST_F(QuietTriggers, AQuietGestureRecordsNothing) {
  q.system.SYSTEMICON = 0;
  q.system.LINKFLG = 1;
  q.system.FULLSCREENOFF = 1;
  Front(Shape(Primary));
  Hold({Shift, Control});
  for (Point p : Line({300, 300}, {600, 300})) {
    sim.SetCursor(p.x, p.y);
    Tick();
    EXPECT_EQ(q.engine.PathLength, 0);
  }
  Hold({Shift, Control}, false);
  Tick();
  EXPECT_TRUE(EventsOf<sim::TrayEvent>(sim).empty());
  EXPECT_TRUE(EventsOf<sim::WriteEvent>(sim).empty());
}

}  // namespace
}  // namespace quib::test
