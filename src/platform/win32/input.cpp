#include "platform/shortcut_text.h"
#include "platform/win32/code_page.h"
#include "platform/win32/handles.h"
#include "platform/win32/key_names.h"
#include "platform/win32/win32_platform.h"

namespace quib::win32 {

// The down bit only: the "pressed since the last call" bit is shared by every program that asks,
// so it tells nothing.
std::int16_t Win32Platform::GetAsyncKeyState(std::int32_t vk) {
  return input_.KeyDown(vk) ? std::int16_t{-0x8000} : std::int16_t{0};
}

Point Win32Platform::GetCursorPos() {
  return input_.CursorPos();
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

void Win32Platform::KeybdEvent(std::uint8_t vk, bool up) {
  keybd_event(vk, 0, up ? KEYEVENTF_KEYUP : 0, 0);
  input_.OnInput();
}

std::int16_t Win32Platform::KeyForChar(char c) {
  return VkKeyScanA(c);
}

// The texts are code page 932 whatever the system's code page, so their lead bytes are too.
bool Win32Platform::IsDBCSLeadByte(std::uint8_t byte) {
  return IsDBCSLeadByteEx(CodePage932, byte) != FALSE;
}

}  // namespace quib::win32
