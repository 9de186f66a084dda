// From a stroke drawn with a chord to the window service or the palette hand-off it causes.
#include <gtest/gtest.h>

#include "actions/key_log.h"
#include "engine/engine_fixture.h"

namespace quib {
namespace {

class ServiceGestureTest : public test::EngineTest {
 protected:
  ServiceGestureTest() {
    q.system.TRIGGER4 = 1;  // service gestures are off by default
    Register(0, "lLr");     // with entry 0 empty no gesture does anything
    editor = sim.AddWindow(7, 70);
    sim.SetForeground(editor);
  }
  // A stroke from the screen's centre with Ctrl+Alt, the default service chord.
  void ServiceStroke(Point to) {
    Gesture({vk::Control, vk::Menu}, test::Line({500, 400}, {500 + to.x, 400 + to.y}));
  }
  WindowHandle editor = 0;
};

TEST_F(ServiceGestureTest, StraightStrokesPerformTheirDefaultServices) {
  ServiceStroke({-200, -200});  // "Rl": service 1
  EXPECT_EQ(test::KeyLog(sim), (std::vector<std::string>{"down 18", "down 32", "up 32", "up 18"}));
  sim.ClearEvents();
  ServiceStroke({0, 200});  // "lL": service 4
  EXPECT_TRUE(sim.IsIconic(editor));
  ServiceStroke({0, -200});  // "Ll": service 3 restores it
  EXPECT_FALSE(sim.IsIconic(editor));
  sim.ClearEvents();
  ServiceStroke({-200, 0});  // "rl": service 6
  EXPECT_EQ(Started(), std::vector<std::string>{folder.path() + "QuibIni.exe"});
  EXPECT_EQ(q.engine.ActionSource, 0);
}

TEST_F(ServiceGestureTest, PaletteModeHandsAGesturesTraceToThePalette) {
  q.system.MODE = 3;
  Register(1, "lr");
  WriteIni("WORKDIR=C:\\Docs\r\nCMDSHOW=SW_SHOWMINIMIZED\r\n");
  Gesture({vk::Shift, vk::Control}, test::Line({300, 300}, {600, 300}));
  auto starts = test::EventsOf<sim::ShellExecuteEvent>(sim);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].file, folder.path() + "QuibPal.exe");
  EXPECT_EQ(starts[0].params, "A lr");
  EXPECT_EQ(starts[0].dir, "C:\\Docs");
  EXPECT_EQ(starts[0].show, show::Minimized);
  EXPECT_TRUE(test::EventsOf<sim::ChdirEvent>(sim).empty());
}

}  // namespace
}  // namespace quib
