// The trail under Wine: drawn where the pointer went while the chord is held, gone at once when
// it is let go, never in the way of a click and never taking the foreground.
#include <gtest/gtest.h>

#include <string>

#include "driver.h"

namespace quib::wine {
namespace {

// The trail's bright middle, as Quib.exe draws it, and the window below it.
constexpr COLORREF kTrailMiddle = RGB(255, 96, 0), kBelow = RGB(255, 255, 255);

// An ordinary window of another program, as the user works in it, that counts its clicks.
class ClickedWindow {
 public:
  ClickedWindow() {
    WNDCLASSW cls = {};
    cls.lpfnWndProc = Proc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));  // kBelow
    cls.lpszClassName = L"QuibTrailTarget";
    RegisterClassW(&cls);
    window_ = CreateWindowExW(0, cls.lpszClassName, L"target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                              150, 700, 500, nullptr, nullptr, cls.hInstance, nullptr);
  }
  ~ClickedWindow() { DestroyWindow(window_); }
  HWND window() const { return window_; }
  int clicks() const { return clicks_; }
  // The messages of this thread's windows wait for it in its queue.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_LBUTTONDOWN) ++clicks_;
    return DefWindowProcW(w, m, wp, lp);
  }
  HWND window_;
  static inline int clicks_ = 0;
};

int TrailPixelsAround(const Screenshot& shot, POINT at) {
  int found = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) found += shot.At(at.x + dx, at.y + dy) == kTrailMiddle;
  }
  return found;
}

// The run of the line's middle colour on a row through a vertical piece of the line.
int MiddleWidthAcross(const Screenshot& shot, POINT on) {
  int width = 0;
  for (int dx = -10; dx <= 10; ++dx) width += shot.At(on.x + dx, on.y) == kTrailMiddle;
  return width;
}

// At 96 and 144 dpi: the line is as wide as the monitor's DPI makes it.
TEST(Trail, ShowsTheStrokeWhileItIsDrawnAndLeavesTheWindowInFrontItsClicksAndTheForeground) {
  struct Case {
    DWORD dpi;
    int middleWidth;
  };
  for (const Case c : {Case{96, 4}, Case{144, 6}}) {
    SCOPED_TRACE(c.dpi);
    ScreenDpi dpi(c.dpi);
    Installation at("Trail" + std::to_string(c.dpi));
    at.WriteSettings("[SYSTEM]\r\nTRAIL=1\r\n[CMD0]\r\nDISCRIPTION=probe\r\nCMDLINE=" +
                     at.folder() + "probe.exe\r\nRUNPOS=111111111\r\nACTCODE=lrR\r\n");
    QuibProcess quib(at);
    ClickedWindow target;
    ASSERT_TRUE(BringToFront(target.window()));
    KeyDown(VK_F24);  // some input first, as a user's
    KeyUp(VK_F24);
    Sleep(300);

    const POINT from{100, 250}, turn{400, 250}, to{400, 550};
    SetCursorPos(from.x, from.y);
    Sleep(50);
    // Also in the X server: the trail appears under the pointer, where Wine reads the modifiers
    // anew from it.
    ASSERT_TRUE(XServerKeys("keydown shift ctrl"));
    KeyDown(VK_SHIFT);
    KeyDown(VK_CONTROL);
    Sleep(60);
    Stroke(from, turn);
    Stroke(turn, to);
    Sleep(100);
    // Away from the pointer, whose own picture may cover the line's end.
    const POINT onFirst{200, 250}, onSecond{400, 400}, offTheStroke{200, 400};
    {
      Screenshot during("trail-during-stroke-" + std::to_string(c.dpi));
      ASSERT_TRUE(during.taken());
      EXPECT_GT(TrailPixelsAround(during, onFirst), 0);
      EXPECT_EQ(MiddleWidthAcross(during, onSecond), c.middleWidth);
      EXPECT_EQ(TrailPixelsAround(during, offTheStroke), 0);
      EXPECT_EQ(during.At(offTheStroke.x, offTheStroke.y), kBelow)
          << "the window below shows through beside the line";
    }
    EXPECT_EQ(GetForegroundWindow(), target.window()) << "while the stroke is drawn";
    KeyUp(VK_CONTROL);
    KeyUp(VK_SHIFT);
    ASSERT_TRUE(XServerKeys("keyup ctrl shift"));
    HWND trail = WindowOfClass(quib.Id(), L"PlimsorvaneTrail");
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(trail); }, 1000ms));
    // The window below paints again what the trail covered.
    Sleep(100);
    ClickedWindow::Pump();
    {
      Screenshot after("trail-after-stroke-" + std::to_string(c.dpi));
      ASSERT_TRUE(after.taken());
      EXPECT_EQ(TrailPixelsAround(after, onFirst), 0) << "the trail outlived the chord";
    }

    const int before = target.clicks();
    SetCursorPos(onFirst.x, onFirst.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
    EXPECT_TRUE(WaitFor([&] {
      ClickedWindow::Pump();
      return target.clicks() > before;
    })) << "a click after the stroke reached the window under it";
    EXPECT_TRUE(at.WaitForProbeRecords(1)) << at.ProbeLog();
  }
}

}  // namespace
}  // namespace quib::wine
