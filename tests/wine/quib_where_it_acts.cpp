// Where Quib.exe acts: quiet while a full-screen window or a listed program is in front, the
// commands limited to the program in front, and on two monitors only at the corners and edges
// where the pointer stops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "driver.h"

namespace quib::wine {
namespace {

const std::vector<WORD> kHotKeyChord = {VK_CONTROL, VK_MENU};

std::string Command(const Installation& at, int i, const std::string& keys) {
  return "[CMD" + std::to_string(i) + "]\r\nDISCRIPTION=probe\r\nCMDLINE=" + at.folder() +
         "probe.exe\r\nRUNPOS=111111111\r\n" + keys;
}

void CornerPress(POINT at) {
  SetCursorPos(at.x, at.y);
  Sleep(50);
  RightButton(true);
  Sleep(120);
  RightButton(false);
  Sleep(50);
}

class QuietInFront : public testing::Test {
 protected:
  void Start(const std::string& system) {
    at_.WriteSettings("[SYSTEM]\r\nTRIGGER3=1\r\n" + system +
                      Command(at_, 0, "ACTCODE=lr\r\nHOTKEY=Ctrl+Alt+P\r\nDISPLAYPOS=1\r\n"));
    quib_ = std::make_unique<QuibProcess>(at_);
  }
  // The hot key, the top-left corner and a stroke, then time for any start to show.
  void EveryTrigger() {
    KeyDown(VK_F24);  // Quib trusts its memory of the keys once raw input has reached it
    KeyUp(VK_F24);
    Press(kHotKeyChord, 'P');
    CornerPress({0, 0});
    Gesture({VK_SHIFT, VK_CONTROL}, {300, 400}, {600, 400});
    Sleep(600);
  }

