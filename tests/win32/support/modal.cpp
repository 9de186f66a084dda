#include "support/modal.h"

#include "platform/win32/window_text.h"

namespace quib::test {
namespace {

std::function<void(HWND)> pending;
bool done = false;
UINT_PTR timer = 0;

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  if (std::wstring(cls) == L"#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
  if (!box || done) return;
  done = true;
  KillTimer(nullptr, timer);
  pending(box);
}

}  // namespace

WhenBoxOpens::WhenBoxOpens(std::function<void(HWND)> act) {
  pending = std::move(act);
  done = false;
  timer = SetTimer(nullptr, 0, 20, Tick);
}

WhenBoxOpens::~WhenBoxOpens() {
  KillTimer(nullptr, timer);
  pending = nullptr;
}

bool WhenBoxOpens::acted() const {
  return done;
}

std::wstring MessageBoxText(HWND box) {
  return win32::WindowText(GetDlgItem(box, 65535));
}

}  // namespace quib::test
