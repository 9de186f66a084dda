// Quib.exe stops its polling while nobody types: a press after a long idle is still seen at once,
// a key held across the heartbeat stays held, and a gesture right after a hot key is recorded
// from its first sample.
#include <gtest/gtest.h>

#include <memory>

#include "driver.h"

namespace quib::wine {
namespace {

constexpr DWORD kIdleMs = 5000;  // the polling long stopped, and many heartbeats
constexpr DWORD kLongIdleMs = 10000;
const std::vector<WORD> kHotKeyChord = {VK_CONTROL, VK_MENU};

class IdleInput : public testing::Test {
 protected:
  void SetUp() override {
    // MODE 2: the trace display's box shows where the stroke's first sample was taken.
    at_.WriteSettings(
        "[SYSTEM]\r\nMODE=2\r\nTRIGGER3=1\r\n[CMD0]\r\nDISCRIPTION=probe\r\nCMDLINE=" +
        at_.folder() +
        "probe.exe\r\nRUNPOS=111111111\r\nACTCODE=lr\r\nHOTKEY=Ctrl+Alt+P\r\n"
        "DISPLAYPOS=1\r\n");
    quib_ = std::make_unique<QuibProcess>(at_);
    ASSERT_TRUE(WaitFor([&] { return front_.InFront(); }));
    // Some input first, as a user's.
    KeyDown(VK_F24);
    KeyUp(VK_F24);
  }

  Installation at_{testing::UnitTest::GetInstance()->current_test_info()->name()};
  FrontWindow front_{{700, 600, 900, 700}};  // clear of the stroke, its box and the corners
  std::unique_ptr<QuibProcess> quib_;
};

// Each press is far shorter than the refresh: seen only if the press itself was heard.
TEST_F(IdleInput, APressAfterIdlingIsSeenAtOnce) {
  Sleep(kIdleMs);
  Press(kHotKeyChord, 'P');
  ASSERT_TRUE(at_.WaitForProbeRecords(1)) << "the hot key";

  Sleep(kIdleMs);
  SetCursorPos(0, 0);
  RightButton(true);
  Sleep(80);
  RightButton(false);
  ASSERT_TRUE(at_.WaitForProbeRecords(2)) << "the right button at the top left corner";

  Sleep(kIdleMs);
  // The pointer waits 60 ms at (300, 400) after the chord goes down: if the chord is seen at
  // once, the first sample is there and the box starts 2 pixels left of it.
  Gesture({VK_SHIFT, VK_CONTROL}, {300, 400}, {600, 400});
  ASSERT_TRUE(at_.WaitForProbeRecords(3)) << "the selection chord";
  HWND popup = quib_->Popup();
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(popup) != 0; }));
  RECT r;
  GetWindowRect(popup, &r);
  EXPECT_EQ(r.left, 298) << "the chord was seen late";
}

TEST_F(IdleInput, AHotKeyAfterALongIdleAndAGestureRightAfterBothStart) {
  Sleep(kLongIdleMs);
  Press(kHotKeyChord, 'P');
  Gesture({VK_SHIFT, VK_CONTROL}, {300, 400}, {600, 400});
  ASSERT_TRUE(at_.WaitForProbeRecords(2)) << at_.ProbeLog();
  HWND popup = quib_->Popup();
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(popup) != 0; }));
  RECT r;
  GetWindowRect(popup, &r);
  EXPECT_EQ(r.left, 298) << "the chord was seen late";
}

TEST_F(IdleInput, AHotKeyHeldAcrossTheHeartbeatStartsItsCommandOnce) {
  Sleep(kIdleMs);
  for (WORD vk : kHotKeyChord) KeyDown(vk);
  KeyDown('P');
  Sleep(800);
  KeyUp('P');
  for (WORD vk : kHotKeyChord) KeyUp(vk);
  ASSERT_TRUE(at_.WaitForProbeRecords(1));
  Sleep(500);
  EXPECT_EQ(at_.ProbeRecords().size(), 1u) << at_.ProbeLog();
}

}  // namespace
}  // namespace quib::wine
