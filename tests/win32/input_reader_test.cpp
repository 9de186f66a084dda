// The key-state memory: exact against the system's own answers, and cheaper than asking it.
#include "platform/win32/input_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace quib::win32 {
namespace {

// A system whose clock, keys, button swap and pointer the test sets; it counts the key reads.
struct FakeSystem {
  DWORD now = 1000000;
  bool down[256] = {};
  bool swapped = false;
  bool cursorAnswers = true;
  POINT cursor = {};
  int keyReads = 0;
  DWORD lastReadThread = 0;
};
FakeSystem* fake = nullptr;

SHORT WINAPI FakeKeyState(int vk) {
  ++fake->keyReads;
  fake->lastReadThread = GetCurrentThreadId();
  return fake->down[vk] ? SHORT{-0x8000} : SHORT{0};
}
DWORD WINAPI FakeTickCount() {
  return fake->now;
}
int WINAPI FakeMetrics(int index) {
  if (index == SM_SWAPBUTTON) return fake->swapped;
  if (index == SM_CXSCREEN) return 1024;
  if (index == SM_CYSCREEN) return 768;
  return 0;
}
BOOL WINAPI FakeCursor(LPPOINT p) {
  if (!fake->cursorAnswers) return FALSE;
  *p = fake->cursor;
  return TRUE;
}

class Memory : public ::testing::Test {
 protected:
  Memory() { fake = &system; }
  ~Memory() override { fake = nullptr; }
  // Reads the key n times and answers how many of them reached the system.
  int RealReads(int vk, int n = 10) {
    const int before = system.keyReads;
    for (int i = 0; i < n; ++i) EXPECT_EQ(reader.KeyDown(vk), system.down[vk]) << vk;
    return system.keyReads - before;
  }
  void Pass(DWORD ms) { system.now += ms; }
  // Raw input reaches the reader, and the last event has settled.
  void Hear() {
    reader.OnRawInput();
    Pass(InputReader::SettleMs);
  }