  Installation at_{testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::unique_ptr<QuibProcess> quib_;
};

TEST_F(QuietInFront, AFullScreenWindowKeepsEveryTriggerQuietUntilItCloses) {
  Start("FULLSCREENOFF=1\r\n");
  {
    FrontWindow full({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    ASSERT_TRUE(WaitFor([&] { return full.InFront(); }));
    EveryTrigger();
    EXPECT_EQ(at_.ProbeRecords().size(), 0u) << at_.ProbeLog();
  }
  // Wine hands raw input to programs behind only while a window of the front thread lives.
  FrontWindow small({700, 600, 900, 700});
  ASSERT_TRUE(WaitFor([&] { return small.InFront(); }));
  EveryTrigger();
  EXPECT_TRUE(at_.WaitForProbeRecords(3)) << at_.ProbeLog();
}

// The window in front is this test program's, named in another case; it lies under the corner,
// as a right press elsewhere would bring the desktop to the front.
TEST_F(QuietInFront, AListedProgramInFrontKeepsEveryTriggerQuiet) {
  Start("EXCLUDEPROGRAMS=other.exe;QUIB_E2E_WINE_TESTS.EXE\r\n");
  FrontWindow small({0, 0, 250, 250});
  ASSERT_TRUE(WaitFor([&] { return small.InFront(); }));
  EveryTrigger();
  EXPECT_EQ(at_.ProbeRecords().size(), 0u) << at_.ProbeLog();
}

// Pressed in the X server: with another program's window focused, Wine takes the modifiers'
// state from the X server, which never saw keys sent with SendInput.
void HotKeyInTheXServer() {
  ASSERT_TRUE(XServerKeys("keydown ctrl alt p"));
  Sleep(300);
  ASSERT_TRUE(XServerKeys("keyup p alt ctrl"));
  Sleep(100);
}

// The same hot key and stroke start the command limited to the program in front, and only it;
// once that program's window has closed, the command for every program, and only it.
TEST(ProgramCommands, OneHotKeyAndOneStrokeStartTheCommandOfTheProgramInFront) {
  Installation at("ProgramCommands");
  at.WriteSettings("[SYSTEM]\r\n" +
                   Command(at, 0, "ACTCODE=lr\r\nHOTKEY=Ctrl+Alt+P\r\nOPTION=everywhere\r\n") +
                   Command(at, 1,
                           "ACTCODE=lr\r\nHOTKEY=Ctrl+Alt+P\r\nOPTION=over-probe\r\n"
                           "PROGRAMS=notepad.exe;PROBE.EXE\r\n"));
  QuibProcess quib(at);
  auto starts = [&] {
    std::vector<std::string> options;
    for (const auto& record : at.ProbeRecords()) {
      if (record.arguments != "--window") options.push_back(record.arguments);
    }
    return options;
  };
  {
    ProbeInFront probe(at);
    ASSERT_EQ(GetForegroundWindow(), probe.window());
    HotKeyInTheXServer();
    ASSERT_TRUE(WaitFor([&] { return starts().size() == 1; })) << at.ProbeLog();
    // A start hands the foreground to Quib's hidden window, for the new program to take on; the
    // probe started here shows none and leaves it there. A click brings the user's window back.
    SetForegroundWindow(probe.window());
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == probe.window(); }));
    ASSERT_TRUE(StrokeOverTheProbe());
    ASSERT_TRUE(WaitFor([&] { return starts().size() == 2; })) << at.ProbeLog();
    Sleep(600);
    EXPECT_EQ(starts(), (std::vector<std::string>{"over-probe", "over-probe"})) << at.ProbeLog();
  }
  FrontWindow other({700, 600, 900, 700});
  ASSERT_TRUE(WaitFor([&] { return other.InFront(); }));
  KeyDown(VK_F24);
  KeyUp(VK_F24);
  Press(kHotKeyChord, 'P');
  Gesture({VK_SHIFT, VK_CONTROL}, {150, 200}, {450, 200});
  ASSERT_TRUE(WaitFor([&] { return starts().size() == 4; })) << at.ProbeLog();
  Sleep(600);
  EXPECT_EQ(starts(),
            (std::vector<std::string>{"over-probe", "over-probe", "everywhere", "everywhere"}))
      << at.ProbeLog();
}

// A command that types: the stroke's Shift and Ctrl are let go before Alt+Left, so the window
// gets Alt+Left alone, and nothing starts.
TEST(TypingCommands, AStrokeOverTheProbeTypesExactlyAltLeft) {
  Installation at("TypingCommands");
  at.WriteSettings(
      "[CMD0]\r\nDISCRIPTION=back\r\nACTCODE=lr\r\nRUNPOS=111111111\r\nSENDKEYS=%{LEFT}\r\n");
  QuibProcess quib(at);
  ProbeInFront probe(at, L"--keys");
  ASSERT_EQ(GetForegroundWindow(), probe.window());
  ASSERT_TRUE(StrokeOverTheProbe());
  const std::vector<std::string> altLeft{"down 18", "down 37 +alt", "up 37 +alt", "up 18"};
  WaitFor([&] { return ProbeKeys(at).size() >= altLeft.size(); });
  Sleep(300);
  EXPECT_EQ(ProbeKeys(at), altLeft);
  EXPECT_EQ(at.ProbeRecords().size(), 1u) << "only the probe's own start: " << at.ProbeLog();
  EXPECT_EQ(GetForegroundWindow(), probe.window());
}

// scripts/wine-tests runs these once more on a desktop of two monitors, the second one (800 x
// 600) to the right of the primary (1024 x 768), and says so with QUIB_TWO_MONITORS.
class TwoMonitors : public testing::Test {
 protected:
  void SetUp() override {
    if (GetSystemMetrics(SM_CMONITORS) < 2) {
      ASSERT_EQ(std::getenv("QUIB_TWO_MONITORS"), nullptr) << "the desktop has one monitor";
      GTEST_SKIP() << "one monitor";
    }
  }
  Installation at_{testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(TwoMonitors, CornersAndEdgesCountOnlyWhereThePointerStops) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const int right = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  ASSERT_GT(right, w);
  at_.WriteSettings("[SYSTEM]\r\nTRIGGER3=1\r\nMONITORS=1\r\n" +
                    Command(at_, 0, "DISPLAYPOS=3\r\nOPTION=top-right\r\n") +
                    Command(at_, 1, "DISPLAYPOS=5\r\nOPTION=right\r\n"));
  QuibProcess quib(at_);
  FrontWindow small({300, 300, 400, 400});
  ASSERT_TRUE(WaitFor([&] { return small.InFront(); }));
  KeyDown(VK_F24);
  KeyUp(VK_F24);
  CornerPress({w - 1, 0});    // the primary's top-right pixel: the top edge goes on across
  CornerPress({w - 1, 300});  // the border the pointer passes over to the second monitor
  Sleep(600);
  EXPECT_EQ(at_.ProbeRecords().size(), 0u) << at_.ProbeLog();
  CornerPress({right - 1, 0});
  ASSERT_TRUE(at_.WaitForProbeRecords(1)) << at_.ProbeLog();
  Sleep(600);                    // a start is followed by half a second in which no press is seen
  CornerPress({w - 1, h - 50});  // below the shorter second monitor the pointer stops
  ASSERT_TRUE(at_.WaitForProbeRecords(2)) << at_.ProbeLog();
  const auto records = at_.ProbeRecords();
  EXPECT_EQ(records[0].arguments, "top-right");
  EXPECT_EQ(records[1].arguments, "right");
}

}  // namespace
}  // namespace quib::wine
