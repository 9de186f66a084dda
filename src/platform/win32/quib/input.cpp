#include "platform/shortcut_text.h"
#include "platform/win32/handles.h"
#include "platform/win32/key_names.h"
#include "platform/win32/quib/win32_platform.h"

namespace quib::win32 {

// The down bit only: the "pressed since the last call" bit is shared by every program that asks,
// so it tells nothing. Each key is read from the system once per tick: the tick asks for some
// several times.
std::int16_t Win32Platform::GetAsyncKeyState(std::int32_t vk) {
  if (vk <= 0 || vk > 0xFF) return 0;
  return ticks_.KeyDown(static_cast<std::uint8_t>(vk)) ? std::int16_t{-0x8000} : std::int16_t{0};
}

// VK_LBUTTON and VK_RBUTTON are the logical buttons: GetAsyncKeyState reads the physical ones,
// and a left-handed user swaps them.
int Win32Platform::physicalKey(int vk) {
  if ((vk != VK_LBUTTON && vk != VK_RBUTTON) || !source_.systemMetrics(SM_SWAPBUTTON)) return vk;
  return vk == VK_LBUTTON ? VK_RBUTTON : VK_LBUTTON;
}

// While the system refuses the pointer (the secure desktop, the lock screen) the last good
// position: (0, 0) would be a corner. Never read yet and refused: the middle of the primary
// screen, which lies in no corner or edge zone.
Point Win32Platform::GetCursorPos() {
  POINT p = {};
  if (source_.cursorPos(&p)) {
    lastCursor_ = Point{p.x, p.y};
  } else if (!lastCursor_) {
    return {source_.systemMetrics(SM_CXSCREEN) / 2, source_.systemMetrics(SM_CYSCREEN) / 2};
  }
  return *lastCursor_;
}

std::int32_t Win32Platform::ScreenWidth() {
  return GetSystemMetrics(SM_CXSCREEN);
}

std::int32_t Win32Platform::ScreenHeight() {
  return GetSystemMetrics(SM_CYSCREEN);
}

// The key names of the current layout, as the class library asks for them.
ShortCut Win32Platform::TextToShortCut(std::string_view text) {
  return ParseShortCutText(text, LayoutKeyName);
}

}  // namespace quib::win32