  FakeSystem system;
  InputReader reader{GetModuleHandleW(nullptr),
                     {FakeKeyState, FakeTickCount, FakeMetrics, FakeCursor}};
};

TEST_F(Memory, UntilRawInputIsHeardEveryReadReachesTheSystem) {
  EXPECT_EQ(RealReads('A'), 10);
  Hear();
  EXPECT_EQ(RealReads('A'), 1);
  ASSERT_TRUE(reader.Trusting());
}

TEST_F(Memory, WithoutInputAKeyIsReadOncePerRefresh) {
  Hear();
  ASSERT_EQ(RealReads('A'), 1);
  Pass(InputReader::RefreshMs - 1);
  EXPECT_EQ(RealReads('A'), 0);
  Pass(1);
  EXPECT_EQ(RealReads('A'), 1);
  EXPECT_EQ(RealReads(VK_SHIFT), 1) << "each key has its own memory";
}

TEST_F(Memory, AChangeFoundByTheRefreshStopsTheTrustUntilRawInputIsHeardAgain) {
  Hear();
  RealReads('A', 1);
  system.down['A'] = true;  // unannounced: a release on another desktop
  Pass(InputReader::RefreshMs);
  EXPECT_TRUE(reader.KeyDown('A'));
  EXPECT_FALSE(reader.Trusting());
  EXPECT_EQ(RealReads('A'), 10);
  Hear();
  EXPECT_EQ(RealReads('A'), 1);
}

// The run is read by a thread without windows (under Wine, reads on a thread with windows poll
// its X connection first).
TEST_F(Memory, TheRefreshReadsTheKeysAskedForSinceTheLastOneInOneRunOffThisThread) {
  Hear();
  for (int vk : {'A', 'B', 'C'}) RealReads(vk, 1);
  Pass(InputReader::RefreshMs);
  EXPECT_EQ(RealReads('A', 1), 3) << "A, B and C";
  EXPECT_NE(system.lastReadThread, GetCurrentThreadId());
  EXPECT_EQ(RealReads('B', 1), 0);
  Pass(InputReader::RefreshMs);
  EXPECT_EQ(RealReads('A', 1), 2) << "A and B: nobody asked for C";
  EXPECT_EQ(RealReads('C', 1), 1);
}

TEST_F(Memory, InputMakesEveryKeyReadAfreshUntilItHasSettled) {
  Hear();
  RealReads('A', 1);
  RealReads(VK_CONTROL, 1);
  system.down['A'] = true;
  reader.OnInput();
  EXPECT_EQ(RealReads('A', 3), 3) << "the system's state may not have taken the event in yet";
  Pass(InputReader::SettleMs - 1);
  EXPECT_EQ(RealReads(VK_CONTROL, 3), 3);
  Pass(1);
  EXPECT_EQ(RealReads('A', 3), 1);
  EXPECT_EQ(RealReads(VK_CONTROL, 3), 1);
  EXPECT_TRUE(reader.Trusting());
}

TEST_F(Memory, ForgettingReadsAfreshAtOnce) {
  Hear();
  RealReads('A', 1);
  system.down['A'] = true;
  reader.Forget();
  EXPECT_EQ(RealReads('A'), 1);
}

TEST_F(Memory, ButtonsAreLogicalWhenTheSystemSwapsThem) {
  struct Case {
    bool swapped;
    int physical;
    bool left, right;
  } cases[] = {
      {false, VK_LBUTTON, true, false},
      {false, VK_RBUTTON, false, true},
      {true, VK_RBUTTON, true, false},
      {true, VK_LBUTTON, false, true},
  };
  Hear();
  for (const Case& c : cases) {
    system.down[VK_LBUTTON] = system.down[VK_RBUTTON] = false;
    system.swapped = c.swapped;
    system.down[c.physical] = true;
    reader.Forget();
    for (const char* when : {"read", "refreshed"}) {
      EXPECT_EQ(reader.KeyDown(VK_LBUTTON), c.left) << when << c.swapped << " " << c.physical;
      EXPECT_EQ(reader.KeyDown(VK_RBUTTON), c.right) << when << c.swapped << " " << c.physical;
      EXPECT_FALSE(reader.KeyDown(VK_MBUTTON));
      Pass(InputReader::RefreshMs);
    }
    EXPECT_TRUE(reader.Trusting());
  }
}

TEST_F(Memory, ARefusedPointerIsWhereItWasLastSeen) {
  system.cursorAnswers = false;
  EXPECT_EQ(reader.CursorPos(), (Point{512, 384})) << "never seen: the middle of the screen";
  system.cursorAnswers = true;
  system.cursor = {1023, 0};
  EXPECT_EQ(reader.CursorPos(), (Point{1023, 0}));
  system.cursorAnswers = false;  // the lock screen
  system.cursor = {};
  EXPECT_EQ(reader.CursorPos(), (Point{1023, 0}));
}

// --- against the real system, in this process ------------------------------------------------

void Send(WORD vk, bool down) {
  INPUT input = {};
  if (vk == VK_LBUTTON || vk == VK_RBUTTON) {
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = vk == VK_LBUTTON ? (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)
                                        : (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
  } else {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  }
  ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
  // On a loaded machine Wine may queue the raw input a moment after SendInput returns.
  for (int wait = 0; wait < 500 && !(HIWORD(GetQueueStatus(QS_RAWINPUT)) & QS_RAWINPUT); ++wait)
    Sleep(1);
}

// What the message loop does before each tick.
void TakeMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

bool RealDown(int vk) {
  return GetAsyncKeyState(vk) < 0;
}

// The system's keys, counting the reads that reach them; the system's clock, which the test
// can also move on at once.
int realReads = 0;
SHORT WINAPI CountedKeyState(int vk) {
  ++realReads;
  return GetAsyncKeyState(vk);
}
DWORD skipped = 0;
DWORD WINAPI TestClock() {
  return GetTickCount() + skipped;
}

class RealInput : public ::testing::Test {
 protected:
  // A window of this process in front, as a desktop always has one: under Wine raw input
  // reaches nobody once the front window's process has ended. Then a first event, which tells
  // the reader that raw input reaches it.
  RealInput() {
    front_ = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"front", WS_POPUP | WS_VISIBLE, 500, 400,
                             200, 200, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(front_);
    SetCursorPos(600, 500);
    reader.KeyDown(VK_F24);
    Send(VK_F24, true);
    Send(VK_F24, false);
    TakeMessages();
    skipped += InputReader::SettleMs;
    realReads = 0;
  }
  ~RealInput() override {
    for (WORD vk : keys) Send(vk, false);
    TakeMessages();
    DestroyWindow(front_);
  }
  static constexpr WORD keys[] = {VK_F20,     VK_F21,     'Q',       VK_SHIFT,
                                  VK_CONTROL, VK_LBUTTON, VK_RBUTTON};
  HWND front_ = nullptr;
  InputReader reader{GetModuleHandleW(nullptr),
                     {CountedKeyState, TestClock, ::GetSystemMetrics, ::GetCursorPos}};
};

TEST_F(RealInput, TheMemoryAnswersWhatTheSystemAnswersOverRandomPresses) {
  ASSERT_TRUE(reader.Trusting());
  std::mt19937 random(19);
  int memoryMisses = 0, settledReads = 0;
  for (int press = 0; press < 60; ++press) {
    const WORD vk = keys[random() % std::size(keys)];
    Send(vk, random() % 2 == 0);
    TakeMessages();
    // Half the time the tick comes at once, half the time after the input has settled.
    const bool settled = random() % 2;
    if (settled) Sleep(InputReader::SettleMs + 5);
    for (int tick = 0; tick < 3; ++tick) {
      const int before = realReads;
      for (WORD key : keys) {
        ASSERT_EQ(reader.KeyDown(key), RealDown(key)) << "press " << press << ", key " << key;
      }
      if (settled && tick > 0) {
        memoryMisses += realReads - before;
        settledReads += static_cast<int>(std::size(keys));
      }
    }
  }
  // Wine's own pointer events may announce a little more input than was sent.
  EXPECT_LT(memoryMisses, settledReads / 4) << "settled keys are answered from memory";
}

TEST_F(RealInput, AChangeWhoseAnnouncementWaitsIsSeenAtTheRefresh) {
  ASSERT_TRUE(reader.Trusting());
  ASSERT_FALSE(reader.KeyDown(VK_F20));
  Send(VK_F20, true);  // its raw input waits in the queue, as while a tick runs long
  EXPECT_FALSE(reader.KeyDown(VK_F20));
  skipped += InputReader::RefreshMs;
  EXPECT_TRUE(reader.KeyDown(VK_F20));
  EXPECT_FALSE(reader.Trusting()) << "the refresh found what raw input had not announced";
  TakeMessages();
  EXPECT_TRUE(reader.Trusting());
}

TEST_F(RealInput, AKeyHeldAcrossTheRefreshStaysDown) {
  Send(VK_F21, true);
  TakeMessages();
  for (DWORD tick = 0; tick < 3 * InputReader::RefreshMs / 10; ++tick) {
    ASSERT_TRUE(reader.KeyDown(VK_F21)) << tick;
    skipped += 10;
    TakeMessages();
  }
  Send(VK_F21, false);
  TakeMessages();
  EXPECT_FALSE(reader.KeyDown(VK_F21));
}

TEST_F(RealInput, ASwappedMouseReportsThePhysicalRightButtonAsTheLeft) {
  SwapMouseButton(TRUE);
  Send(VK_RBUTTON, true);  // SendInput names physical buttons, as a mouse does
  TakeMessages();
  EXPECT_TRUE(reader.KeyDown(VK_LBUTTON));
  EXPECT_FALSE(reader.KeyDown(VK_RBUTTON));
  Send(VK_RBUTTON, false);
  SwapMouseButton(FALSE);
  TakeMessages();
  EXPECT_FALSE(reader.KeyDown(VK_LBUTTON));
}

}  // namespace
}  // namespace quib::win32
