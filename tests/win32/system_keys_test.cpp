// Keys synthesised into the system's input stream, as a window of ours in front hears them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/typed_keys.h"
#include "platform/win32/system_keys.h"

namespace quib::win32 {
namespace {

std::vector<std::string> heard;  // the window's Left keys, with the modifiers read as held

std::string HeldNow() {
  std::string held;
  for (auto [vk, name] :
       {std::pair{VK_SHIFT, " +shift"}, std::pair{VK_CONTROL, " +ctrl"},
        std::pair{VK_MENU, " +alt"}, std::pair{VK_LWIN, " +win"}, std::pair{VK_RWIN, " +win"}}) {
    if (GetKeyState(vk) < 0) held += name;
  }
  return held;
}

LRESULT CALLBACK HearKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
  if ((down || up) && wParam == VK_LEFT) heard.push_back((down ? "down" : "up") + HeldNow());
  // An Alt let go would put the window in menu mode, which takes the keys after it.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

// Pressed as a keyboard presses it: the right-hand Ctrl and Alt and the Windows keys extended.
void Press(WORD vk, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  if (vk == VK_RCONTROL || vk == VK_RMENU || vk == VK_LWIN || vk == VK_RWIN) {
    input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  }
  SendInput(1, &input, sizeof input);
}

void Pump() {
  for (int i = 0; i < 10; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
}

bool Down(int vk) {
  return GetAsyncKeyState(vk) < 0;
}

// The window gets Left alone whichever hand's modifier is held, and each key held reads as held
// again after, by its own hand: a generic Ctrl let go would leave the right-hand one down.
TEST(SystemKeys, EachHandsModifierHeldIsLetGoAroundTheKeysAndHeldAgain) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = HearKeys;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"QuibSystemKeysTest";
  RegisterClassW(&windowClass);
  HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, L"keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                      100, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  SetForegroundWindow(window);
  Pump();
  ASSERT_EQ(GetForegroundWindow(), window);
  struct Case {
    WORD held, otherHand;
  };
  // Not the right-hand Shift: Wine takes a Shift's hand from the extended flag, which a
  // keyboard never sets for it, and reads the right-hand Shift sent as Windows has it as the
  // left-hand one.
  const Case cases[] = {
      {VK_LSHIFT, VK_RSHIFT}, {VK_LCONTROL, VK_RCONTROL}, {VK_RCONTROL, VK_LCONTROL},
      {VK_LMENU, VK_RMENU},   {VK_RMENU, VK_LMENU},       {VK_LWIN, VK_RWIN},
      {VK_RWIN, VK_LWIN},
  };
  SystemKeys keys;
  for (const Case& c : cases) {
    SCOPED_TRACE("held " + std::to_string(c.held));
    Press(c.held, false);
    Pump();
    ASSERT_TRUE(Down(c.held));
    heard.clear();
    TypeWithChordLetGo(keys, "{LEFT}");
    Pump();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(Down(c.held)) << "held again after";
    EXPECT_FALSE(Down(c.otherHand));
    Press(c.held, true);
    Pump();
    EXPECT_FALSE(Down(c.held));
  }
  DestroyWindow(window);
}

}  // namespace
}  // namespace quib::win32
