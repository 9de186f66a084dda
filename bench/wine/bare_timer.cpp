// The baselines of the Wine figures: what any program that wakes every 10 ms costs. A hidden
// window, a 10 ms timer and a message loop; the timer's tick does nothing, or, with the word
// "poll", reads what any program that polls for a chord and its stroke must read on each tick:
// Shift, Ctrl and Alt, the left and right buttons, and the pointer.
#include <windows.h>

#include <cstring>
#include <initializer_list>

namespace {

bool polls = false;

LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return DefWindowProcW(window, message, wParam, lParam);
  if (polls) {
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON, VK_RBUTTON}) GetAsyncKeyState(key);
    POINT pointer;
    GetCursorPos(&pointer);
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  polls = std::strcmp(commandLine, "poll") == 0;
  WNDCLASSW cls = {};
  cls.lpfnWndProc = BareProc;
  cls.hInstance = instance;
  cls.lpszClassName = L"QuibBareTimer";
  RegisterClassW(&cls);
  HWND window = CreateWindowExW(0, cls.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                instance, nullptr);
  SetTimer(window, 1, 10, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
